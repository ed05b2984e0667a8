// The class list of class enrolment, printed from the class groups and their lines and
// read back from its PDF.
#include "documents/UnitRelEnturmacao.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Where the bands start on the paper, in millimetres.
constexpr double kMargin = 10;
constexpr double kTitles = kMargin + 58;
constexpr double kRows = kTitles + 6;

class ClassListTest : public ScreenFixture {
protected:
    void seed() override
    {
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'CMEI SOL')");
        execute("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'E.M. LUZ')");
        execute("INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'TURMA 1A')");
        execute("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'MATERNAL II')");
        execute("INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (1, 'MATUTINO')");
        execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (11, 'ALICE MARTINS', "
                "'2021-03-15')");
        execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (12, 'BRUNO DIAS', "
                "'2020-08-02')");
        execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (13, 'CARLA REIS', "
                "'2019-01-30')");
        // Group 1 with two students and a line whose registration was deleted, group 2
        // without lines, group 3 at another school with one student.
        execute("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_SERIE, ID_TURNO) VALUES (1, 1, 1, 1, 1)");
        execute("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_SERIE, ID_TURNO) VALUES (2, 1, 1, 1, 1)");
        execute("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_SERIE, ID_TURNO) VALUES (3, 1, 2, 1, 1)");
        for (const char* line : {"1, 11", "1, 12", "1, 99", "3, 13"})
            execute(QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (%1)").arg(line));
    }

    PdfText render()
    {
        const TRelEnturmacao list;
        const QString path = folder.filePath(QStringLiteral("turma.pdf"));
        EXPECT_TRUE(list.writePdf(path));
        return PdfText(path);
    }

    void chooseGroup(int id) { ASSERT_TRUE(dm->cdscabeca->locate(QStringLiteral("ID"), qint64(id))); }

    // The rows printed under the column titles of page 1, or under the page header of a
    // later page, top to bottom, each its words left to right.
    static QList<QStringList> rows(const PdfText& pdf, int page)
    {
        std::map<long, QStringList> byTop;
        const double first = page == 1 ? kRows : kTitles;
        for (const PdfText::Word& word : pdf.words())
            if (word.page == page && word.top > first - 0.5)
                byTop[std::lround(word.top * 10)] << word.text;
        QList<QStringList> found;
        for (const auto& [top, words] : byTop)
            found << words;
        return found;
    }

    QTemporaryDir folder;
};

TEST_F(ClassListTest, EveryTextInItsPlace)
{
    chooseGroup(1);
    const TRelEnturmacao list;
    EXPECT_EQ(list.QuickRep1.title, QStringLiteral("ENTURMACAO"));
    EXPECT_EQ(list.QuickRep1.page.orientation, QPageLayout::Portrait);
    const PdfText pdf = render();
    EXPECT_EQ(pdf.pages(), 1);
    const struct {
        const char* text;
        double left;
        double top; // on the paper
    } placed[] = {
        {"ENTURMAÇÃO", 71, kMargin + 32},
        {"ESCOLA:", 2, kMargin + 44},
        {"CMEI SOL", 19, kMargin + 44},
        {"TURMA:", 106, kMargin + 44},
        {"TURMA 1A", 121, kMargin + 44},
        {"SERIE:", 2, kMargin + 51},
        {"MATERNAL II", 19, kMargin + 51},
        {"TURNO:", 106, kMargin + 51},
        {"MATUTINO", 121, kMargin + 51},
        {"Nome", 13, kTitles},
        {"DN", 131, kTitles},
        {"ALICE MARTINS", 13, kRows},
        {"15/03/2021", 131, kRows},
        {"BRUNO DIAS", 13, kRows + 6},
        {"02/08/2020", 131, kRows + 6},
    };
    // The titles and the rows stand in the middle of their 6 mm lines.
    auto inARow = [](double top) { return top >= kTitles; };
    for (const auto& p : placed) {
        const auto word = pdf.find(QString::fromUtf8(p.text));
        ASSERT_TRUE(word) << p.text;
        EXPECT_NEAR(word->left, kMargin + p.left, 0.5) << p.text;
        if (inARow(p.top))
            EXPECT_NEAR((word->top + word->bottom) / 2, p.top + 3, 0.4) << p.text;
        else
            EXPECT_NEAR(word->top, p.top, 0.5) << p.text;
    }
    // The number and its title are centred in their column, a millimetre off the frame.
    const struct {
        const char* text;
        double top;
    } centred[] = {{"Nº", kTitles}, {"11", kRows}, {"12", kRows + 6}};
    for (const auto& c : centred) {
        const auto word = pdf.find(QString::fromUtf8(c.text));
        ASSERT_TRUE(word) << c.text;
        EXPECT_NEAR((word->left + word->right) / 2, kMargin + 6, 0.3) << c.text;
        EXPECT_NEAR((word->top + word->bottom) / 2, c.top + 3, 0.4) << c.text;
    }
    EXPECT_FALSE(pdf.find(QStringLiteral("1"))) << "no page number";
}

// The list holds the lines of the group that is current, whatever group that is.
TEST_F(ClassListTest, RowsAreTheLinesOfTheCurrentGroup)
{
    const struct {
        int group;
        const char* school;
        QList<QStringList> rows;
    } cases[] = {
        // A line whose registration is gone keeps its number, without name or date.
        {1, "CMEI SOL", {{"11", "ALICE", "MARTINS", "15/03/2021"}, {"12", "BRUNO", "DIAS", "02/08/2020"}, {"99"}}},
        {2, "CMEI SOL", {}},
        {3, "E.M. LUZ", {{"13", "CARLA", "REIS", "30/01/2019"}}},
    };
    for (const auto& c : cases) {
        chooseGroup(c.group);
        const PdfText pdf = render();
        EXPECT_EQ(pdf.pages(), 1) << c.group;
        EXPECT_TRUE(pdf.find(QString::fromUtf8(c.school))) << c.group;
        for (const char* title : {"Nº", "Nome", "DN"})
            EXPECT_TRUE(pdf.find(QString::fromUtf8(title))) << c.group << ": " << title;
        EXPECT_EQ(rows(pdf, 1), c.rows) << c.group;
    }
}

TEST_F(ClassListTest, LaterPagesHaveTheHeaderButNoColumnTitles)
{
    for (int code = 100; code < 140; ++code) {
        execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (%1, 'ALUNO %1')").arg(code));
        execute(QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (2, %1)").arg(code));
    }
    dm->cds_cad_escolar_anual->refresh();
    dm->cdscabeca->refresh();
    chooseGroup(2);
    const PdfText pdf = render();
    // 40 lines: 33 under the titles of page 1, the rest on page 2.
    ASSERT_EQ(pdf.pages(), 2);
    for (int page : {1, 2}) {
        EXPECT_EQ(pdf.count(QStringLiteral("ENTURMAÇÃO"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("TURMA: TURMA 1A"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("Nome"), page), page == 1 ? 1 : 0) << page;
        EXPECT_FALSE(pdf.find(QString::number(page), page)) << "no page number";
    }
    const QList<QStringList> second = rows(pdf, 2);
    ASSERT_EQ(rows(pdf, 1).size() + second.size(), 40);
    EXPECT_EQ(rows(pdf, 1).size(), 33);
    EXPECT_EQ(second.first(), (QStringList{"133", "ALUNO", "133"}));
    const auto next = pdf.find(QStringLiteral("ALUNO 133"));
    ASSERT_TRUE(next);
    EXPECT_NEAR((next->top + next->bottom) / 2, kTitles + 3, 0.4) << "right under the page header";
}

// Long names print whole: the heading's values take the room up to the next label, and
// a value that still does not fit shrinks and wraps inside its box.
TEST_F(ClassListTest, LongNamesPrintWholeInsideTheirBoxes)
{
    const QString school = QStringLiteral("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEICAO");
    const QString group = QStringLiteral("TURMA INTEGRAL DA TARDE B");
    const QString grade = QStringLiteral("1 ANO DO ENSINO FUNDAMENTAL");
    const QString shift = QStringLiteral("INTEGRAL MANHA E TARDE");
    const QString student = QStringLiteral("ANASTACIA BERENICE CORDELIA DOROTEIA EUFROSINA FILOMENA GENOVEVA");
    execute(QStringLiteral("UPDATE ESCOLA SET ESCOLA = '%1' WHERE ID_ESCOLA = 1").arg(school));
    execute(QStringLiteral("UPDATE TURMAS SET TURMA = '%1'").arg(group));
    execute(QStringLiteral("UPDATE SERIE SET SERIE = '%1'").arg(grade));
    execute(QStringLiteral("UPDATE TURNO SET TURNO = '%1'").arg(shift));
    execute(QStringLiteral("UPDATE CAD_ESCOLAR_ANUAL SET NOME_ALUNO = '%1' WHERE CODIGO = 11").arg(student));
    for (db::ClientDataSet* chain :
         {dm->cds_escola, dm->cds_turmas, dm->cds_serie, dm->cds_turno, dm->cds_cad_escolar_anual})
        chain->refresh();
    chooseGroup(1);
    const PdfText pdf = render();
    const struct {
        const QString& text;
        QRectF box; // on the paper
    } boxes[] = {
        {school, {kMargin + 19, kMargin + 44, 86, 7}}, {group, {kMargin + 121, kMargin + 44, 68, 7}},
        {grade, {kMargin + 19, kMargin + 51, 86, 7}},  {shift, {kMargin + 121, kMargin + 51, 68, 7}},
        {student, {kMargin + 13, kRows, 53, 6}},
    };
    for (const auto& box : boxes) {
        QStringList printed;
        for (const PdfText::Word& word : pdf.words()) {
            const QRectF place(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
            if (box.box.contains(place.center()))
                printed << word.text;
            else
                continue;
            EXPECT_TRUE(box.box.adjusted(-0.05, -0.05, 0.05, 0.05).contains(place)) << qPrintable(word.text);
        }
        EXPECT_EQ(printed.join(u' '), box.text);
    }
}

} // namespace
