/*
 * Paints report bands given in millimetres onto a paint device, scaling by the device's logical
 * DPI over 25.4; at 600 DPI that is about 23.6 device units per millimetre. `paint` places each
 * element of a band at the band's corner plus its own offset, with a wrap limit from `roomBottom`,
 * then draws the band's frame. Text goes through `textBox`, is clipped to the band, fitted by
 * `fitText` and drawn line by line in `paintLines`. `m_previous` carries where the last text
 * ended, so an element marked `followsPrevious` can continue on the same line.
 */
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

} // namespace

// The date is formatted once here and reused for every Date element.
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
    // `m_previous` starts far to the left in each band, so the band's first text never shifts.
    m_previous = {};
    for (const Element& element : band.elements)
        paintElement(element, left + element.left, top + element.top, top + roomBottom(band, element), row, page);
    // The frame is drawn after the elements, so it lies over them.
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
    // The text is empty when the dataset is missing, inactive or empty, or lacks the named field.
    if (!data || !data->isActive() || data->isEmpty())
        return {};
    const int index = data->fieldIndex(element.text);
    // A negative row reads the dataset's current record.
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

std::pair<double, double> BandPainter::span(const Element& element) const
{
    double width = element.width;
    if (width <= 0) {
        switch (element.kind) {
        case Element::Kind::Label: {
            const QFontMetricsF metrics(font(element.font), m_painter.device());
            // An unsized label is as wide as its text in its own font, converted back to
            // millimetres.
            width = metrics.horizontalAdvance(element.text) / m_scale;
            break;
        }
        case Element::Kind::Picture:
            if (element.picture.dotsPerMeterX() > 0)
                width = element.picture.width() * 1000.0 / element.picture.dotsPerMeterX();
            break;
        // A line keeps its declared width, so an unsized line blocks nothing below it.
        case Element::Kind::Line:
            break;
        default:
            // A value without a width may take the band's width.
            width = m_band.width() - element.left;
            break;
        }
    }
    return {element.left, element.left + width};
}

double BandPainter::roomBottom(const Band& band, const Element& element) const
{
    // A line of text that touches the next one's top is still apart from it.
    constexpr double kSameLine = 0.5;
    const auto [left, right] = span(element);
    double bottom = band.height;
    for (const Element& other : band.elements) {
        // Only elements starting more than half a millimetre lower, and above the limit found so
        // far, count. An element at top 2 ignores one at 2.4; if one at 8 overlaps it
        // horizontally, the text may wrap down to 8.
        if (other.top <= element.top + kSameLine || other.top >= bottom)
            continue;
        const auto [otherLeft, otherRight] = span(other);
        // The comparisons are strict, so edges that only touch do not overlap.
        if (otherLeft < right && left < otherRight)
            bottom = other.top;
    }
    return bottom;
}

void BandPainter::paintElement(const Element& element, double left, double top, double bottom, int row, int page)
{
    if (element.kind == Element::Kind::Picture) {
        paintPicture(element, left, top);
        return;
    }
    if (element.kind == Element::Kind::Line) {
        // Lines are 0.2 mm thick and run horizontally from the element's left for its width.
        m_painter.setPen(QPen(Qt::black, 0.2 * m_scale));
        m_painter.drawLine(QPointF(left, top) * m_scale, QPointF(left + element.width, top) * m_scale);
        return;
    }
    paintText(element, textOf(element, row, page), left, top, bottom);
}

QRectF BandPainter::textBox(const Element& element, const QFontMetricsF& metrics, const QString& text, double left,
                            double top) const
{
    const bool natural = element.width <= 0;
    double width = natural ? metrics.horizontalAdvance(text) / m_scale : element.width;
    const double height = element.height > 0 ? element.height : metrics.height() / m_scale;
    // Following text starts one blank after where the previous text ended.
    const double start = m_previous.end + m_previous.blank;
    // The box moves only when that start lies right of its own left and the two overlap
    // vertically. A fixed-width box shrinks by the shift so its right edge stays put: left 20,
    // width 30 and a previous end of 24 with a 1 mm blank give a box from 25 to 50.
    if (element.followsPrevious && start > left && m_previous.top < top + height && top < m_previous.bottom) {
        if (!natural)
            width -= start - left;
        left = start;
    }
    return {left, top, width, height};
}

void BandPainter::paintText(const Element& element, const QString& text, double left, double top, double bottom)
{
    const QFont qfont = font(element.font);
    m_painter.setFont(qfont);
    const QFontMetricsF metrics(qfont, m_painter.device());
    const QRectF placed = textBox(element, metrics, text, left, top);
    // This is recorded before drawing, with `end` at the box's left. `paintLines` then pushes
    // `end` and `bottom` out to the text actually drawn.
    m_previous = {placed.left(), metrics.horizontalAdvance(u' ') / m_scale, placed.top(), placed.bottom()};
    // The box is clipped to the band. A box wholly outside the band draws nothing and leaves
    // `m_previous` as just set.
    const QRectF box = toDevice(placed.intersected(m_band));
    if (box.isEmpty())
        return;
    if (element.font.background.isValid())
        m_painter.fillRect(box, element.font.background);
    if (element.framed) {
        m_painter.setPen(QPen(Qt::black, 0.2 * m_scale));
        m_painter.drawRect(box);
    }
    // A framed box keeps its text a millimetre off the frame, and its text stays inside it.
    const double inset = element.framed ? m_scale : 0;
    // Unframed text may wrap down to its `roomBottom` limit, but never past the band.
    const double room = element.framed ? box.bottom() : std::min(bottom, m_band.bottom()) * m_scale;
    m_painter.setPen(element.font.colour);
    paintLines(element, text, qfont, box.adjusted(inset, inset, -inset, -inset), room - inset);
}

void BandPainter::paintLines(const Element& element, const QString& text, const QFont& font, const QRectF& area,
                             double roomBottom)
{
    // The room height never falls below the area's own height.
    const TextRoom room{area.width(), area.height(), std::max(area.height(), roomBottom - area.top())};
    const FittedText fitted = fitText(text, font, m_painter.device(), room);
    if (fitted.lines.isEmpty())
        return;
    m_painter.setFont(fitted.font);
    const QFontMetricsF metrics(fitted.font, m_painter.device());
    const double spacing = metrics.lineSpacing();
    // The block spans one line's height plus one line spacing for each further line. Three lines
    // of height 10 with spacing 12 make 34.
    const double block = metrics.height() + spacing * static_cast<double>(fitted.lines.size() - 1);
    double baseline = area.top() + metrics.ascent();
    if (element.alignment & Qt::AlignVCenter) {
        // Centred in its box, or in the room under it when it has no height of its own.
        const double height = element.height > 0 ? area.height() : room.roomHeight;
        baseline += std::max(0.0, (height - block) / 2);
    } else if (fitted.lines.size() == 1) {
        // A smaller line stands on the line its own size would have stood on.
        baseline = area.top() + QFontMetricsF(font, m_painter.device()).ascent();
    }
    for (const QString& line : fitted.lines) {
        const double advance = metrics.horizontalAdvance(line);
        double x = area.left();
        // Alignment is worked out for each line from that line's own advance.
        if (element.alignment & Qt::AlignHCenter)
            x += (area.width() - advance) / 2;
        else if (element.alignment & Qt::AlignRight)
            x += area.width() - advance;
        m_painter.drawText(QPointF(x, baseline), line);
        // `m_previous` tracks the furthest right and the lowest extent of the drawn lines, in
        // millimetres.
        m_previous.end = std::max(m_previous.end, (x + advance) / m_scale);
        m_previous.bottom = std::max(m_previous.bottom, (baseline + metrics.descent()) / m_scale);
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
    // Unless stretched, a picture with a known density prints at its natural size and ignores the
    // declared box.
    if (!element.stretch && image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        width = image.width() * 1000.0 / image.dotsPerMeterX();
        height = image.height() * 1000.0 / image.dotsPerMeterY();
    } else if (width > 0 && height > 0) {
        // Scaled to its box, it keeps its proportions and stands in the box's middle.
        const QSizeF scaled = QSizeF(image.size()).scaled(width, height, Qt::KeepAspectRatio);
        // A 200 by 100 image in a 40 by 40 box becomes 40 by 20 and is lowered 10 mm to sit
        // centred.
        left += (width - scaled.width()) / 2;
        top += (height - scaled.height()) / 2;
        width = scaled.width();
        height = scaled.height();
    }
    m_painter.drawImage(toDevice(QRectF(left, top, width, height)), image);
}

void BandPainter::paintFrame(int frame, const QRectF& mm)
{
    // `frame` is a set of bits, and each side flag draws its own edge.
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
