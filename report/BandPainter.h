#pragma once

#include "report/ReportLayout.h"

#include <QDate>
#include <QRectF>
#include <QString>

#include <utility>

class QFont;
class QFontMetricsF;
class QPaintDevice;
class QPainter;

namespace report {

// Paints bands on one device, in millimetres from the paper's corner.
class BandPainter {
public:
    // Fields of `detailRows` print the row a band is given; fields of other datasets
    // print their current row.
    BandPainter(QPainter& painter, const QPaintDevice& device, QDate today, const db::ClientDataSet* detailRows);

    // Paints a band whose top-left corner is at (left, top); `row` is the row of the
    // detail rows it prints, or -1 for their current row.
    void paint(const Band& band, double left, double top, double width, int row, int page);

private:
    // Where the text painted last in the band ends, for an element that follows it.
    struct Previous {
        double end = -1e9; // millimetres from the paper's left edge
        double blank = 0;  // the width of a blank in its font
        double top = 0;    // its line or lines, from the paper's top edge
        double bottom = 0;
    };

    QRectF toDevice(const QRectF& mm) const;
    QFont font(const Font& f) const;
    static QString fieldText(const Element& element, int row);
    QString textOf(const Element& element, int row, int page) const;
    // The left and right edge an element takes in its band, in millimetres from the
    // band's left edge, as the layout places it.
    std::pair<double, double> span(const Element& element) const;
    // How far down an element's text may wrap, in millimetres from the band's top: to
    // the top of the first thing laid out under it, or to the band's bottom.
    double roomBottom(const Band& band, const Element& element) const;
    void paintElement(const Element& element, double left, double top, double bottom, int row, int page);
    // The box a text prints in, in millimetres on the paper: its own, or moved right of
    // the text before it.
    QRectF textBox(const Element& element, const QFontMetricsF& metrics, const QString& text, double left,
                   double top) const;
    void paintText(const Element& element, const QString& text, double left, double top, double bottom);
    // Paints the lines of a text as they fit its area and the room under it, in device
    // units.
    void paintLines(const Element& element, const QString& text, const QFont& font, const QRectF& area,
                    double roomBottom);
    void paintPicture(const Element& element, double left, double top);
    void paintFrame(int frame, const QRectF& mm);

    const db::ClientDataSet* m_detailRows;
    QPainter& m_painter;
    double m_scale;
    QString m_today;
    QRectF m_band; // millimetres, on the paper
    Previous m_previous;
};

} // namespace report
