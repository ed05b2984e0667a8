/*
 * Renders small reports to PDF and reads the printed words back, to check how text is fitted into
 * its box. Each test builds elements, and render() places them in one title band and writes a PDF
 * to a temporary folder. The PdfText fixture then gives each word with its position in millimetres
 * from the paper's edge. The parameterised cases check what is printed and that no word passes a
 * right or bottom limit. The other tests check how far text shrinks, vertical centring, and how a
 * following label moves after a longer one.
 */
#include "report/Report.h"
#include "tests/fixtures/PdfText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using report::Element;

// The band of these tests starts at the paper's 10 mm margins and is 190 mm wide.
constexpr double kBandLeft = 10;
constexpr double kBandTop = 10;
// 200 mm from the paper's left edge; a case whose right limit is kBandRight only requires its
// words to stay inside the band.
constexpr double kBandRight = kBandLeft + 190;

// Wraps the elements in a report whose only band is a Title band of the given height, with no
// frame. The temporary folder, and the PDF in it, is removed when render returns, after PdfText
// has been built from the path. A failed write only marks the test as failed, and a PdfText of
// that path is still returned.
PdfText render(const std::vector<Element>& elements, double bandHeight = 100)
{
    report::Report report;
    report.bands = {report::Band{report::BandKind::Title, bandHeight, report::NoFrame, elements}};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("texts.pdf"));
    EXPECT_TRUE(report.writePdf(path));
    return PdfText(path);
}

// Joins the words in the order PdfText gives them, with single blanks, so line breaks and blank
// lines vanish: "UM\nDOIS\n\nTRES" reads as "UM DOIS TRES".
QString printed(const PdfText& pdf)
{
    QStringList words;
    for (const PdfText::Word& word : pdf.words())
        words << word.text;
    return words.join(u' ');
}

// A 10 pt plain label given a fixed box. Left and top count from the band's corner, so box(20, 10,
// 20, 0, …) spans 30 to 50 mm on paper. A height of 0 is how these tests ask for a box one line
// high.
Element box(double left, double top, double width, double height, const char* text)
{
    Element element = report::label(left, top, QString::fromUtf8(text), report::plain(10));
    element.width = width;
    element.height = height;
    return element;
}

// One parameterised case: the elements, the band height they are rendered in, the text expected
// word by word, and the right and bottom limits in millimetres from the paper's edge that no word
// may pass.
struct Fit {
    const char* what;
    std::vector<Element> elements;
    double bandHeight;
    const char* printed; // what shows, word by word
    double right;        // nothing further right, from the paper's edge
    double bottom;       // nor further down
};

// Lets gtest print a failing parameter as its description rather than as the raw bytes of the
// struct.
void PrintTo(const Fit& fit, std::ostream* out)
{
    *out << fit.what;
}

class TextFitTest : public ::testing::TestWithParam<Fit> {};

// A text that its box does not hold shrinks, then wraps into the room under it, and only
// then is cut, with "…"; what does not fit is left out of the page, not only hidden: the
// PDF holds no character beyond the box, its room or the band.
TEST_P(TextFitTest, PrintsOnlyWhatFits)
{
    const Fit& fit = GetParam();
    const PdfText pdf = render(fit.elements, fit.bandHeight);
    EXPECT_EQ(printed(pdf).toStdString(), fit.printed) << fit.what;
    for (const PdfText::Word& word : pdf.words()) {
        // The 0.05 mm allowance applies to every word, and each failure names both the case and
        // the word that overran.
        EXPECT_LE(word.right, fit.right + 0.05) << fit.what << ": " << qPrintable(word.text);
        EXPECT_LE(word.bottom, fit.bottom + 0.05) << fit.what << ": " << qPrintable(word.text);
    }
}

// A 10 pt plain label with no box size, set under or beside a box to bound the room that box may
// wrap into.
Element under(double left, double top, const char* text)
{
    return report::label(left, top, QString::fromUtf8(text), report::plain(10));
}

// Element positions are band-relative while limits count from the paper, hence kBandLeft + 40 for
// a box at 20 that is 20 wide. A bottom of 200 lies below the band's end at 110, so those cases
// bind only the right edge. "FIM" at 14 leaves a box at 10 just 4 mm, while at 20 it leaves 10 mm;
// at left 60 it stands beside the box's 20 to 50 span. Cases are named by index, since a
// description with blanks is not a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextFitTest,
    ::testing::Values(
        Fit{"a word wider than its box even at 7 pt is cut, and the cut shows",
            {box(20, 10, 20, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
            100,
            "ABCDEFGHIJK…",
            kBandLeft + 40,
            200},
        Fit{"accented capitals are whole characters too",
            {box(20, 10, 12, 0, "ÇÃÉÍÕÚÂÊÔÀ")},
            100,
            "ÇÃÉÍÕÚ…",
            kBandLeft + 32,
            200},
        Fit{"a multi-line box shrinks its lines before anything is cut",
            {box(20, 10, 30, 9, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA")},
            100,
            "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA",
            kBandLeft + 50,
            kBandTop + 19},
        Fit{"the text's own line ends start new lines",
            {box(20, 10, 60, 20, "UM\nDOIS\n\nTRES")},
            100,
            "UM DOIS TRES",
            kBandLeft + 80,
            kBandTop + 30},
        Fit{"a text without a width shrinks to stop at the band's right edge",
            {report::label(150, 10, QStringLiteral("PALAVRA PALAVRA PALAVRA"), report::plain(10))},
            100,
            "PALAVRA PALAVRA PALAVRA",
            kBandRight,
            200},
        Fit{"a box reaching past the band wraps inside the band",
            {box(170, 10, 60, 0, "DOMINGOS ANTUNES")},
            100,
            "DOMINGOS ANTUNES",
            kBandRight,
            200},
        Fit{"a box reaching below the band keeps its lines inside it",
            {box(20, 12, 30, 40,
                 "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA MI NI CSI OMICRON PI RO")},
            20,
            "ALFA BETA GAMA DELTA EPSILON ZETA ETA TE…",
            kBandLeft + 50,
            kBandTop + 20},
        Fit{"a one-line box wraps into the room down to what stands under it",
            {box(20, 10, 30, 0, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA"), under(20, 20, "FIM")},
            100,
            "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA FIM",
            kBandLeft + 50,
            200},
        Fit{"with no room under it the one line is cut",
            {box(20, 10, 30, 0, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA"), under(20, 14, "FIM")},
            100,
            "ALFA BETA GAMA DELT… FIM",
            kBandLeft + 50,
            200},
        Fit{"what stands beside the room does not end it",
            {box(20, 10, 30, 0, "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA"), under(60, 14, "FIM")},
            100,
            "ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA CAPA LAMBDA FIM",
            kBandLeft + 70,
            200},
        Fit{"a number shrinks to half its size rather than be cut",
            {box(20, 10, 12, 0, "1234567890")},
            100,
            "1234567890",
            kBandLeft + 32,
            200},
        Fit{"nor is a telephone", {box(20, 10, 15, 0, "(31) 99876-5432")}, 100, "(31) 99876-5432", kBandLeft + 35, 200},
        Fit{"telephones too long even then are cut between their numbers",
            {box(20, 10, 25, 0, "(62)99123-4567/(62)98888-1111/(62)3555-0142"), under(20, 13, "FIM")},
            100,
            "(62)99123-4567/… FIM",
            kBandLeft + 45,
            200},
        Fit{"a cut never falls inside a number",
            {box(20, 10, 40, 0, "RUA DAS FLORES 1234567890123 FUNDOS"), under(20, 14, "FIM")},
            100,
            "RUA DAS FLORES… FIM",
            kBandLeft + 60,
            200}),
    [](const ::testing::TestParamInfo<Fit>& test) { return "Case" + std::to_string(test.index); });

// The word a PDF holds, and the font size it printed at, from its height.
double heightOf(const PdfText& pdf, const char* word)
{
    const auto found = pdf.find(QString::fromUtf8(word));
    // Returns 0 for a missing word, so callers assert the word exists before comparing heights.
    return found ? found->bottom - found->top : 0;
}

TEST(TextFitRuleTest, ATextThatFitsKeepsItsPlaceAndSizeAndAShrunkOneKeepsItsLine)
{
    // The same ten letters go in a 40 mm box that holds them at 10 pt and in a 20 mm box that does
    // not.
    const PdfText fits = render({box(20, 10, 40, 0, "ABCDEFGHIJ")});
    const PdfText shrunk = render({box(20, 10, 20, 0, "ABCDEFGHIJ")});
    const auto whole = fits.find(QStringLiteral("ABCDEFGHIJ"));
    const auto smaller = shrunk.find(QStringLiteral("ABCDEFGHIJ"));
    ASSERT_TRUE(whole && smaller);
    EXPECT_NEAR(whole->left, kBandLeft + 20, 0.1);
    EXPECT_GT(whole->right, kBandLeft + 40 - 20) << "printed at its own 10 pt";
    // The shrunk copy must end by 50 mm on paper, the box's right edge, and be under 90% of the
    // fitting copy's height. Its bottom must stay within 0.4 mm of the fitting one's, so shrinking
    // does not lift it off its line.
    EXPECT_LE(smaller->right, kBandLeft + 40 + 0.05);
    EXPECT_LT(heightOf(shrunk, "ABCDEFGHIJ"), heightOf(fits, "ABCDEFGHIJ") * 0.9);
    EXPECT_NEAR(smaller->bottom, whole->bottom, 0.4) << "on the line its own size stands on";
}

TEST(TextFitRuleTest, ShrinksToSevenPointsOrSeventyPercentBeforeItWraps)
{
    struct Case {
        const char* what;
        double points;
        double width; // the box, one line high
        bool oneLine; // shrunk onto its line, or wrapped
    };
    // "01 DE FEVEREIRO DE 2026" is between 30 and 40 mm wide at 7 pt bold.
    const Case cases[] = {
        {"20 pt goes down to 7 pt", 20, 40, true}, {"but not below: it wraps", 20, 30, false},
        {"10 pt goes down to 7 pt", 10, 40, true}, {"but not below", 10, 30, false},
        {"7 pt goes down to 4.9 pt", 7, 30, true}, {"but not below", 7, 20, false},
    };
    // In these cases the floor is the smaller of 7 pt and 70% of the font's size: 20 pt and 10 pt
    // stop at 7 pt, and 7 pt stops at 4.9 pt. A case stays on one line exactly when the text fits
    // its width at that floor; otherwise it must wrap, still whole and inside the box.
    for (const Case& c : cases) {
        Element element = box(20, 10, c.width, 0, "01 DE FEVEREIRO DE 2026");
        element.font = report::bold(c.points);
        const PdfText pdf = render({element});
        EXPECT_EQ(printed(pdf).toStdString(), "01 DE FEVEREIRO DE 2026") << c.what << ": whole";
        std::set<long> lines;
        for (const PdfText::Word& word : pdf.words()) {
            // Groups words into lines by their top rounded to tenths of a millimetre: tops of
            // 20.03 and 20.04 both give 200. A single key means the text stayed on one line.
            lines.insert(std::lround(word.top * 10));
            EXPECT_LE(word.right, kBandLeft + 20 + c.width + 0.05) << c.what;
        }
        EXPECT_EQ(lines.size() == 1, c.oneLine) << c.what;
    }
}

// A text centred up and down stands in the middle of the room under its top.
TEST(TextFitRuleTest, CentredUpAndDownInItsRow)
{
    Element value = report::label(1, 0, QStringLiteral("ÁGUA"), report::plain(7));
    value.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The band is 6 mm high and the label's top is 0, so its room runs from 10 to 16 mm on paper
    // with its middle at kBandTop + 3; the word's vertical middle must be within 0.4 mm of that.
    const PdfText pdf = render({value}, 6);
    const auto word = pdf.find(QStringLiteral("ÁGUA"));
    ASSERT_TRUE(word);
    EXPECT_NEAR((word->top + word->bottom) / 2, kBandTop + 3, 0.4);
}

TEST(FollowingTextTest, StartsABlankAfterALongerLabelAndKeepsItsPlaceOtherwise)
{
    // "Taquarim," is 15.4 mm wide at 10 pt, more than the 10.8 mm its date leaves it.
    const PdfText crowded = render({report::label(18.8, 20, QStringLiteral("Taquarim,"), report::plain(10)),
                                    report::following(report::label(29.6, 20, QStringLiteral("13/12/2026"),
                                                                    report::plain(10)))});
    // The place starts at 28.8 mm on paper and, at 15.4 mm wide, ends near 44.2 mm, past the
    // date's own start at 39.6 mm.
    ASSERT_EQ(printed(crowded).toStdString(), "Taquarim, 13/12/2026");
    const PdfText::Word place = crowded.words()[0];
    const PdfText::Word date = crowded.words()[1];
    // So the date must start 0.98 mm after the place's right edge, near 45.2 mm.
    EXPECT_NEAR(date.left, place.right + 0.98, 0.1) << "a blank of 10 pt after the place";

    const PdfText roomy = render({report::label(18.8, 20, QStringLiteral("Em"), report::plain(10)),
                                  report::following(report::label(29.6, 20, QStringLiteral("13/12/2026"),
                                                                  report::plain(10)))});
    // "Em" ends before 39.6 mm, so the date keeps its own place.
    EXPECT_NEAR(roomy.words()[1].left, kBandLeft + 29.6, 0.05);

    // A value on the line under a long label keeps its place.
    const PdfText below =
        render({report::label(8.2, 30.2, QStringLiteral("Venho através deste encaminhar"), report::plain(10)),
                report::following(report::label(8.2, 36.2, QStringLiteral("ALICE"), report::bold(10)))});
    // The following label is 6 mm lower than the long sentence, on a line of its own, and is not
    // moved.
    EXPECT_NEAR(below.find(QStringLiteral("ALICE"))->left, kBandLeft + 8.2, 0.05);
}

TEST(FollowingTextTest, AMovedBoxKeepsItsRightEdge)
{
    // The box runs from 129.9 to 198.7 mm on paper, and the 12 pt sentence before it reaches into
    // that span. The box is moved right, yet every word must still end by 198.7 mm, the sum
    // checked below.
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
