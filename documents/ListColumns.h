#pragma once

#include "report/ReportLayout.h"

#include <vector>

namespace db {
class ClientDataSet;
}

// The columns of a printed list: grey bold titles at the top of every page, and a framed
// 6 mm line of 7 pt values per row, each text in the middle of its row.
namespace ListColumns {

struct Column {
    const char* title;
    const char* field;
    double left;
    double width;      // of the title
    double fieldWidth; // of the value
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct Bands {
    report::Band titles;
    report::Band rows;
};

// A value stops 1 mm short of the next column, which some given widths reach into, so
// that a long value never runs into its neighbour.
Bands bands(db::ClientDataSet* rows, const std::vector<Column>& columns);

} // namespace ListColumns
