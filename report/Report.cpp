#include "Report.h"

#include "ClientDataSet.h"
#include "Clock.h"
#include "ShortDate.h"
#include "TextFit.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace report {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Device units that rounding may add to a box measured to hold a whole line.
constexpr double kTolerance = 1e-3;

const Band* firstBand(const std::vector<Band>& bands, BandKind kind)
{
    const auto found = std::find_if(bands.begin(), bands.end(), [kind](const Band& b) { return b.kind == kind; });
    return found == bands.end() ? nullptr : &*found;
}

// Paints bands on one device, in millimetres from the paper's corner.
class BandPainter {
public:
    BandPainter(QPainter& painter, const QPaintDevice& device, QDate today, const db::ClientDataSet* detailRows)
        : m_detailRows(detailRows)
        , m_painter(painter)
        , m_scale(device.logicalDpiX() / kMillimetresPerInch)
        , m_today(today.toString(shortDateFormat()))
    {
    }

    // Paints a band whose top-left corner is at (left, top); `row` is the detail row
    // being printed, or -1 outside the detail band.
    void paint(const Band& band, double left, double top, double width, int row, int page)
    {
        m_band = QRectF(left, top, width, band.height);
        m_previous = {};
        for (const Element& element : band.elements)
            paintElement(element, left + element.left, top + element.top, row, page);
        paintFrame(band.frame, m_band);
    }

private:
    QRectF toDevice(const QRectF& mm) const
    {
        return {mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale};
    }

    QFont font(const Font& f) const
    {
        QFont font(f.family);
        font.setPointSizeF(f.points);
        font.setBold(f.bold);
        font.setUnderline(f.underline);
        return font;
    }

    static QString fieldText(const Element& element, int row)
    {
        const db::ClientDataSet* data = element.dataSet;
        if (!data || !data->isActive() || data->isEmpty())
            return {};
        const int index = data->fieldIndex(element.text);
        const int at = row >= 0 ? row : data->recNo();
        if (index < 0 || at < 0)
            return {};
        return db::ClientDataSet::displayText(data->fields()[static_cast<size_t>(index)], data->valueAt(at, index));
    }

    QString textOf(const Element& element, int row, int page) const
    {
        switch (element.kind) {
        case Element::Kind::Field:
            // Detail values come from the row being printed; others from the current row.
            return fieldText(element, element.dataSet && row >= 0 && m_detailRows == element.dataSet ? row : -1);
        case Element::Kind::Date:
            return m_today;
        case Element::Kind::PageNumber:
            return QString::number(page);
        default:
            return element.text;
        }
    }

    void paintElement(const Element& element, double left, double top, int row, int page)
    {
        if (element.kind == Element::Kind::Picture) {
            paintPicture(element, left, top);
            return;
        }
        if (element.kind == Element::Kind::Line) {
            m_painter.setPen(QPen(Qt::black, 0.2 * m_scale));
            m_painter.drawLine(QPointF(left, top) * m_scale, QPointF(left + element.width, top) * m_scale);
            return;
        }
        paintText(element, textOf(element, row, page), left, top);
    }

    // The box a text prints in, in millimetres on the paper: its own, or moved right of
    // the text before it.
    QRectF textBox(const Element& element, const QFontMetricsF& metrics, const QString& text, double left,
                   double top) const
    {
        const bool natural = element.width <= 0;
        double width = natural ? metrics.horizontalAdvance(text) / m_scale : element.width;
        const double height = element.height > 0 ? element.height : metrics.height() / m_scale;
        const double start = m_previous.end + m_previous.blank;
        if (element.followsPrevious && start > left && m_previous.top < top + height && top < m_previous.bottom) {
            if (!natural)
                width -= start - left;
            left = start;
        }
        return {left, top, width, height};
    }

    void paintText(const Element& element, const QString& text, double left, double top)
    {
        const QFont qfont = font(element.font);
        m_painter.setFont(qfont);
        const QFontMetricsF metrics(qfont, m_painter.device());
        const QRectF placed = textBox(element, metrics, text, left, top);
        m_previous = {placed.left(), metrics.horizontalAdvance(u' ') / m_scale, placed.top(), placed.bottom()};
        const QRectF box = toDevice(placed.intersected(m_band));
        if (box.isEmpty())
            return;
        if (element.font.background.isValid())
            m_painter.fillRect(box, element.font.background);
        if (element.framed) {
            m_painter.setPen(QPen(Qt::black, 0.2 * m_scale));
            m_painter.drawRect(box);
        }
        // A framed box keeps its text a millimetre off the frame.
        const double inset = element.framed ? m_scale : 0;
        m_painter.setPen(element.font.colour);
        paintLines(element, text, metrics, box.adjusted(inset, inset, -inset, -inset));
    }

    // Paints the lines of a text that fit its area, in device units.
    void paintLines(const Element& element, const QString& text, const QFontMetricsF& metrics, const QRectF& area)
    {
        const double spacing = metrics.lineSpacing();
        int fitting = area.height() + kTolerance < metrics.height()
                          ? 0
                          : 1 + static_cast<int>((area.height() - metrics.height() + kTolerance) / spacing);
        if (element.width <= 0)
            fitting = std::min(fitting, 1); // a text without a width is one line
        double baseline = area.top() + metrics.ascent();
        for (const QString& line : fitLines(text, metrics, area.width(), fitting)) {
            const double advance = metrics.horizontalAdvance(line);
            double x = area.left();
            if (element.alignment & Qt::AlignHCenter)
                x += (area.width() - advance) / 2;
            else if (element.alignment & Qt::AlignRight)
                x += area.width() - advance;
            m_painter.drawText(QPointF(x, baseline), line);
            m_previous.end = std::max(m_previous.end, (x + advance) / m_scale);
            baseline += spacing;
        }
    }

    void paintPicture(const Element& element, double left, double top)
    {
        const QImage& image = element.picture;
        if (image.isNull())
            return;
        double width = element.width;
        double height = element.height;
        if (!element.stretch && image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
            width = image.width() * 1000.0 / image.dotsPerMeterX();
            height = image.height() * 1000.0 / image.dotsPerMeterY();
        }
        m_painter.drawImage(toDevice(QRectF(left, top, width, height)), image);
    }

    void paintFrame(int frame, const QRectF& mm)
    {
        if (frame == NoFrame)
            return;
        const QRectF r = toDevice(mm);
        m_painter.setPen(QPen(Qt::black, 0.2 * m_scale));
        if (frame & FrameLeft)
            m_painter.drawLine(r.topLeft(), r.bottomLeft());
        if (frame & FrameTop)
            m_painter.drawLine(r.topLeft(), r.topRight());
        if (frame & FrameRight)
            m_painter.drawLine(r.topRight(), r.bottomRight());
        if (frame & FrameBottom)
            m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    }

    // Where the text painted last in the band ends, for an element that follows it.
    struct Previous {
        double end = -1e9; // millimetres from the paper's left edge
        double blank = 0;  // the width of a blank in its font
        double top = 0;    // its line or lines, from the paper's top edge
        double bottom = 0;
    };

    const db::ClientDataSet* m_detailRows;
    QPainter& m_painter;
    double m_scale;
    QString m_today;
    QRectF m_band; // millimetres, on the paper
    Previous m_previous;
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
    BandPainter bands(painter, device, Clock::current().today(), dataSet);
    const QSizeF paper = pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double left = page.marginLeft;
    const double width = paper.width() - page.marginLeft - page.marginRight;
    const double bottom = paper.height() - page.marginBottom;

    const Band* header = firstBand(this->bands, BandKind::PageHeader);
    const Band* columns = firstBand(this->bands, BandKind::ColumnHeader);
    const Band* detail = firstBand(this->bands, BandKind::Detail);
    const Band* footer = firstBand(this->bands, BandKind::PageFooter);
    const double footerHeight = footer ? footer->height : 0;

    int pageNumber = 1;
    double y = page.marginTop;
    auto print = [&](const Band& band, int row) {
        bands.paint(band, left, y, width, row, pageNumber);
        y += band.height;
    };
    auto startPage = [&] {
        y = page.marginTop;
        if (header && (pageNumber > 1 || page.firstPageHeader))
            print(*header, -1);
    };
    auto printFooter = [&](bool last) {
        if (!footer || (last && !page.lastPageFooter))
            return;
        y = bottom - footer->height;
        print(*footer, -1);
    };

    startPage();
    for (const Band& band : this->bands)
        if (band.kind == BandKind::Title)
            print(band, -1);
    if (columns)
        print(*columns, -1);
    const bool walksRows = dataSet && dataSet->isActive();
    const int rows = walksRows ? dataSet->recordCount() : (detail ? 1 : 0);
    for (int row = 0; detail && row < rows; ++row) {
        if (y + detail->height > bottom - footerHeight + 1e-6) {
            printFooter(false);
            device.newPage();
            ++pageNumber;
            startPage();
            if (columns && page.columnHeadersOnEveryPage)
                print(*columns, -1);
        }
        print(*detail, walksRows ? row : -1);
    }
    printFooter(true);
    return pageNumber;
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
