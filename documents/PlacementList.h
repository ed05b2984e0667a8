#pragma once

#include <QString>

#include <vector>

namespace db {
class ClientDataSet;
}
namespace report {
class Report;
}

// The placement lists: A4 landscape, the letterhead with the list's title on every page,
// the column headings once at the top of the first page, and one framed line per row of
// the dataset that passes its filter, in its sort order.
namespace PlacementList {

struct Column {
    const char* heading;
    const char* field;
    double left;
    double width;
};

struct Title {
    QString text;
    double left;
    double top;
};

void layOut(report::Report& report, db::ClientDataSet* rows, const Title& title, bool stretchBanner,
            const std::vector<Column>& columns);

} // namespace PlacementList
