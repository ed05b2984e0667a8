#include "documents/PlacementList.h"

#include "documents/Artwork.h"
#include "report/Report.h"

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
    Band headings{BandKind::Title, 6.3, FrameAll, {}};
    Band detail{BandKind::Detail, 6.3, FrameAll, {}};
    for (const Column& column : columns) {
        Element heading = label(column.left, 0, QString::fromUtf8(column.heading), headingFont);
        heading.width = column.width;
        headings.elements.push_back(heading);
        detail.elements.push_back(field(rows, QString::fromLatin1(column.field), column.left, 0, column.width,
                                        plain(7)));
    }
    report.bands = {std::move(header), std::move(headings), std::move(detail),
                    Band{BandKind::PageFooter, 10.6, NoFrame, {}}};
}

} // namespace PlacementList
