/*
 * Renders list and checklist documents to PDF and reads the words back, checking page count, where
 * each text lands and in what order the rows print. The fixture seeds forty VAGAS rows and opens
 * the vacancy dataset in SetUp. Each test then sorts, filters or edits that dataset before
 * building its document, and calls render to write the PDF into a temporary folder and load it as
 * PdfText. Expected positions are millimetres from the paper's corner, written as the 10 mm margin
 * plus the offset inside the frame.
 */
#include "documents/U_RelDocMatricula.h"
#include "documents/U_RelPesquisaEncaminhamento.h"
#include "documents/UnitRelPesquisaVagas.h"
#include "report/Report.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class ListsTest : public ScreenFixture {
protected:
    // ESCOLA counts down while the code counts up, padded to two digits so text order equals
    // number order: n = 1 gives 'ESCOLA 40', and n = 34 gives 'ESCOLA 07' with QTD_VAGAS 34,
    // because %1 fills both VAGA_CODIGO and QTD_VAGAS.
    void seed() override
    {
        // Forty offers, one school each, so that the list runs onto a second page.
        for (int n = 1; n <= 40; ++n)
            database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, "
                                            "Q_MAT_1) VALUES (%1, 'ESCOLA %2', 'EJA', 'NOTURNO', %1, 30)")
                                 .arg(n)
                                 .arg(41 - n, 2, 10, QLatin1Char('0')));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The dataset is open before any test body runs, so each test can set an index or a filter
        // on it before making its list.
        dm->cdsvagas->open();
    }

    // EXPECT rather than ASSERT lets a failed write still return a PdfText, so the later checks
    // report what is missing. Every call writes the same file name, so a second render replaces
    // the first.
    PdfText render(const report::Report& report)
    {
        const QString path = folder.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(report.writePdf(path));
        return PdfText(path);
    }

    QTemporaryDir folder;
};

TEST_F(ListsTest, LongListHasHeadingsOnTheFirstPageAndTheBannerOnEvery)
{
    // Without this the rows would follow insertion order, putting 'ESCOLA 40' first; sorting by
    // name makes 'ESCOLA 01' the first row.
    dm->cdsvagas->setIndexFieldNames(QStringLiteral("ESCOLA"));
    TRelPesquisaVagas list;
    const PdfText pdf = render(list.QuickRep1);
    // Forty rows split as 21 on page 1 and 19 on page 2.
    ASSERT_EQ(pdf.pages(), 2);
    for (int page : {1, 2})
        EXPECT_EQ(pdf.count(QStringLiteral("RELATORIO GERAL -VAGAS"), page), 1) << page;
    EXPECT_EQ(pdf.count(QStringLiteral("Quantitativo"), 1), 1);
    EXPECT_EQ(pdf.count(QStringLiteral("Quantitativo"), 2), 0);

    // Landscape: the banner at 10 mm, the headings under it, then a line per row in
    // the dataset's order, each text in the middle of its 6.3 mm row, the first column a
    // millimetre off the frame; page 2's rows start right under its banner.
    const auto title = pdf.find(QStringLiteral("RELATORIO GERAL -VAGAS"), 1);
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->left, 10 + 89.2, 0.5);
    EXPECT_NEAR(title->top, 10 + 5.8, 0.5);
    const auto middle = [](const PdfText::Word& word) { return (word.top + word.bottom) / 2; };
    const auto heading = pdf.find(QStringLiteral("Quantitativo"));
    EXPECT_NEAR(heading->left, 10 + 204.8, 0.5);
    // The headings row starts 34.7 mm into the frame and is 6.3 mm high, so its middle is 10 +
    // 34.7 + 3.15 = 47.85 mm.
    EXPECT_NEAR(middle(*heading), 10 + 34.7 + 6.3 / 2, 0.4);
    const auto first = pdf.find(QStringLiteral("ESCOLA 01"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 1);
    EXPECT_NEAR(first->left, 10 + 1.0, 0.2);
    // The first data row is one row lower than the headings: 10 + 34.7 + 6.3 + 3.15 = 54.15 mm.
    EXPECT_NEAR(middle(*first), 10 + 34.7 + 6.3 + 6.3 / 2, 0.4);
    // 21 rows fit above the footer of page 1 (190 mm less banner, headings and footer).
    const auto last = pdf.find(QStringLiteral("ESCOLA 21"));
    EXPECT_EQ(last->page, 1);
    const auto next = pdf.find(QStringLiteral("ESCOLA 22"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
    // Page 2 prints no headings, so its first row takes the place the headings held on page 1,
    // 47.85 mm.
    EXPECT_NEAR(middle(*next), 10 + 34.7 + 6.3 / 2, 0.4);
    EXPECT_EQ(pdf.find(QStringLiteral("ESCOLA 40"))->page, 2);
}

TEST_F(ListsTest, FilterAndSortOfTheDatasetAreTheLists)
{
    // Only n = 34 passes this filter, so its QTD_VAGAS, 34, is the count checked below.
    dm->cdsvagas->setFilter(QStringLiteral("escola = 'ESCOLA 07'"));
    dm->cdsvagas->setFiltered(true);
    TRelPesquisaVagas list;
    PdfText pdf = render(list.QuickRep1);
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_TRUE(pdf.find(QStringLiteral("ESCOLA 07")));
    EXPECT_FALSE(pdf.find(QStringLiteral("ESCOLA 08")));
    EXPECT_TRUE(pdf.find(QStringLiteral("34"))) << "its count";

    // A filter nothing passes: one page with the banner and the headings, no rows.
    dm->cdsvagas->setFilter(QStringLiteral("escola = 'NENHUMA'"));
    // The filter stays switched on and the same list object is rendered again, so the list must
    // read the dataset at render time, not when it was built.
    pdf = render(list.QuickRep1);
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_TRUE(pdf.find(QStringLiteral("Escola Turno Serie Vagas Quantitativo")));
    // Every seeded row has shift NOTURNO, so its absence shows that no row printed.
    EXPECT_FALSE(pdf.find(QStringLiteral("NOTURNO")));
}

TEST_F(ListsTest, RequestListFollowsTheChosenOrder)
{
    // Attendance dates put ZELIA first, MARIA second and ANA third. MARIA has no birth date.
    for (const char* values :
         {"1, 'ZELIA', '2020-01-02', 'CMEI GIRASSOL', '2026-12-01'",
          "2, 'ANA', '2019-05-06', 'CMEI GIRASSOL', '2026-12-03'", "3, 'MARIA', NULL, 'CMEI GIRASSOL', '2026-12-02'"})
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, NOME_ESCOLAS, "
                                        "DATA_ATENDIMENTO) VALUES (%1)")
                             .arg(QString::fromUtf8(values)));
    dm->cdsaluno->open();
    TRelPesquisaEncaminhamento list;
    // Renders the list, pairs each name with its top edge and sorts by that edge, giving the names
    // from the top of the page down.
    const auto order = [&] {
        const PdfText pdf = render(list.QuickRep1);
        QList<std::pair<double, QString>> rows;
        for (const char* name : {"ZELIA", "ANA", "MARIA"})
            rows.push_back({pdf.find(QString::fromLatin1(name))->top, QString::fromLatin1(name)});
        std::sort(rows.begin(), rows.end());
        QStringList names;
        for (const auto& row : rows)
            names << row.second;
        return names;
    };
    EXPECT_EQ(order(), (QStringList{"ZELIA", "MARIA", "ANA"})) << "by attendance date";
    // Sorting by name turns the order into ANA, MARIA, ZELIA.
    dm->cdsaluno->setIndexFieldNames(QStringLiteral("nome_aluno"));
    EXPECT_EQ(order(), (QStringList{"ANA", "MARIA", "ZELIA"}));
    const PdfText pdf = render(list.QuickRep1);
    // ANA's birth date 2019-05-06 prints as day/month/year.
    const auto birth = pdf.find(QStringLiteral("06/05/2019"));
    ASSERT_TRUE(birth);
    EXPECT_NEAR(birth->left, 10 + 237.1, 0.5);
}

// A value too long for its box wraps into the room under it; with no room it is cut and
// the cut shows.
TEST_F(ListsTest, AValueWrapsIntoTheRoomUnderItsBoxOrShowsItsCut)
{
    const QString school = QStringLiteral("ALFA BETA GAMA DELTA EPSILON ZETA ETA TETA IOTA");
    // Ordering by code makes first() the row with VAGA_CODIGO 1, whose 'ESCOLA 40' is replaced by
    // the nine-word name.
    dm->cdsvagas->setIndexFieldNames(QStringLiteral("VAGA_CODIGO"));
    dm->cdsvagas->first();
    dm->cdsvagas->edit();
    dm->cdsvagas->setValue(QStringLiteral("ESCOLA"), school);
    dm->cdsvagas->post();

    // A 100 mm band leaves room under the box for the name to wrap. A 34 mm band leaves room for
    // only one line.
    for (const double bandHeight : {100.0, 34.0}) {
        SCOPED_TRACE(bandHeight);
        report::Report report;
        report::Element box = report::field(dm->cdsvagas, QStringLiteral("ESCOLA"), 20, 30, 30, report::bold(10));
        report.bands = {report::Band{report::BandKind::Title, bandHeight, report::NoFrame, {box}}};
        const PdfText pdf = render(report);
        QStringList printed;
        std::set<long> lines;
        for (const PdfText::Word& word : pdf.words()) {
            printed << word.text;
            // Tops rounded to tenths of a millimetre, so words on one line count once; 12.34 mm
            // becomes 123.
            lines.insert(std::lround(word.top * 10));
            // The box spans 20 to 50 mm inside the frame; each word must stay within it, allowing
            // 0.05 mm.
            EXPECT_GE(word.left, 10 + 20 - 0.05) << qPrintable(word.text);
            EXPECT_LE(word.right, 10 + 20 + 30 + 0.05) << qPrintable(word.text);
            EXPECT_LE(word.bottom, 10 + bandHeight + 0.05) << qPrintable(word.text);
        }
        if (bandHeight > 50) {
            EXPECT_EQ(printed.join(u' '), school) << "whole";
            EXPECT_GT(lines.size(), 1u) << "on several lines";
        } else {
            ASSERT_FALSE(printed.isEmpty());
            EXPECT_EQ(lines.size(), 1u) << "the one line the band leaves";
            EXPECT_TRUE(printed.last().endsWith(u'\u2026')) << qPrintable(printed.join(u' '));
            // Dropping the final "…" must leave a prefix of the name; for example "ALFA BETA GAM…"
            // becomes "ALFA BETA GAM".
            EXPECT_TRUE(school.startsWith(printed.join(u' ').chopped(1)));
        }
    }
}

TEST_F(ListsTest, ChecklistWithoutDataPrintsItsBandOnce)
{
    TRelDocMatricula checklist;
    const PdfText pdf = render(checklist.QuickRep1);
    EXPECT_EQ(pdf.pages(), 1);
    // The heading appears twelve times on one page: the band prints once even with no rows, and
    // that one band holds all twelve copies.
    EXPECT_EQ(pdf.count(QString::fromUtf8("DOCUMENTOS NECESSÁRIOS PARA MATRÍCULA:")), 12);
    // The first copy's table starts 3 mm inside the band's frame, its heading 2 mm
    // inside the table.
    const auto first = pdf.find(QString::fromUtf8("DOCUMENTOS NECESSÁRIOS"));
    // 10 mm margin, plus 3 mm to the table, plus 2 mm to its heading, puts the top at 15 mm.
    EXPECT_NEAR(first->top, 10 + 3 + 2, 0.5);
}

} // namespace
