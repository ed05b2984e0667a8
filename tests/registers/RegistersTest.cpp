/*
 * Tests the registers that depart from the grade screen's pattern: schools, classes, the chair and
 * the school calendar. Each test builds its own screen and checks only what differs: when the data
 * set opens, whether it is left open or filtered after the screen closes, a close box that is
 * locked, Enter moving focus, an id sequence drawn from on New, and a calendar that edits a single
 * row.
 */
#include "admin/UnitCadastroCronogramaEscolar.h"
#include "admin/UnitCadastroPresidente.h"
#include "records/UnitCadastroEscola.h"
#include "records/UnitCadastroTurmas.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The registers that follow the pattern with differences of their own; only the
// differences are tried here.
class RegistersTest : public ScreenFixture {
protected:
    // Three schools, two of them starting with "E.M.", plus two classes and two chairs; the counts
    // asserted below come from these rows.
    void seed() override
    {
        for (const char* sql : {"INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. CORA CORALINA')",
                                "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI GIRASSOL')",
                                "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (3, 'E.M. VILA NOVA')",
                                "INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'TURMA 1A')",
                                "INSERT INTO TURMAS (ID, TURMA) VALUES (2, 'TURMA 2B')",
                                "INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE) VALUES (1, 'ANA')",
                                "INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE) VALUES (2, 'BEATRIZ')"})
            execute(sql);
    }
};

TEST_F(RegistersTest, SchoolsCountAtShowNameTheSearchAndLeaveNoSearchBehind)
{
    TFormCadastroEscola schools;
    schools.show();
    EXPECT_EQ(schools.windowTitle(), QStringLiteral("CADASTRO DE ESCOLAS"));
    EXPECT_EQ(schools.lblescolaqtd->text(), QStringLiteral("3"));
    EXPECT_TRUE(schools.pnlnomeescola->text().isEmpty());
    // The lower-case "e.m." matches the two "E.M." schools, so the search is not case-sensitive.
    // The school name panel, empty before the search, shows the first match.
    QTest::keyClicks(schools.Editbusca, QStringLiteral("e.m."));
    EXPECT_EQ(dm->cds_escola->recordCount(), 2);
    EXPECT_EQ(schools.pnlnomeescola->text(), QStringLiteral("E.M. CORA CORALINA")) << "first match in name order";
    EXPECT_EQ(schools.lblescolaqtd->text(), QStringLiteral("3")) << "the count is taken at show time only";
    QTest::mouseClick(schools.bntsair, Qt::LeftButton);
    EXPECT_FALSE(schools.isVisible());
    // Unlike the grade register, Exit here leaves the school data set closed as well as
    // unfiltered.
    EXPECT_FALSE(dm->cds_escola->isActive());
    EXPECT_FALSE(dm->cds_escola->filtered());
    EXPECT_TRUE(schools.Editbusca->text().isEmpty());
}

TEST_F(RegistersTest, ClassesIgnoreTheCloseBoxAndSearchByName)
{
    TFormCadastroTurmas classes;
    // The class data set is already active before show, because constructing the screen opens it.
    EXPECT_TRUE(dm->cds_turmas->isActive()) << "opened when the screen is created";
    classes.show();
    classes.close();
    EXPECT_TRUE(classes.isVisible());
    // Only TURMA 2B matches "turma 2", leaving 1 record.
    QTest::keyClicks(classes.Editbusca, QStringLiteral("turma 2"));
    EXPECT_EQ(dm->cds_turmas->recordCount(), 1);
    QTest::mouseClick(classes.bntnovo, Qt::LeftButton);
    // As in the grade register, Exit is disabled while a new row is open, so Cancel must come
    // first.
    EXPECT_FALSE(classes.bntsair->isEnabled());
    QTest::mouseClick(classes.bntcancelar, Qt::LeftButton);
    QTest::mouseClick(classes.bntsair, Qt::LeftButton);
    EXPECT_FALSE(classes.isVisible());
    EXPECT_TRUE(dm->cds_turmas->isActive()) << "left open for class enrolment";
}

TEST_F(RegistersTest, TheChairLeavesEveryNamedChairVisibleWhenItCloses)
{
    {
        TFormCadastroPresidente chair;
        chair.show();
        QTest::keyClicks(chair.Editbusca, QStringLiteral("BEA"));
        EXPECT_EQ(dm->cdspresidente->recordCount(), 1);
        chair.close();
        EXPECT_TRUE(chair.isVisible()) << "the close box is locked";
        QTest::mouseClick(chair.bntnovo, Qt::LeftButton);
        const qint64 id = dm->cdspresidente->asInteger(QStringLiteral("CODIGO_PRESIDENTE"));
        // The next value drawn from the sequence is one past the id New took, so New drew its id
        // from that sequence.
        EXPECT_EQ(dm->generateId(QStringLiteral("SP_GEN_PRESIDENTE_ID")), id + 1) << "one sequence with assets";
        QTest::mouseClick(chair.bntcancelar, Qt::LeftButton);
        QTest::mouseClick(chair.bntsair, Qt::LeftButton);
        EXPECT_FALSE(chair.isVisible());
    }
    // Checked after the inner block has destroyed the screen: the "BEA" filter is gone, and
    // reopening shows both chairs with ANA first.
    EXPECT_FALSE(dm->cdspresidente->filtered());
    dm->cdspresidente->open();
    EXPECT_EQ(dm->cdspresidente->recordCount(), 2);
    EXPECT_EQ(dm->cdspresidente->asString(QStringLiteral("NOME_PRESIDENTE")), QStringLiteral("ANA"))
        << "the documents print the first chair";
}

TEST_F(RegistersTest, TheChairMovesOnWithEnter)
{
    TFormCadastroPresidente chair;
    chair.show();
    chair.activateWindow();
    // Focus checks need an active window, so the test waits for activation before clicking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chair));
    QTest::mouseClick(chair.bntnovo, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), chair.dbnome);
    // Return in the name box moves focus on to the city box instead of being typed into the name.
    QTest::keyClick(chair.dbnome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), chair.db_cidade);
    QTest::mouseClick(chair.bntcancelar, Qt::LeftButton);
}

TEST_F(RegistersTest, TheCalendarEditsItsOneRow)
{
    TFormCadastroCronogramaEscolar calendar;
    calendar.show();
    calendar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    EXPECT_EQ(calendar.bntgravar->text(), QStringLiteral("Gravar"));
    // The calendar has no New button, and its date boxes stay disabled until Edit.
    EXPECT_FALSE(calendar.bntnovo->isVisible());
    EXPECT_FALSE(calendar.db_data_i_ed_i->isEnabled());
    QTest::mouseClick(calendar.bnteditar, Qt::LeftButton);
    calendar.db_data_i_ed_i->setFocus();
    // Dates are typed as day, month and year digits: "01022027" gives month 2 at the start, and
    // "15012027" gives day 15 at the end.
    QTest::keyClicks(calendar.db_data_i_ed_i, QStringLiteral("01022027"));
    calendar.db_data_f_ed_i->setFocus();
    QTest::keyClicks(calendar.db_data_f_ed_i, QStringLiteral("15012027")); // before the start: accepted
    QTest::mouseClick(calendar.bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(scalar("SELECT EXTRACT(MONTH FROM DATA_I_E_I) FROM CAD_ESCOLAR_CRON WHERE ID = 1"), 2);
    EXPECT_EQ(scalar("SELECT EXTRACT(DAY FROM DATA_F_E_I) FROM CAD_ESCOLAR_CRON WHERE ID = 1"), 15);
    // The save updates the one existing row, which has ID 1, instead of adding a new row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CAD_ESCOLAR_CRON"), 1);
}

TEST_F(RegistersTest, AnEmptyCalendarTableGetsItsRowOnTheFirstEdit)
{
    // With the table emptied, Edit followed by Save must create the single row with ID 1, leaving
    // its untouched dates null.
    execute("DELETE FROM CAD_ESCOLAR_CRON");
    TFormCadastroCronogramaEscolar calendar;
    calendar.show();
    QTest::mouseClick(calendar.bnteditar, Qt::LeftButton);
    QTest::mouseClick(calendar.bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(scalar("SELECT ID FROM CAD_ESCOLAR_CRON"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CAD_ESCOLAR_CRON WHERE DATA_I_E_I IS NULL"), 1) << "empty dates accepted";
}

} // namespace
