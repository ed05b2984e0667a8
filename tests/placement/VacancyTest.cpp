/*
 * Drives the vacancy registration screen over five seeded VAGAS rows. It checks the filters,
 * totals, row colours, stamping, access check and closing that the screen performs on
 * dm->cdsvagas. The fixture sets nivel_acesso to 3 before building the screen, so tests start with
 * delete allowed unless they lower it. The two total labels track the sums of QTD_VAGAS and
 * Q_MAT_1 over the visible rows, and each filter's expected totals are worked out that way.
 * Dialogs go through seams.dialogs, which records what was shown and answers confirmations from a
 * queue.
 */
#include "common/AccessLevel.h"
#include "data/UserAccounts.h"
#include "placement/UnitCadastroVagas.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class VacancyTest : public ScreenFixture {
protected:
    void seed() override
    {
        // QTD_VAGAS sums to 3+5+2+0+1 = 11 and Q_MAT_1 sums to 20+30+10+15+5 = 80, which are the
        // opening totals. Rows 2 and 3 repeat one school, grade and shift, so a filter on all
        // three must add two rows together.
        for (const char* values :
             {"1, 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', 3, 20", "2, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 5, 30",
              "3, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 2, 10", // the same offer twice
              "4, 'E.M. CORA CORALINA', 'MATERNAL I', 'VESPERTINO', 0, 15",
              "5, 'CMEI ARCO-IRIS', 'EJA', 'DIURNO', 1, 5"})
            database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                                            "VALUES (%1)")
                                 .arg(QString::fromUtf8(values)));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // This is set before the screen is built. DeleteNeedsALevelAboveTwo changes it afterwards,
        // and the delete check reads the new value.
        nivel_acesso = 3;
        screen = std::make_unique<TFormCadastroVagas>();
        screen->show();
    }

    void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

    std::unique_ptr<TFormCadastroVagas> screen;
};

TEST_F(VacancyTest, OpensUnfilteredWithItsTotals)
{
    EXPECT_TRUE(dm->cdsvagas->isActive());
    EXPECT_FALSE(dm->cdsvagas->filtered());
    EXPECT_EQ(screen->lbl_total_vagas->text(), QStringLiteral("11"));
    EXPECT_EQ(screen->lblquantitativo->text(), QStringLiteral("80"));
    EXPECT_EQ(screen->pg->currentWidget(), screen->cadastro);
    EXPECT_EQ(screen->db_nomeescola->count(), 29);
}

TEST_F(VacancyTest, EachFilterButtonBuildsItsText)
{
    // Each case covers one filter button: the combo choices to make, the button to press, and the
    // filter text and two label values expected afterwards.
    const struct {
        std::function<void()> setUp;
        QPushButton* button;
        const char* filter;
        const char* free;
        const char* total;
    } cases[] = {
        {[this] {
             // This matches rows 2 and 3: free 5+2 = 7 and total 30+10 = 40.
             choose(screen->edt_nome_escola, QStringLiteral("E.M. CORA CORALINA"));
             choose(screen->edt_nome_serie, QStringLiteral("EJA"));
             choose(screen->edt_nome_turno, QStringLiteral("NOTURNO"));
         },
         screen->filtrar1, "escola = 'E.M. CORA CORALINA'and serie ='EJA'and turno ='NOTURNO'", "7", "40"},
        {[this] { choose(screen->edt_serie, QStringLiteral("MATERNAL I")); }, screen->filtrar3, "serie = 'MATERNAL I'",
         "3", "35"},
        {[this] {
             // Only row 4 matches, with 0 free places out of 15.
             choose(screen->edt_pesq_nome_escola, QStringLiteral("E.M. CORA CORALINA"));
             choose(screen->db_serie_4, QStringLiteral("MATERNAL I"));
         },
         screen->filtrar4, "escola = 'E.M. CORA CORALINA'and serie ='MATERNAL I'", "0", "15"},
        {[this] { choose(screen->edt_nome_escola_1, QStringLiteral("CMEI GIRASSOL")); }, screen->filtrar5,
         "escola = 'CMEI GIRASSOL'", "3", "20"},
        {[this] { choose(screen->edt_nome_escola_2, QStringLiteral("CMEI GIRASSOL")); }, screen->Button1,
         "escola = 'CMEI GIRASSOL'", "3", "20"},
        {[] {}, screen->filtrar5, "escola = ''", "", ""}, // nothing chosen: no rows, empty totals
    };
    // bntfiltro first drops the previous case's filter, so each case starts from all five rows.
    for (const auto& c : cases) {
        QTest::mouseClick(screen->bntfiltro, Qt::LeftButton);
        c.setUp();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dm->cdsvagas->filter(), QString::fromUtf8(c.filter));
        EXPECT_TRUE(dm->cdsvagas->filtered());
        EXPECT_EQ(screen->lbl_total_vagas->text(), QString::fromUtf8(c.free)) << c.filter;
        EXPECT_EQ(screen->lblquantitativo->text(), QString::fromUtf8(c.total)) << c.filter;
    }
}

TEST_F(VacancyTest, FiltroClearsTheFilterButKeepsTheSort)
{
    choose(screen->edt_nome_escola_2, QStringLiteral("CMEI GIRASSOL"));
    QTest::mouseClick(screen->Button1, Qt::LeftButton);
    screen->radioescola->setChecked(true);
    QTest::mouseClick(screen->btfiltragem, Qt::LeftButton);
    QTest::mouseClick(screen->bntfiltro, Qt::LeftButton);
    EXPECT_FALSE(dm->cdsvagas->filtered());
    EXPECT_EQ(screen->edt_nome_escola_2->currentIndex(), -1);
    EXPECT_EQ(dm->cdsvagas->indexFieldNames(), QStringLiteral("escola"));
    EXPECT_EQ(dm->cdsvagas->recordCount(), 5);
    // With the sort kept, the current row is the first school alphabetically, CMEI ARCO-IRIS.
    EXPECT_EQ(dm->cdsvagas->asString(QStringLiteral("ESCOLA")), QStringLiteral("CMEI ARCO-IRIS"));
    screen->radioserie->setChecked(true);
    QTest::mouseClick(screen->btfiltragem, Qt::LeftButton);
    // Each radio sets its own field name, and the case differs: lower-case escola above,
    // upper-case SERIE for the grade.
    EXPECT_EQ(dm->cdsvagas->indexFieldNames(), QStringLiteral("SERIE"));
}

TEST_F(VacancyTest, RowsAreColouredByShift)
{
    const auto* model = screen->DBGrid1->gridModel();
    const struct {
        const char* shift;
        QColor colour;
    } cases[] = {{"MATUTINO", QColor(0xFF, 0, 0)}, {"NOTURNO", QColor(0, 0x80, 0)}, {"VESPERTINO", QColor(0, 0, 0x80)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(dm->cdsvagas->locate(QStringLiteral("TURNO"), QString::fromUtf8(c.shift)));
        // The current record number is used directly as the grid model's row.
        const QModelIndex cell = model->index(dm->cdsvagas->recNo(), 0);
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), c.colour) << c.shift;
        EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold()) << c.shift;
    }
    ASSERT_TRUE(dm->cdsvagas->locate(QStringLiteral("TURNO"), QStringLiteral("DIURNO")));
    // DIURNO has no colour of its own, so the foreground role is left unset.
    EXPECT_FALSE(model->index(dm->cdsvagas->recNo(), 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(VacancyTest, NewAndAlterStampTheUserDateAndTime)
{
    // A level-3 user is added and the login dataset is opened on that name, and the stamped user
    // is expected to match it.
    db::UserAccounts::addUser(dm->conexao, QStringLiteral("MARIA"), QStringLiteral("Maria"), 3, QStringLiteral("x"));
    dm->CDSlogin->setParam(QStringLiteral("nome"), QStringLiteral("MARIA"));
    dm->CDSlogin->open();
    seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(14, 35, 50));
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(screen->dbdataedit->text(), QStringLiteral("13/12/2026"));
    // Seconds are dropped, so 14:35:50 shows as 14:35, and the date shows as day/month/year.
    EXPECT_EQ(screen->dbhoraedit->text(), QStringLiteral("14:35"));
    EXPECT_TRUE(screen->dbcodigo->isEnabled()) << "the key can be typed over while editing";
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton); // no school chosen
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});
    // textActivated is emitted directly, as a user's pick would emit it, rather than only setting
    // the index.
    screen->db_nomeescola->textActivated(QStringLiteral("CMEI GIRASSOL"));
    screen->db_vagas->setFocus();
    QTest::keyClicks(screen->db_vagas, QStringLiteral("4"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_TRUE(seams.dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
    // This is the 11 seeded places plus the 4 just saved.
    EXPECT_EQ(screen->lbl_total_vagas->text(), QStringLiteral("15"));
    EXPECT_EQ(database.text(QStringLiteral("SELECT USUARIO FROM VAGAS WHERE QTD_VAGAS = 4")), QStringLiteral("MARIA"));
}

TEST_F(VacancyTest, DeleteNeedsALevelAboveTwo)
{
    nivel_acesso = 2;
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    // At level 2 the only dialog is the refusal, and no row is deleted.
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].caption, QStringLiteral("Sem Permissão"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VAGAS")), 5);
    nivel_acesso = 3;
    // This queued answer confirms the deletion prompt shown at level 3.
    seams.dialogs->answers.push_back(true);
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->shown.back().caption, QStringLiteral("Excluir Cadastro"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VAGAS")), 4);
}

TEST_F(VacancyTest, TheCloseBoxIsLockedAndClosingClosesTheDataSet)
{
    screen->close();
    EXPECT_TRUE(screen->isVisible());
    // Only bntsair hides the screen, and it also closes cdsvagas.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(dm->cdsvagas->isActive());
}

} // namespace
