#include "documents/ListColumns.h"

#include <algorithm>

using namespace report;

namespace ListColumns {

namespace {

constexpr double kColumnGap = 1;

} // namespace

Bands bands(db::ClientDataSet* rows, const std::vector<Column>& columns)
{
    Font titleFont = bold(9);
    titleFont.background = QColor(0xC8, 0xC8, 0xC8); // the system's scroll-bar grey
    Bands made{Band{BandKind::Title, 6, FrameAll, {}}, Band{BandKind::Detail, 6, FrameAll, {}}};
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        Element title = label(column.left, 0, QString::fromUtf8(column.title), titleFont);
        title.width = column.width;
        title.alignment = column.alignment;
        made.titles.elements.push_back(title);
        const double room = i + 1 < columns.size() ? columns[i + 1].left - kColumnGap - column.left : column.fieldWidth;
        Element value = field(rows, QString::fromLatin1(column.field), column.left, 0,
                              std::min(column.fieldWidth, room), plain(7));
        value.alignment = column.alignment;
        made.rows.elements.push_back(value);
    }
    return made;
}

} // namespace ListColumns
