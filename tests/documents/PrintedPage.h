#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

namespace report {
class Report;
}

// The first page of a document as its layout places it, in millimetres on the paper:
// where each band prints and which pictures it carries. Works out the page the way a
// reader of the layout would: the page header at the top margin, then the title bands,
// the column headings and the detail band once per row, the page footer at the bottom.
class PrintedPage {
public:
    struct Picture {
        QRectF place;
        QImage image;
        // How many of the picture's pixels under a box on the paper carry ink.
        int inkedPixels(const QRectF& box) const;
    };

    explicit PrintedPage(const report::Report& report);

    QRectF paper() const { return m_paper; }
    bool insideOneBand(const QRectF& box) const;
    const QList<Picture>& pictures() const { return m_pictures; }

    // The printed page of `pdfPath` at 5 pixels a millimetre, its texts and pictures
    // blanked out: the pairs of parallel lines closer than `millimetres`, which read as
    // one doubled line.
    QStringList linesCloserThan(const QString& pdfPath, const QList<QRectF>& texts, double millimetres) const;

private:
    QRectF m_paper;
    QList<QRectF> m_bands;
    QList<Picture> m_pictures;
};
