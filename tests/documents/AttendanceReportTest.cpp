// The attendance sheet of the current month sheet, read back from its PDF.
#include "documents/DocumentRegistry.h"
#include "documents/UnitRHFreqRelatorio.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Where the bands start on the paper, in millimetres.
constexpr double kMargin = 10;
// The column titles start 41 mm below the margin, at 51 mm on the paper, and the first row 6.35 mm
// lower, at 57.35 mm; each row is 6.35 mm high.
constexpr double kTitles = kMargin + 41;
constexpr double kRows = kTitles + 6.35;
constexpr double kLine = 6.35;
// A value's top inside its line.
constexpr double kValueTop = 1.6;

// Seeds two schools, two employees and lines for two month sheets, so that choosing one month can
// be checked against the lines of the other.
class AttendanceReportTest : public ScreenFixture {
protected:
    void seed() override
    {
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. LUZ')");
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI SOL')");
        execute("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO) VALUES (41, 'ANA LIMA', 'PROFESSORA')");
        execute("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO) VALUES (42, 'BRUNO DIAS', 'MERENDEIRO')");
        // The situation, class hours and observation are kept but not printed.
        addRow("MARCO", "1, 41, 'AFASTADA', 3, 1, 7, 5, 14, 40, 'S', 'N', 'SEM IMPRESSAO'");
        // This line has no situation or observation, and its job and shift columns are the only
        // ones holding zeros besides holidays; only its non-zero values are checked below.
        addRow("MARCO", "2, 42, NULL, 0, 2, 0, 0, 28, NULL, 'N', 'S', NULL");
        // The January line has a 9 in every number column, so finding no "9" in the PDF shows that
        // no line of another month leaks into the March sheet.
        addRow("JANEIRO", "1, 42, NULL, 9, 9, 9, 9, 9, 9, 'N', 'N', NULL");
    }

    void addRow(const char* month, const char* values) const
    {
        // Copies the values into one new line for every month sheet whose MES equals month: the
        // line's ID is the sheet's ID and %2 fills the other columns in the order listed. If no
        // sheet has that month, nothing is inserted.
        execute(QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO, SITUACAO, FALTAS, ATESTADO, "
                               "LIC_GESTACAO, DIAS_FERIAS, DIAS_TRABALHADO, HORAS_AULA, ADICIONAL_ZONA_RURAL, "
                               "ADICIONAL_NOTURNO, OBSERVACAO) SELECT ID, %2 FROM RH_FREQ_CABECA WHERE MES = '%1'")
                    .arg(QString::fromLatin1(month), QString::fromUtf8(values)));
    }

    void chooseMonth(const char* month)
    {
        // The sheet prints the lines of the month sheet that is current. A failing ASSERT here
        // only leaves this helper, and the calling test goes on.
        ASSERT_TRUE(dm->cds_rh_freq_cabeca->locate(QStringLiteral("MES"), QString::fromLatin1(month)));
    }

    PdfText render()
    {
        // A new sheet is built on each call, so it reads whatever the datasets hold at that
        // moment.
        const TFormRHFreqRelatorio sheet;
        const QString path = folder.filePath(QStringLiteral("frequencia.pdf"));
        EXPECT_TRUE(sheet.writePdf(path));
        return PdfText(path);
    }

    // Every render writes the same file name here, so each call replaces the previous PDF. The
    // folder goes away with the fixture.
    QTemporaryDir folder;
};

TEST_F(AttendanceReportTest, EveryTextInItsPlace)
{
    chooseMonth("MARCO");
    const TFormRHFreqRelatorio sheet;
    EXPECT_EQ(sheet.objectName(), QStringLiteral("FormRHFreqRelatorio"));
    EXPECT_EQ(sheet.QuickRep1.page.orientation, QPageLayout::Landscape);
    const PdfText pdf = render();
    EXPECT_EQ(pdf.pages(), 1);
    // The first row's values sit at 57.35 + 1.6 = 58.95 mm and the second row's at 65.3 mm.
    const double first = kRows + kValueTop;
    const double second = first + kLine;
    const struct {
        const char* text;
        double left; // from the band's left edge
        double top;  // on the paper
    } placed[] = {
        {"RELATORIO FREQUENCIA", 89.2, kMargin + 5.8},
        {"MES REFERENCIA:", 96.6, kMargin + 35.7},
        {"MARCO", 130.2, kMargin + 35.7},
        {"ID", 0.8, kTitles + 0.3},
        {"Funcionario", 10.8, kTitles + 0.3},
        {"CARGO", 63.2, kTitles + 0.3},
        {"SETOR", 110.1, kTitles + 0.3},
        {"DIAS TRAB.", 161.7, kTitles + 0.3},
        {"FALTAS", 179.7, kTitles + 0.3},
        {"ATEST.", 191.8, kTitles + 0.3},
        {"L.GEST", 204.8, kTitles + 0.3},
        {"FERIAS", 217.8, kTitles + 0.3},
        {"A.R", 230.7, kTitles + 0.3},
        {"A.N", 238.1, kTitles + 0.3},
        // ID, name, job, workplace, days worked, absences, certificate, maternity leave,
        // holidays and the two allowance marks.
        {"41", 0.8, first},
        {"ANA LIMA", 10.8, first},
        {"PROFESSORA", 63.2, first},
        {"E.M. LUZ", 110.1, first},
        {"14", 162.7, first},
        {"3", 179.7, first},
        {"1", 191.8, first},
        {"7", 204.8, first},
        {"5", 217.8, first},
        {"S", 230.7, first},
        {"N", 238.1, first},
        {"42", 0.8, second},
        {"BRUNO DIAS", 10.8, second},
        {"CMEI SOL", 110.1, second},
        {"28", 162.7, second},
        {"2", 191.8, second},
    };
    for (const auto& p : placed) {
        const auto word = pdf.find(QString::fromUtf8(p.text));
        ASSERT_TRUE(word) << p.text;
        // Left positions in the table are measured from the band edge, so the margin is added;
        // tops are already on the paper.
        EXPECT_NEAR(word->left, kMargin + p.left, 0.5) << p.text;
        EXPECT_NEAR(word->top, p.top, 0.5) << p.text;
    }
    // Printed in a font of Courier New's widths: 15 characters of 10 points, 0.6 of a point
    // size each.
    const auto reference = pdf.find(QStringLiteral("REFERENCIA:"));
    ASSERT_TRUE(reference);
    // 15 × 0.6 × 10 pt is 90 pt, or 31.75 mm, so the label ends at 10 + 96.6 + 31.75 = 138.35 mm.
    EXPECT_NEAR(reference->right, kMargin + 96.6 + 15 * 0.6 * 10 * 25.4 / 72, 0.5);
    // These are the situation, the class hours, the observation's two words, the other month's
    // name and its value.
    for (const char* kept : {"AFASTADA", "40", "SEM", "IMPRESSAO", "JANEIRO", "9"})
        EXPECT_FALSE(pdf.find(QString::fromLatin1(kept))) << kept << " is not printed";
}

TEST_F(AttendanceReportTest, ThirtyRowsGoOnTwoPagesWithTheTitlesOnTheFirstOnly)
{
    // The names are zero-padded ("SERVIDOR 01" to "SERVIDOR 30") so each is found as its own
    // phrase; the ids run from 101 to 130.
    for (int n = 1; n <= 30; ++n) {
        execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME) VALUES (%1, 'SERVIDOR %2')")
                    .arg(100 + n)
                    .arg(n, 2, 10, QLatin1Char('0')));
        addRow("ABRIL", QStringLiteral("1, %1, NULL, 0, 0, 0, 0, 30, 0, 'N', 'N', NULL").arg(100 + n).toLatin1());
    }
    // Both datasets are read again so the sheet sees the new employees and lines.
    dm->cds_funcionario->refresh();
    dm->cds_rh_freq_cabeca->refresh();
    chooseMonth("ABRIL");
    const PdfText pdf = render();
    ASSERT_EQ(pdf.pages(), 2);
    for (int page : {1, 2}) {
        EXPECT_EQ(pdf.count(QStringLiteral("RELATORIO FREQUENCIA"), page), 1) << page;
        // The month is counted as one phrase with its label, which shows the header holds the
        // chosen month on both pages.
        EXPECT_EQ(pdf.count(QStringLiteral("MES REFERENCIA: ABRIL"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("Funcionario"), page), page == 1 ? 1 : 0) << page;
    }
    // 20 lines fit between the titles and the page footer; the rest start right under the
    // second page's header.
    const struct {
        const char* name;
        int page;
        double top;
    } lines[] = {
        {"SERVIDOR 01", 1, kRows + kValueTop},
        {"SERVIDOR 20", 1, kRows + 19 * kLine + kValueTop},
        {"SERVIDOR 21", 2, kTitles + kValueTop},
        {"SERVIDOR 30", 2, kTitles + 9 * kLine + kValueTop},
    };
    for (const auto& line : lines) {
        const auto word = pdf.find(QString::fromLatin1(line.name));
        ASSERT_TRUE(word) << line.name;
        EXPECT_EQ(word->page, line.page) << line.name;
        EXPECT_NEAR(word->top, line.top, 0.5) << line.name;
    }
    // Counted over all pages, which shows no row is printed twice across the page break.
    EXPECT_EQ(pdf.count(QStringLiteral("SERVIDOR")), 30);
}

TEST_F(AttendanceReportTest, AnEmptySheetPrintsTheHeaderAndTheTitlesOnly)
{
    // April has no lines in the seed, so its sheet has a header but no rows.
    const QString titles = QStringLiteral("ID Funcionario CARGO SETOR DIAS TRAB. FALTAS ATEST. L.GEST FERIAS A.R A.N");
    const struct {
        const char* filter; // on the month sheets
        const char* header;
    } cases[] = {
        {"MES = 'ABRIL'", "RELATORIO FREQUENCIA MES REFERENCIA: ABRIL"},
        // No month sheet is chosen at all.
        {"MES = 'NENHUM'", "RELATORIO FREQUENCIA MES REFERENCIA:"},
    };
    for (const auto& c : cases) {
        // Each filter replaces the previous one. "NENHUM" matches no sheet, which leaves the month
        // value empty after its label.
        dm->cds_rh_freq_cabeca->setFilter(QString::fromLatin1(c.filter));
        dm->cds_rh_freq_cabeca->setFiltered(true);
        const PdfText pdf = render();
        EXPECT_EQ(pdf.pages(), 1) << c.filter;
        // The whole page text is compared, so any row, page number or extra word would fail the
        // test.
        EXPECT_EQ(pdf.pageText(1), QString::fromLatin1(c.header) + u' ' + titles) << qPrintable(pdf.pageText(1));
    }
}

TEST_F(AttendanceReportTest, MadeAtStartUpAfterTheClassListAndSharedByItsScreens)
{
    documents::Registry& registry = documents::Registry::of(*dm);
    registry.makeStartUpDocuments();
    QStringList made;
    for (const QObject* child : registry.children())
        made << child->objectName();
    // Checked first because last() on an empty list is not allowed.
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(made.last(), QStringLiteral("FormRHFreqRelatorio"));
    EXPECT_EQ(made.indexOf(QStringLiteral("RelEnturmacao")), made.size() - 2);
    QObject screen;
    // The screen is offered as a parent, but the instance returned is the registry's shared one.
    report::ReportForm* opened = registry.open(QStringLiteral("TFormRHFreqRelatorio"), &screen);
    EXPECT_EQ(opened, registry.shared(QStringLiteral("TFormRHFreqRelatorio")));
    EXPECT_EQ(opened->parent(), &registry) << "the run's one instance, not the screen's";
}

// A 6-digit id and a long job print whole inside their columns.
TEST_F(AttendanceReportTest, LongIdsAndJobsPrintWholeInTheirColumns)
{
    execute("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO) VALUES (123456, 'CARLA NUNES', 'AUXILIAR DE SERVICOS GERAIS')");
    addRow("ABRIL", "1, 123456, NULL, 0, 0, 0, 0, 30, 0, 'N', 'N', NULL");
    dm->cds_funcionario->refresh();
    dm->cds_rh_freq_cabeca->refresh();
    chooseMonth("ABRIL");
    const PdfText pdf = render();
    const struct {
        const char* text;
        double left;
        double right; // where the next column starts, less a millimetre
    } columns[] = {{"123456", 0.8, 9.8}, {"AUXILIAR DE SERVICOS GERAIS", 63.2, 109.1}};
    for (const auto& column : columns) {
        // The job is split into its words, and the rightmost end among those words on the first
        // word's line is compared with the column's limit.
        const QStringList words = QString::fromLatin1(column.text).split(u' ');
        const auto first = pdf.find(QString::fromLatin1(column.text));
        ASSERT_TRUE(first) << column.text;
        EXPECT_NEAR(first->left, kMargin + column.left, 0.3) << column.text;
        double right = 0;
        for (const PdfText::Word& word : pdf.words())
            if (words.contains(word.text) && std::abs(word.top - first->top) < 0.3)
                right = std::max(right, word.right);
        EXPECT_LE(right, kMargin + column.right + 0.05) << column.text;
    }
}

} // namespace
