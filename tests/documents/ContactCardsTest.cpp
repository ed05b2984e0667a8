// The contact card sheet, printed from a staff record and read back from its PDF.
#include "documents/U_Rel_Contato_SME.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Page margin in millimetres. Every box, strip and card position below is measured from it, so it
// is added before comparing with PDF or pixel coordinates.
constexpr double kMargin = 10;
constexpr double kTextHeight = 4.5;

// One text box of a card, in millimetres from the margin. Its horizontal centre is left + width /
// 2, and its top is where the text's top must sit.
struct Box {
    double left;
    double top;
    double width;
};

// The forty-five boxes of the sheet by text: NOME, FUNCAO and CONTATO of each card.
std::vector<Box> boxesOf(const char* column)
{
    // Top edges of the NOME, FUNCAO and CONTATO boxes for each of the five rows of cards, indexed
    // first by row and then by the column chosen below.
    const std::array<std::array<double, 3>, 5> tops{
        {{25.1, 35.7, 46.3}, {75.9, 86.5, 97.1}, {133.1, 143.7, 154.3}, {188.1, 198.7, 209.3}, {243.2, 253.7, 264.3}}};
    // Any column text other than NOME or FUNCAO falls through to index 2, the CONTATO tops.
    const size_t which = qstrcmp(column, "NOME") == 0 ? 0 : qstrcmp(column, "FUNCAO") == 0 ? 1 : 2;
    std::vector<Box> boxes;
    // Boxes are pushed row by row, three cards per row, so index i names the same card in every
    // column's list. The long-job test relies on that when it pairs a job box with the telephone
    // box under it.
    for (size_t row = 0; row < 5; ++row)
        for (size_t card = 0; card < 3; ++card) {
            const double top = tops[row][which];
            if (which == 0) {
                const std::array<double, 3> lefts{2.1, 65.4, 126.7};
                // NOME boxes take the per-card left with a width of 59.5 on the first card and
                // 59.8 on the others. The third card of the middle row is the one exception,
                // narrower and further right.
                boxes.push_back(row == 2 && card == 2 ? Box{129.1, top, 57.4}
                                                      : Box{lefts[card], top, card == 0 ? 59.5 : 59.8});
            } else {
                const std::array<double, 3> first{16.7, 80.2, 141.6};
                const std::array<double, 3> other{14.6, 78.1, 139.4};
                // FUNCAO and CONTATO boxes all share the 34.4 width; only the first row of cards
                // uses the first set of lefts.
                boxes.push_back({row == 0 ? first[card] : other[card], top, 34.4});
            }
        }
    return boxes;
}

// Fixture for the contact-card sheet. seed gives it two staff rows. print writes the sheet for the
// data set's current record, and it must run before rasterised, because rasterised reads the
// pdfPath that print sets.
class ContactCardsTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Row 1 carries a telephone and is reached with first(). Row 2 has accented text and a
        // NULL contact, and is reached with last().
        execute("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO, CONTATO) VALUES "
                "(1, 'ANA LIMA', 'MOTORISTA', '(11)91234-5678')");
        execute("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO, CONTATO) VALUES (2, 'JOSÉ SÁ', 'PORTEIRO', NULL)");
    }

    std::unique_ptr<PdfText> print()
    {
        TFrm_Rel_Contato_SME sheet;
        pdfPath = folder.filePath(QStringLiteral("cartoes.pdf"));
        // A failed write is recorded but not fatal, so a PdfText is still built from the path and
        // the later checks report what is missing.
        EXPECT_TRUE(sheet.writePdf(pdfPath));
        return std::make_unique<PdfText>(pdfPath);
    }

    // The page at two pixels a millimetre.
    QImage rasterised() const
    {
        const QString prefix = folder.filePath(QStringLiteral("pagina"));
        // 50.8 dpi divided by 25.4 mm per inch gives the two pixels per millimetre. With
        // -singlefile, pdftoppm writes exactly prefix + ".png", which is the file opened below.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("50.8"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdfPath, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    QTemporaryDir folder;
    QString pdfPath;
};

// Every occurrence of a one- or two-word text, with where it starts and ends.
struct Found {
    double left;
    double right;
    double top;
};

// Slides a window as wide as the phrase's word count over the PDF's words in reading order,
// comparing each word exactly. A match reports the first word's left and top and the last word's
// right. For example, "ANA LIMA" needs word i to be "ANA" and word i + 1 to be "LIMA".
std::vector<Found> occurrences(const PdfText& pdf, const QString& phrase)
{
    const QStringList parts = phrase.split(u' ');
    const QList<PdfText::Word>& words = pdf.words();
    std::vector<Found> found;
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        bool all = true;
        for (qsizetype k = 0; k < parts.size() && all; ++k)
            all = words[i + k].text == parts[k];
        if (all)
            found.push_back({words[i].left, words[i + parts.size() - 1].right, words[i].top});
    }
    return found;
}

// Each box holds one occurrence, centred within half a millimetre, at the box's top.
void expectCentred(const PdfText& pdf, const QString& text, const char* column)
{
    const std::vector<Found> found = occurrences(pdf, text);
    const std::vector<Box> boxes = boxesOf(column);
    // ASSERT leaves this helper when the counts differ, so no box is checked against a wrong list.
    // With fifteen boxes per column, exactly fifteen occurrences are required.
    ASSERT_EQ(found.size(), boxes.size()) << column;
    for (const Box& box : boxes) {
        // For example, the first NOME box centres at 10 + 2.1 + 59.5 / 2 = 41.85 mm.
        const double centre = kMargin + box.left + box.width / 2;
        const double top = kMargin + box.top;
        // A box is satisfied by any occurrence within 0.5 mm of both its centre and its top.
        const bool placed = std::any_of(found.begin(), found.end(), [&](const Found& f) {
            return std::abs((f.left + f.right) / 2 - centre) <= 0.5 && std::abs(f.top - top) <= 0.5;
        });
        EXPECT_TRUE(placed) << column << " box at " << box.left << ", " << box.top;
    }
}

TEST_F(ContactCardsTest, FifteenCardsOfTheCurrentRecordEachTextCentredInItsBox)
{
    dm->cds_funcionario->first();
    const auto pdf = print();
    ASSERT_EQ(pdf->pages(), 1);
    expectCentred(*pdf, QStringLiteral("ANA LIMA"), "NOME");
    expectCentred(*pdf, QStringLiteral("MOTORISTA"), "FUNCAO");
    expectCentred(*pdf, QStringLiteral("(11)91234-5678"), "CONTATO");
    // 15 cards × (2 name words + 1 job + 1 telephone) = 60.
    EXPECT_EQ(pdf->words().size(), 60) << "two words of the name, the job and the telephone on fifteen cards";
}

TEST_F(ContactCardsTest, WithoutATelephoneTheCardsShowTheNameAndJob)
{
    dm->cds_funcionario->last();
    const auto pdf = print();
    expectCentred(*pdf, QStringLiteral("JOSÉ SÁ"), "NOME");
    expectCentred(*pdf, QStringLiteral("PORTEIRO"), "FUNCAO");
    // 15 × (2 name words + 1 job) = 45, so nothing at all prints for the NULL telephone.
    EXPECT_EQ(pdf->words().size(), 45);
}

TEST_F(ContactCardsTest, AnEmptyStaffListPrintsTheEmptyCards)
{
    execute("DELETE FROM FUNCIONARIO");
    // The data set is refreshed so that it sees the deletion before the sheet is printed.
    dm->cds_funcionario->refresh();
    const auto pdf = print();
    ASSERT_EQ(pdf->pages(), 1);
    EXPECT_TRUE(pdf->words().isEmpty());
    // Each strip's three card headings are printed, blue under the abbreviation.
    const QImage page = rasterised();
    ASSERT_FALSE(page.isNull());
    for (double strip : {0.0, 55.0, 110.1, 165.1, 219.3})
        for (double card : {31.6, 94.8, 158.0}) {
            // Millimetres become pixels at 2 px/mm. For example, the first strip and first card
            // sample x = int(41.6 × 2) = 83 and y = int(26 × 2) = 52, sixteen millimetres below
            // the strip's top.
            const QColor heading = page.pixelColor(int((kMargin + card) * 2), int((kMargin + strip + 16) * 2));
            EXPECT_GT(heading.blue(), heading.red() + 60) << strip << " " << card;
        }
}

// A job longer than its line prints whole on every card, on the card's blank above the
// telephone.
TEST_F(ContactCardsTest, LongJobsPrintWholeOnEveryCard)
{
    for (const char* job : {"AUXILIAR DE SERVICOS GERAIS", "PROFESSOR(A) DE EDUCACAO FISICA"}) {
        // Labels every failure in this pass with the job being tried.
        SCOPED_TRACE(job);
        // After the update, refresh and first() put row 1, with its new job, back as the current
        // record before printing.
        execute(QStringLiteral("UPDATE FUNCIONARIO SET FUNCAO = '%1' WHERE ID = 1").arg(QString::fromLatin1(job)));
        dm->cds_funcionario->refresh();
        dm->cds_funcionario->first();
        const auto pdf = print();
        const QStringList words = QString::fromLatin1(job).split(u' ');
        for (const QString& word : words)
            EXPECT_EQ(pdf->count(word), 15) << qPrintable(word);
        const std::vector<Box> boxes = boxesOf("FUNCAO");
        const std::vector<Box> phones = boxesOf("CONTATO");
        for (const PdfText::Word& word : pdf->words()) {
            if (!words.contains(word.text))
                continue;
            // In one job box, over the telephone under it.
            bool inside = false;
            // A word passes when it lies inside box i horizontally, with 0.05 mm slack, and
            // vertically between 0.5 mm above the job box's top and the top of the same card's
            // telephone box.
            for (size_t i = 0; i < boxes.size() && !inside; ++i)
                inside = word.left >= kMargin + boxes[i].left - 0.05 &&
                         word.right <= kMargin + boxes[i].left + boxes[i].width + 0.05 &&
                         word.top >= kMargin + boxes[i].top - 0.5 && word.bottom <= kMargin + phones[i].top + 0.05;
            EXPECT_TRUE(inside) << qPrintable(word.text) << " at " << word.left << ", " << word.top;
        }
    }
}

} // namespace
