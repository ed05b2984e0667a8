/*
 * Checks that a picture scaled to its box keeps its proportions and is centred on the axis with
 * room to spare. It writes a one-band report to PDF, rasterises the first page with pdftoppm and
 * measures the bounding box of the dark pixels. inked does the rendering and measuring, and the
 * test builds one report for each case from a solid black image.
 */
#include "report/Report.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// At 5 pixels per millimetre the page renders at 127 dots per inch (5 × 25.4), so pixel positions
// divided by 5 give millimetres.
constexpr double kPixelsPerMillimetre = 5;
constexpr double kMargin = 10;

// The inked part of the first page, in millimetres from the paper's corner.
QRectF inked(const report::Report& report)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("picture.pdf"));
    EXPECT_TRUE(report.writePdf(pdf));
    const QString stem = folder.filePath(QStringLiteral("page"));
    // -singlefile renders only the first page and names the file stem.png with no page suffix. The
    // exit status is not checked; a failed render shows up as the null-image expectation below.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(qRound(kPixelsPerMillimetre * 25.4)),
                       QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    EXPECT_FALSE(page.isNull());
    QRect dark;
    // Every pixel darker than mid-grey is united into one rectangle, giving the bounding box of
    // all the ink. On a blank page it stays empty.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                dark |= QRect(x, y, 1, 1);
    return {dark.left() / kPixelsPerMillimetre, dark.top() / kPixelsPerMillimetre, dark.width() / kPixelsPerMillimetre,
            dark.height() / kPixelsPerMillimetre};
}

TEST(PicturePlacementTest, APictureScaledToItsBoxKeepsItsProportionsInTheBoxsMiddle)
{
    struct Case {
        const char* what;
        QSize pixels;
        QRectF box;      // millimetres from the band's corner
        QRectF expected; // the picture on the paper
    };
    // Worked example: a 200×100 picture in a 40×40 box at (20,20) scales to 40×20, and the spare
    // 20 mm splits 10 above and 10 below. With the 10 mm the expected boxes sit right of and below
    // their band box, that gives (30,40).
    const Case cases[] = {
        {"wider than its box: the box's width, in the middle of its height",
         {200, 100},
         {20, 20, 40, 40},
         {30, 40, 40, 20}},
        {"taller than its box: the box's height, in the middle of its width",
         {100, 200},
         {20, 20, 40, 40},
         {40, 30, 20, 40}},
        {"the box's own proportions: the whole box", {300, 150}, {20, 20, 60, 30}, {30, 30, 60, 30}},
    };
    for (const Case& c : cases) {
        QImage image(c.pixels, QImage::Format_RGB32);
        image.fill(Qt::black);
        report::Report report;
        report.bands = {
            report::Band{report::BandKind::Title,
                         100,
                         report::NoFrame,
                         {report::picture(image, c.box.left(), c.box.top(), c.box.width(), c.box.height())}}};
        const QRectF printed = inked(report);
        EXPECT_NEAR(printed.left(), c.expected.left(), 0.5) << c.what;
        EXPECT_NEAR(printed.top(), c.expected.top(), 0.5) << c.what;
        EXPECT_NEAR(printed.width(), c.expected.width(), 0.5) << c.what;
        EXPECT_NEAR(printed.height(), c.expected.height(), 0.5) << c.what;
    }
}

} // namespace
