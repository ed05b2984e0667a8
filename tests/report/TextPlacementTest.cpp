#include "report/Report.h"
#include "tests/fixtures/PdfText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::Element;

// The band of these tests starts at the paper's 10 mm margins and is 190 mm wide.
constexpr double kBandLeft = 10;
constexpr double kBandTop = 10;
constexpr double kBandRight = kBandLeft + 190;

PdfText render(const std::vector<Element>& elements, double bandHeight = 100)
{
    report::Report report;
    report.bands = {report::Band{report::BandKind::Title, bandHeight, report::NoFrame, elements}};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("texts.pdf"));
    EXPECT_TRUE(report.writePdf(path));
    return PdfText(path);
}

QString printed(const PdfText& pdf)
{
    QStringList words;
    for (const PdfText::Word& word : pdf.words())
        words << word.text;
    return words.join(u' ');
}

Element box(double left, double top, double width, double height, const char* text)
{
    Element element = report::label(left, top, QString::fromUtf8(text), report::plain(10));
    element.width = width;
    element.height = height;
    return element;
}

struct Fit {
    const char* what;
    Element element;
    double bandHeight;
    const char* printed; // what shows, word by word
    double right;        // nothing further right, from the paper's edge
    double bottom;       // nor further down
};

void PrintTo(const Fit& fit, std::ostream* out)
{
    *out << fit.what;
}

class TextFitTest : public ::testing::TestWithParam<Fit> {};

// What does not fit is left out of the page, not only hidden: the PDF holds no
// character beyond the box or the band.
TEST_P(TextFitTest, PrintsOnlyWhatFits)
{
    const Fit& fit = GetParam();
    const PdfText pdf = render({fit.element}, fit.bandHeight);
    EXPECT_EQ(printed(pdf).toStdString(), fit.printed) << fit.what;
    for (const PdfText::Word& word : pdf.words()) {
        EXPECT_LE(word.right, fit.right + 0.05) << fit.what << ": " << qPrintable(word.text);
        EXPECT_LE(word.bottom, fit.bottom + 0.05) << fit.what << ": " << qPrintable(word.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextFitTest,
                         ::testing::Values(
                             // At 10 pt "ABCDEFGH" takes 19.6 mm and the "I" would end at 20.6 mm.
                             Fit{"a word wider than its box is cut after its last whole character",
                                 box(20, 10, 20, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 100, "ABCDEFGH", kBandLeft + 40,
                                 200},
                             Fit{"accented capitals are whole characters too", box(20, 10, 12, 0, "ÇÃÉÍÕÚÂÊÔÀ"), 100,
                                 "ÇÃÉÍÕ", kBandLeft + 32, 200},
                             Fit{"a line breaks at blanks and a multi-line box keeps the lines that fit",
                                 box(20, 10, 30, 9, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA"), 100,
                                 "ALFA BETA GAMA DELTA EPSILON", kBandLeft + 50, kBandTop + 19},
                             Fit{"the text's own line ends start new lines", box(20, 10, 60, 20, "UM\nDOIS\n\nTRES"),
                                 100, "UM DOIS TRES", kBandLeft + 80, kBandTop + 30},
                             Fit{"a text without a width stops at the band's right edge, at a blank",
                                 report::label(150, 10, QStringLiteral("PALAVRA PALAVRA PALAVRA"), report::plain(10)),
                                 100, "PALAVRA PALAVRA", kBandRight, 200},
                             Fit{"a box reaching past the band is cut at its edge",
                                 box(170, 10, 60, 0, "DOMINGOS ANTUNES"), 100, "DOMINGOS", kBandRight, 200},
                             Fit{"a box reaching below the band keeps the lines inside it",
                                 box(20, 12, 30, 40, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA"), 20,
                                 "ALFA BETA GAMA DELTA EPSILON", kBandLeft + 50, kBandTop + 20}),
                         [](const ::testing::TestParamInfo<Fit>& test) { return "Case" + std::to_string(test.index); });

TEST(FollowingTextTest, StartsABlankAfterALongerLabelAndKeepsItsPlaceOtherwise)
{
    // "Taquarim," is 15.4 mm wide at 10 pt, more than the 10.8 mm its date leaves it.
    const PdfText crowded = render({report::label(18.8, 20, QStringLiteral("Taquarim,"), report::plain(10)),
                                    report::following(report::label(29.6, 20, QStringLiteral("13/12/2026"),
                                                                    report::plain(10)))});
    ASSERT_EQ(printed(crowded).toStdString(), "Taquarim, 13/12/2026");
    const PdfText::Word place = crowded.words()[0];
    const PdfText::Word date = crowded.words()[1];
    EXPECT_NEAR(date.left, place.right + 0.98, 0.1) << "a blank of 10 pt after the place";

    const PdfText roomy = render({report::label(18.8, 20, QStringLiteral("Em"), report::plain(10)),
                                  report::following(report::label(29.6, 20, QStringLiteral("13/12/2026"),
                                                                  report::plain(10)))});
    EXPECT_NEAR(roomy.words()[1].left, kBandLeft + 29.6, 0.05);

    // A value on the line under a long label keeps its place.
    const PdfText below =
        render({report::label(8.2, 30.2, QStringLiteral("Venho através deste encaminhar"), report::plain(10)),
                report::following(report::label(8.2, 36.2, QStringLiteral("ALICE"), report::bold(10)))});
    EXPECT_NEAR(below.find(QStringLiteral("ALICE"))->left, kBandLeft + 8.2, 0.05);
}

TEST(FollowingTextTest, AMovedBoxKeepsItsRightEdge)
{
    Element school = box(119.9, 20, 68.8, 0, "E.M. PROFESSORA MARIA DA CONCEICAO ALMEIDA");
    school.font = report::bold(12);
    const PdfText pdf =
        render({report::label(8.5, 20, QStringLiteral("Declaramos pelos devidos fins que não consta vaga para o"),
                              report::plain(12)),
                report::following(school)});
    const auto first = pdf.find(QStringLiteral("E.M."));
    const auto o = pdf.find(QStringLiteral("o E.M."));
    ASSERT_TRUE(first && o);
    EXPECT_GT(first->left, o->right + 1.0) << "the school moved a blank right of the sentence";
    for (const PdfText::Word& word : pdf.words())
        EXPECT_LE(word.right, kBandLeft + 119.9 + 68.8 + 0.05) << qPrintable(word.text);
}

} // namespace
