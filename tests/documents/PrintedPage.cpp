/*
 * Rebuilds the first page of a report from its layout model, in millimetres on the paper, so tests
 * can compare a rendered PDF against where things should print. The constructor stacks band
 * rectangles down from the top margin in kind order, repeating group and detail bands once per
 * data row. It also records each picture's printed rectangle together with its image.
 * insideOneBand tests boxes against those bands, and Picture::inkedPixels counts dark image pixels
 * under a box. linesCloserThan rasterises a PDF, whites out the given texts and the recorded
 * pictures, then scans for parallel rules that nearly touch.
 */
#include "tests/documents/PrintedPage.h"

#include "data/dataset/ClientDataSet.h"
#include "report/Report.h"

#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// 5 pixels a millimetre is passed to pdftoppm as qRound(5 * 25.4) = 127 dpi, and is used again to
// turn pixel runs back into millimetres.
constexpr double kPixelsPerMillimetre = 5;
// Slack on every side of a band in insideOneBand, so positions that round a hair past a band's
// edge still count as inside.
constexpr double kTolerance = 0.05; // millimetres

// An unstretched image with a known resolution prints at its natural size, pixels * 1000 / dots
// per metre: 300 px at 11811 dpm gives about 25.4 mm. Otherwise it is fitted to the element's box.
QRectF pictureSize(const report::Element& element, const QPointF& at)
{
    const QImage& image = element.picture;
    if (!element.stretch && image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        return {at, QSizeF(image.width() * 1000.0 / image.dotsPerMeterX(),
                           image.height() * 1000.0 / image.dotsPerMeterY())};
    // A picture scaled to its box keeps its proportions, in the box's middle.
    const QSizeF box(element.width, element.height);
    // KeepAspectRatio gives the largest size of the image's proportions that fits the box.
    const QSizeF scaled = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
    // Centres the scaled picture: a 200×100 image in a 50×50 mm box scales to 50×25 and shifts
    // down by (50 − 25) / 2 = 12.5 mm.
    return {at + QPointF(box.width() - scaled.width(), box.height() - scaled.height()) / 2, scaled};
}

// The middles of the dark runs along one row or column of pixels, in millimetres.
QList<double> darkRuns(const QImage& page, bool down, int at)
{
    QList<double> middles;
    // down walks column `at` from top to bottom, so its runs are horizontal lines crossing that
    // column; otherwise it walks row `at` and finds vertical lines.
    const int length = down ? page.height() : page.width();
    int start = -1;
    // i goes one step past the end, where dark is forced false, so a run touching the far edge is
    // still closed and recorded.
    for (int i = 0; i <= length; ++i) {
        // A pixel whose grey level is under 160 counts as ink.
        const bool dark = i < length && qGray(down ? page.pixel(at, i) : page.pixel(i, at)) < 160;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            // Middle of pixels start..i−1: a run over pixels 10–14 gives (10 + 14) / 2 = 12 px,
            // that is 2.4 mm.
            middles << (start + i - 1) / 2.0 / kPixelsPerMillimetre;
            start = -1;
        }
    }
    return middles;
}

} // namespace

int PrintedPage::Picture::inkedPixels(const QRectF& box) const
{
    // Only the part of the box over the picture counts; no overlap gives zero.
    const QRectF under = box.intersected(place);
    if (under.isEmpty())
        return 0;
    // Image pixels per millimetre of the printed place, one factor per axis, since a stretched
    // picture can scale unevenly.
    const double sx = image.width() / place.width();
    const double sy = image.height() / place.height();
    // The first pixel is truncated and the last is ceil − 1, so any pixel the box partly covers is
    // included. With 10 px/mm and a box from 2.5 to 4.05 mm, x runs from 25 to ceil(40.5) − 1 =
    // 40.
    const QRect pixels(QPoint(static_cast<int>((under.left() - place.left()) * sx),
                              static_cast<int>((under.top() - place.top()) * sy)),
                       QPoint(static_cast<int>(std::ceil((under.right() - place.left()) * sx)) - 1,
                              static_cast<int>(std::ceil((under.bottom() - place.top()) * sy)) - 1));
    int inked = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Clamping keeps indices computed at the picture's far edge inside the image.
            const QColor colour = image.pixelColor(std::clamp(x, 0, image.width() - 1),
                                                   std::clamp(y, 0, image.height() - 1));
            // Pixels that are mostly transparent (alpha ≤ 32), or whose darkest channel is 230 or
            // more, are treated as blank paper.
            if (colour.alpha() > 32 && std::min({colour.red(), colour.green(), colour.blue()}) < 230)
                ++inked;
        }
    return inked;
}

PrintedPage::PrintedPage(const report::Report& report)
{
    const report::PageSetup& setup = report.page;
    // The whole sheet in millimetres, margins included; the page footer and pdftoppm's image are
    // both measured against it.
    m_paper = report.pageLayout().fullRect(QPageLayout::Millimeter);
    const double left = setup.marginLeft;
    // Every band spans the room between the left and right margins.
    const double width = m_paper.width() - setup.marginLeft - setup.marginRight;
    double top = setup.marginTop;
    // Records one band at height `at`. Pictures are offset by the band's left edge and top, so
    // their places are on the paper, not in the band.
    auto place = [&](const report::Band& band, double at) {
        m_bands << QRectF(left, at, width, band.height);
        for (const report::Element& element : band.elements)
            if (element.kind == report::Element::Kind::Picture)
                m_pictures << Picture{pictureSize(element, QPointF(left + element.left, at + element.top)),
                                      element.picture};
    };
    // Places every band of one kind in the report's band order, each under the last, and advances
    // `top`. Because this is the first page, page headers are skipped entirely when the setup
    // turns off the first page's header.
    auto placeEvery = [&](report::BandKind kind) {
        for (const report::Band& band : report.bands) {
            if (band.kind != kind || (kind == report::BandKind::PageHeader && !setup.firstPageHeader))
                continue;
            place(band, top);
            top += band.height;
        }
    };
    // Page headers first, then titles, then column headers; this order sets each band's top.
    for (const report::BandKind kind :
         {report::BandKind::PageHeader, report::BandKind::Title, report::BandKind::ColumnHeader})
        placeEvery(kind);
    // The rows, each group of neighbours printing the same group field between its header
    // and footer.
    const bool listed = report.dataSet && report.dataSet->isActive();
    // Without an active data set, the detail bands print once and no group bands print.
    const int rows = listed ? report.dataSet->recordCount() : 1;
    const int group = listed && !report.groupField.isEmpty() ? report.dataSet->fieldIndex(report.groupField) : -1;
    // With no group field, every row counts as the same group, so the group header prints only
    // before row 0 and the footer only after the last row.
    auto sameGroup = [&](int a, int b) {
        return group < 0 || report.dataSet->valueAt(a, group) == report.dataSet->valueAt(b, group);
    };
    for (int row = 0; row < rows; ++row) {
        // Group values A, A, B give: header, detail, detail, footer, header, detail, footer. An
        // active data set with no records places no group or detail bands.
        if (listed && (row == 0 || !sameGroup(row - 1, row)))
            placeEvery(report::BandKind::GroupHeader);
        placeEvery(report::BandKind::Detail);
        if (listed && (row == rows - 1 || !sameGroup(row, row + 1)))
            placeEvery(report::BandKind::GroupFooter);
    }
    placeEvery(report::BandKind::Summary);
    // Page footers are pinned above the bottom margin whatever `top` has reached, and do not
    // advance it.
    for (const report::Band& band : report.bands)
        if (band.kind == report::BandKind::PageFooter)
            place(band, m_paper.height() - setup.marginBottom - band.height);
}

bool PrintedPage::insideOneBand(const QRectF& box) const
{
    // A box that straddles two touching bands fails, because it must fit inside a single band
    // widened by kTolerance.
    return std::any_of(m_bands.begin(), m_bands.end(), [&box](const QRectF& band) {
        return band.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(box);
    });
}

QStringList PrintedPage::linesCloserThan(const QString& pdfPath, const QList<QRectF>& texts, double millimetres) const
{
    // The temporary folder and the PNG inside it are deleted when this method returns.
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm render only the first page and name it `stem` plus ".png", which
    // is the file read next.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(qRound(kPixelsPerMillimetre * 25.4)),
                       QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdfPath, stem});
    QImage page(stem + QStringLiteral(".png"));
    // A one-entry list, so a caller that expects no pairs fails with the reason.
    if (page.isNull())
        return {QStringLiteral("pdftoppm gave no page")};
    // Converted to a 32-bit format before the painter draws on it and the pixels are scanned.
    page = page.convertToFormat(QImage::Format_RGB32);
    {
        // Scoped so the painter ends before scanning starts. The scale lets rectangles be given in
        // millimetres.
        QPainter blank(&page);
        blank.scale(kPixelsPerMillimetre, kPixelsPerMillimetre);
        // Each text and picture is blanked with 0.3 mm (1.5 px) of extra border, so glyph edges
        // and picture borders leave no dark runs behind.
        for (const QRectF& text : texts)
            blank.fillRect(text.adjusted(-0.3, -0.3, 0.3, 0.3), Qt::white);
        for (const Picture& picture : m_pictures)
            blank.fillRect(picture.place.adjusted(-0.3, -0.3, 0.3, 0.3), Qt::white);
    }
    QSet<QString> pairs;
    // Scans columns (down) for horizontal lines, then rows for vertical lines.
    for (const bool down : {true, false}) {
        const int across = down ? page.width() : page.height();
        // Samples every 10 px, that is every 2 mm across the page.
        for (int at = 0; at < across; at += static_cast<int>(2 * kPixelsPerMillimetre)) {
            const QList<double> runs = darkRuns(page, down, at);
            // Only neighbouring runs are compared. A single thick rule is one run and is never
            // reported.
            for (qsizetype i = 1; i < runs.size(); ++i)
                if (runs[i] - runs[i - 1] < millimetres)
                    pairs << QStringLiteral("%1 lines at %2 and %3 mm")
                                 .arg(down ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                                 .arg(runs[i - 1], 0, 'f', 1)
                                 .arg(runs[i], 0, 'f', 1);
        }
    }
    // Sorted so failure messages come out in a stable order; an empty list means no doubled lines.
    QStringList sorted(pairs.begin(), pairs.end());
    sorted.sort();
    return sorted;
}
