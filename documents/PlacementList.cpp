#include "documents/PlacementList.h"

#include "documents/Artwork.h"
#include "report/Report.h"

#include <algorithm>

namespace PlacementList {

using namespace report;

void layOut(Report& report, db::ClientDataSet* rows, const Title& title, bool stretchBanner,
            const std::vector<Column>& columns)
{
    report.dataSet = rows;
    report.page.orientation = QPageLayout::Landscape;
    Font titleFont = bold(14);
    titleFont.colour = QColor(0xFF, 0, 0);
    titleFont.background = Qt::white;
    Band header{BandKind::PageHeader,
                34.7,
                FrameAll,
                {picture(Artwork::letterhead(), 36.0, 2.1, 182.3, 31.2, stretchBanner),
                 label(title.left, title.top, title.text, titleFont)}};
    Font headingFont = bold(9);
    headingFont.background = QColor(0xC8, 0xC8, 0xC8); // the system's scroll-bar grey
    constexpr double kRow = 6.3;
    // A column that would start on the frame starts a millimetre in, its right edge kept.
    constexpr double kFrameGap = 1;
    Band headings{BandKind::ColumnHeader, kRow, FrameAll, {}};
    Band detail{BandKind::Detail, kRow, FrameAll, {}};
    for (const Column& column : columns) {
        const double left = std::max(column.left, kFrameGap);
        const double width = column.width - (left - column.left);
        // Texts stand in the middle of their row, clear of the lines above and below.
        Element heading = box(left, 0, width, kRow, QString::fromUtf8(column.heading), headingFont);
        heading.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        headings.elements.push_back(heading);
        Element value = field(rows, QString::fromLatin1(column.field), left, 0, width, plain(7));
        value.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        detail.elements.push_back(value);
    }
    report.bands = {std::move(header), std::move(headings), std::move(detail),
                    Band{BandKind::PageFooter, 10.6, NoFrame, {}}};
}

} // namespace PlacementList
