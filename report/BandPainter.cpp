#include "report/BandPainter.h"

#include "common/ShortDate.h"
#include "data/dataset/ClientDataSet.h"
#include "report/TextFit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Device units that rounding may add to a box measured to hold a whole line.
constexpr double kTolerance = 1e-3;

} // namespace

BandPainter::BandPainter(QPainter& painter, const QPaintDevice& device, QDate today,
                         const db::ClientDataSet* detailRows)
    : m_detailRows(detailRows)
    , m_painter(painter)
    , m_scale(device.logicalDpiX() / kMillimetresPerInch)
    , m_today(today.toString(shortDateFormat()))
{
}

void BandPainter::paint(const Band& band, double left, double top, double width, int row, int page)
{
    m_band = QRectF(left, top, width, band.height);
    m_previous = {};
    for (const Element& element : band.elements)
        paintElement(element, left + element.left, top + element.top, row, page);
    paintFrame(band.frame, m_band);
}

QRectF BandPainter::toDevice(const QRectF& mm) const
{
    return {mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale};
}

QFont BandPainter::font(const Font& f) const
{
    QFont font(f.family);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    return font;
}

QString BandPainter::fieldText(const Element& element, int row)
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

QString BandPainter::textOf(const Element& element, int row, int page) const
{
    switch (element.kind) {
    case Element::Kind::Field:
        // The walked rows' values come from the row the band prints; others from the current row.
        return fieldText(element, element.dataSet && row >= 0 && m_detailRows == element.dataSet ? row : -1);
    case Element::Kind::Date:
        return m_today;
    case Element::Kind::PageNumber:
        return QString::number(page);
    default:
        return element.text;
    }
}

void BandPainter::paintElement(const Element& element, double left, double top, int row, int page)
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

QRectF BandPainter::textBox(const Element& element, const QFontMetricsF& metrics, const QString& text, double left,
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

void BandPainter::paintText(const Element& element, const QString& text, double left, double top)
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

void BandPainter::paintLines(const Element& element, const QString& text, const QFontMetricsF& metrics,
                             const QRectF& area)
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

void BandPainter::paintPicture(const Element& element, double left, double top)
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

void BandPainter::paintFrame(int frame, const QRectF& mm)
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

} // namespace report
