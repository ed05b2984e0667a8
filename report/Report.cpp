#include "report/Report.h"

#include "common/Clock.h"
#include "data/dataset/ClientDataSet.h"
#include "report/BandPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>

namespace report {

namespace {

// Millimetres that rounding may add to a page filled to its last band.
constexpr double kTolerance = 1e-6;

const Band* firstBand(const std::vector<Band>& bands, BandKind kind)
{
    const auto found = std::find_if(bands.begin(), bands.end(), [kind](const Band& b) { return b.kind == kind; });
    return found == bands.end() ? nullptr : &*found;
}

// Lays a report's bands out down its pages and paints them.
class PageFlow {
public:
    PageFlow(const Report& report, QPagedPaintDevice& device, BandPainter& painter)
        : m_report(report)
        , m_device(device)
        , m_painter(painter)
        , m_header(firstBand(report.bands, BandKind::PageHeader))
        , m_columns(firstBand(report.bands, BandKind::ColumnHeader))
        , m_groupHeader(firstBand(report.bands, BandKind::GroupHeader))
        , m_detail(firstBand(report.bands, BandKind::Detail))
        , m_groupFooter(firstBand(report.bands, BandKind::GroupFooter))
        , m_summary(firstBand(report.bands, BandKind::Summary))
        , m_footer(firstBand(report.bands, BandKind::PageFooter))
        , m_walksRows(report.dataSet && report.dataSet->isActive())
        , m_groupColumn(m_walksRows ? report.dataSet->fieldIndex(report.groupField) : -1)
    {
        const PageSetup& page = report.page;
        const QSizeF paper = report.pageLayout().fullRect(QPageLayout::Millimeter).size();
        m_left = page.marginLeft;
        m_width = paper.width() - page.marginLeft - page.marginRight;
        m_bottom = paper.height() - page.marginBottom;
    }

    // Paints every page; returns how many.
    int run()
    {
        startPage();
        for (const Band& band : m_report.bands)
            if (band.kind == BandKind::Title)
                print(band, -1);
        if (m_columns)
            print(*m_columns, -1);
        const bool grouped = m_groupHeader || m_groupFooter;
        const int rows = m_walksRows ? m_report.dataSet->recordCount() : (m_detail || grouped ? 1 : 0);
        for (int row = 0; row < rows; ++row) {
            const int record = m_walksRows ? row : -1;
            const bool opensGroup = m_groupHeader && (row == 0 || groupKey(row) != groupKey(row - 1));
            makeRoom((opensGroup ? m_groupHeader->height : 0) + (m_detail ? m_detail->height : 0),
                     opensGroup ? std::nullopt : std::optional<int>(record));
            if (opensGroup)
                print(*m_groupHeader, record);
            if (m_detail)
                print(*m_detail, record);
            if (m_groupFooter && (row == rows - 1 || groupKey(row + 1) != groupKey(row))) {
                makeRoom(m_groupFooter->height, record);
                print(*m_groupFooter, record);
            }
        }
        if (m_summary) {
            makeRoom(m_summary->height, std::nullopt);
            print(*m_summary, m_walksRows && rows > 0 ? rows - 1 : -1);
        }
        printFooter(true);
        return m_pageNumber;
    }

private:
    QString groupKey(int row) const
    {
        if (m_groupColumn < 0)
            return {};
        const db::ClientDataSet& rows = *m_report.dataSet;
        return db::ClientDataSet::displayText(rows.fields()[static_cast<size_t>(m_groupColumn)],
                                              rows.valueAt(row, m_groupColumn));
    }

    void print(const Band& band, int row)
    {
        m_painter.paint(band, m_left, m_y, m_width, row, m_pageNumber);
        m_y += band.height;
    }

    void startPage()
    {
        m_y = m_report.page.marginTop;
        if (m_header && (m_pageNumber > 1 || m_report.page.firstPageHeader))
            print(*m_header, -1);
    }

    void printFooter(bool last)
    {
        if (!m_footer || (last && !m_report.page.lastPageFooter))
            return;
        m_y = m_bottom - m_footer->height;
        print(*m_footer, -1);
    }

    // Moves on to a new page unless `height` still fits above the page footer. A page
    // begun for the rows keeps what is too tall for any page rather than stay empty.
    // The rows of a group that goes on over the break (its row `continuing`) start under
    // its header again, so that every page says whose rows they are.
    void makeRoom(double height, std::optional<int> continuing)
    {
        const double footer = m_footer ? m_footer->height : 0;
        if (m_y + height <= m_bottom - footer + kTolerance || m_y <= m_pageTop + kTolerance)
            return;
        printFooter(false);
        m_device.newPage();
        ++m_pageNumber;
        startPage();
        if (m_columns && m_report.page.columnHeadersOnEveryPage)
            print(*m_columns, -1);
        if (m_groupHeader && continuing)
            print(*m_groupHeader, *continuing);
        m_pageTop = m_y;
    }

    const Report& m_report;
    QPagedPaintDevice& m_device;
    BandPainter& m_painter;
    const Band* m_header;
    const Band* m_columns;
    const Band* m_groupHeader;
    const Band* m_detail;
    const Band* m_groupFooter;
    const Band* m_summary;
    const Band* m_footer;
    const bool m_walksRows;
    const int m_groupColumn; // -1: the rows are one group
    double m_left = 0;       // millimetres on the paper
    double m_width = 0;
    double m_bottom = 0;   // the bottom margin's edge
    double m_y = 0;        // where the next band prints
    double m_pageTop = -1; // where the rows start on a page begun for them
    int m_pageNumber = 1;
};

} // namespace

QPageLayout Report::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int Report::render(QPagedPaintDevice& device) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    BandPainter bandPainter(painter, device, Clock::current().today(), dataSet);
    return PageFlow(*this, device, bandPainter).run();
}

bool Report::writePdf(const QString& path, QString* error) const
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout());
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("QUADRIVIO"));
    if (render(writer) > 0)
        return true;
    if (error)
        *error = QStringLiteral("não foi possível gravar o arquivo %1").arg(path);
    return false;
}

} // namespace report
