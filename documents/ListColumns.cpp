#include "documents/ListColumns.h"

#include <algorithm>

using namespace report;

namespace ListColumns {

namespace {

constexpr double kColumnGap = 1;
// A column that would start on the band's frame starts this far in, its right edge kept.
constexpr double kFrameGap = 1;

} // namespace

Bands bands(db::ClientDataSet* rows, const std::vector<Column>& columns)
{
    Font titleFont = bold(9);
    titleFont.background = QColor(0xC8, 0xC8, 0xC8); // the system's scroll-bar grey
    constexpr double kRow = 6;
    Bands made{Band{BandKind::ColumnHeader, kRow, FrameAll, {}}, Band{BandKind::Detail, kRow, FrameAll, {}}};
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const double left = std::max(column.left, kFrameGap);
        const double inset = left - column.left;
        // Texts stand in the middle of their row, clear of the lines above and below.
        Element title = box(left, 0, column.width - inset, kRow, QString::fromUtf8(column.title), titleFont);
        title.alignment = column.alignment | Qt::AlignVCenter;
        made.titles.elements.push_back(title);
        const double room = i + 1 < columns.size() ? columns[i + 1].left - kColumnGap - column.left : column.fieldWidth;
        Element value = field(rows, QString::fromLatin1(column.field), left, 0,
                              std::min(column.fieldWidth, room) - inset, plain(7));
        value.alignment = column.alignment | Qt::AlignVCenter;
        made.rows.elements.push_back(value);
    }
    return made;
}

} // namespace ListColumns
