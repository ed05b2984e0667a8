/*
 * Drives the grade register screen with clicks and typing against a seeded database and checks the
 * pattern the registers share. It covers the button states in browse, insert and edit, the id
 * taken on New, the refusal of a blank name and of closing while editing, the confirmation before
 * a delete, and the search filter on the data module's shared data set. It also covers how a save
 * that clashes with another workstation's change is shown and settled. The dialogs seam records
 * what was shown and hands out the answers and choices a test queues, and the last test checks
 * that the shift register behaves the same way.
 */
#include "records/UnitCadastroSerie.h"
#include "records/UnitCadastroTurno.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PatternTest : public ScreenFixture {
protected:
    // Three rows, one holding a quote (stored as D'AGUA), so the search's quote doubling is tried;
    // every count of 3 below rests on these rows.
    void seed() override
    {
        execute("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'EJA')");
        execute("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (2, 'MATERNAL I')");
        execute("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (3, 'D''AGUA')");
    }

    // The base SetUp runs first, then the screen is built and shown; the opening test expects that
    // show to leave the shared data set active.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        screen = std::make_unique<TFormCadastroSerie>();
        screen->show();
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Selecting everything first makes the keys replace what the box holds instead of appending to
    // it; an empty text types nothing and leaves the box as it was.
    void type(const QString& text)
    {
        screen->dbnome->setFocus();
        screen->dbnome->selectAll();
        QTest::keyClicks(screen->dbnome, text);
    }

    // Owned by the fixture, so each test starts with a fresh screen and the screen is destroyed at
    // teardown.
    std::unique_ptr<TFormCadastroSerie> screen;
};

TEST_F(PatternTest, OpensInBrowseStateOnTheSharedDataSet)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("CADASTRO DE SERIE"));
    EXPECT_EQ(screen->PnlPadrao->text(), QStringLiteral("CADASTRO DE SERIES"));
    EXPECT_TRUE(dm->cds_serie->isActive());
    // Three grid rows, one for each seeded row, with no search applied.
    EXPECT_EQ(screen->DBGrid1->gridModel()->rowCount(), 3);
    EXPECT_FALSE(screen->dbid->isEnabled());
    for (QPushButton* on : {screen->bntnovo, screen->bnteditar, screen->bntexcluir, screen->bntsair})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QPushButton* off : {screen->bntgravar, screen->bntcancelar})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(screen->dbnome->isEnabled());
}

TEST_F(PatternTest, NewTakesAnIdAndSaveWritesTheRow)
{
    click(screen->bntnovo);
    EXPECT_EQ(dm->cds_serie->state(), db::ClientDataSet::State::Insert);
    // The id is already set in insert state before anything is typed.
    const qint64 id = dm->cds_serie->asInteger(QStringLiteral("SERIE_ID"));
    EXPECT_GT(id, 0);
    EXPECT_TRUE(screen->dbnome->isEnabled());
    EXPECT_TRUE(screen->bntgravar->isEnabled());
    EXPECT_FALSE(screen->bntsair->isEnabled());
    // Typed in lower case; the count below looks for 'EJA NOTURNO', so the name is expected to
    // reach the table upper-cased.
    type(QStringLiteral("eja noturno"));
    click(screen->bntgravar);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(dm->cds_serie->state(), db::ClientDataSet::State::Browse);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE WHERE SERIE = 'EJA NOTURNO'"), 1);
    EXPECT_TRUE(screen->bntnovo->isEnabled());
}

TEST_F(PatternTest, NewThenCancelLeavesNoRowButBurnsTheId)
{
    click(screen->bntnovo);
    const qint64 first = dm->cds_serie->asInteger(QStringLiteral("SERIE_ID"));
    // Cancel drops the new row: the record count stays at the seeded 3 and nothing is left
    // pending.
    click(screen->bntcancelar);
    EXPECT_EQ(dm->cds_serie->recordCount(), 3);
    EXPECT_EQ(dm->cds_serie->changeCount(), 0);
    click(screen->bntnovo);
    // The second New gets a larger id, so the id drawn for the cancelled row is not given back.
    EXPECT_GT(dm->cds_serie->asInteger(QStringLiteral("SERIE_ID")), first);
}

TEST_F(PatternTest, ABlankNameIsRefusedAndNothingWritten)
{
    // Both an empty name and a name of only spaces must be refused. The data set stays in insert
    // state, so Cancel is needed before the next New.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        seams.dialogs->shown.clear();
        click(screen->bntnovo);
        type(name);
        click(screen->bntgravar);
        EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});
        EXPECT_EQ(dm->cds_serie->state(), db::ClientDataSet::State::Insert);
        click(screen->bntcancelar);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE"), 3);
}

TEST_F(PatternTest, DeleteAsksAndReloadsWhateverTheAnswer)
{
    // A pending change left behind is written even when the delete is refused.
    dm->cds_serie->first();
    // Edit and post without saving leaves a pending change in the data set; the delete below is
    // what writes it.
    dm->cds_serie->edit();
    dm->cds_serie->setValue(QStringLiteral("SERIE"), QStringLiteral("EJA I"));
    dm->cds_serie->post();
    click(screen->bntexcluir); // answered No
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].caption, QStringLiteral("Excluir Cadastro"));
    EXPECT_EQ(seams.dialogs->shown[0].text, QStringLiteral("Deseja Excluir o cadastro?"));
    // The earlier edit is now in the table even though the delete was not confirmed, and the data
    // set is reloaded with all 3 rows and positioned on the first (recNo 0).
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE WHERE SERIE = 'EJA I'"), 1);
    EXPECT_EQ(dm->cds_serie->recordCount(), 3);
    EXPECT_EQ(dm->cds_serie->recNo(), 0);

    dm->cds_serie->last();
    // Queues a Yes for the next confirmation, so this delete goes through and leaves 2 rows both
    // in the table and in the data set.
    seams.dialogs->answers.push_back(true);
    click(screen->bntexcluir);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE"), 2);
    EXPECT_EQ(dm->cds_serie->recordCount(), 2);
}

TEST_F(PatternTest, TheScreenRefusesToCloseWhileEditing)
{
    click(screen->bnteditar);
    // While editing, close() is refused with a message and the screen stays visible. Only after
    // Cancel does Exit close it.
    screen->close();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Salve ou cancele as operações antes de sair"});
    click(screen->bntcancelar);
    click(screen->bntsair);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(dm->cds_serie->isActive()) << "opened on show, left open";
}

TEST_F(PatternTest, SearchFiltersTheSharedDataSetUntilTheScreenCloses)
{
    QTest::keyClicks(screen->Editbusca, QStringLiteral("ma"));
    EXPECT_EQ(screen->Editbusca->text(), QStringLiteral("MA"));
    EXPECT_EQ(dm->cds_serie->filter(), QStringLiteral("SERIE like 'MA%'"));
    EXPECT_EQ(screen->DBGrid1->gridModel()->rowCount(), 1);
    // A quote in the search is doubled inside the filter literal, so D'A still matches the one row
    // D'AGUA.
    screen->Editbusca->setText(QStringLiteral("D'A"));
    EXPECT_EQ(dm->cds_serie->filter(), QStringLiteral("SERIE like 'D''A%'"));
    EXPECT_EQ(dm->cds_serie->recordCount(), 1);
    EXPECT_EQ(dm->cds_serie->asString(QStringLiteral("SERIE")), QStringLiteral("D'AGUA"));
    click(screen->bntsair);

    EXPECT_TRUE(screen->Editbusca->text().isEmpty());
    EXPECT_FALSE(dm->cds_serie->filtered()) << "a search never outlives its screen";

    // A second screen on the same data set starts unfiltered with all 3 rows.
    TFormCadastroSerie again;
    again.show();
    EXPECT_EQ(dm->cds_serie->recordCount(), 3);
    QTest::keyClicks(again.Editbusca, QStringLiteral("X"));
    again.Editbusca->clear();
    // Clearing the box leaves the filter SERIE like '%' rather than no filter, which still matches
    // all 3 rows.
    EXPECT_EQ(dm->cds_serie->filter(), QStringLiteral("SERIE like '%'"));
    EXPECT_EQ(dm->cds_serie->recordCount(), 3);
}

TEST_F(PatternTest, ARowAnotherWorkstationChangedIsShownAndSettledByTheClerk)
{
    dm->cds_serie->first();
    click(screen->bnteditar);
    // Changes the stored row behind the data set's back, so the clerk's save below meets a value
    // it did not read.
    execute("UPDATE SERIE SET SERIE = 'EJA II' WHERE SERIE_ID = 1"); // another workstation
    type(QStringLiteral("EJA III"));
    seams.dialogs->choices = {1}; // "Manter pendente"
    click(screen->bntgravar);
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    const auto& shown = seams.dialogs->shown[0];
    EXPECT_EQ(shown.kind, QStringLiteral("choice"));
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Não foi possível salvar")));
    // The message names the field with the clerk's value and the stored value side by side.
    EXPECT_TRUE(shown.text.contains(QStringLiteral("SERIE: o seu \"EJA III\"; gravado \"EJA II\"")))
        << shown.text.toStdString();
    // The choice text ends with its options, separated by "|"; the index queued in choices picks
    // one of them.
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("Recarregar o registro|Manter pendente")));
    EXPECT_FALSE(seams.dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
    // With "keep pending" the clerk's edit stays as one pending change and the table keeps the
    // other workstation's EJA II.
    EXPECT_EQ(dm->cds_serie->changeCount(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE WHERE SERIE = 'EJA II'"), 1);

    // The next save retries it; this time the clerk takes the stored row.
    dm->cds_serie->last();
    click(screen->bnteditar);
    type(QStringLiteral("D'AGUA II"));
    seams.dialogs->shown.clear();
    seams.dialogs->choices = {0}; // "Recarregar o registro"
    // The save sends every pending change, so the first row clashes again. Reloading it takes the
    // stored EJA II, while the edit to the last row stays pending.
    click(screen->bntgravar);
    EXPECT_EQ(dm->cds_serie->changeCount(), 1) << "the other row's change is still to be written";
    dm->cds_serie->first();
    EXPECT_EQ(dm->cds_serie->asString(QStringLiteral("SERIE")), QStringLiteral("EJA II"));

    // With the conflict settled, the next save goes through.
    seams.dialogs->shown.clear();
    click(screen->bnteditar);
    // Saving with nothing newly typed writes the D'AGUA II edit still pending, which leaves no
    // change pending.
    click(screen->bntgravar);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE WHERE SERIE = 'D''AGUA II'"), 1);
    EXPECT_EQ(dm->cds_serie->changeCount(), 0);
}

TEST_F(PatternTest, TheListKeepsEveryRowWhileANewOneIsTyped)
{
    ui::DataGridModel* grid = screen->DBGrid1->gridModel();
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row)
            shown << grid->index(row, 0).data().toString();
        return shown;
    };
    // The grid's names, read row by row from column 0, are taken before, during and after a New.
    const QStringList before = names();
    click(screen->bntnovo);
    QStringList during = names();
    EXPECT_EQ(during.size(), before.size() + 1);
    // Exactly one blank row is added, and once it is removed the rest match the earlier list in
    // order, so the new row displaces none of the posted ones.
    EXPECT_EQ(during.removeAll(QString()), 1) << "the new row, still blank";
    EXPECT_EQ(during, before) << "no posted row hides under the new one";
    // The grid's selected row must be the row its model reports as current.
    EXPECT_EQ(screen->DBGrid1->currentIndex().row(), grid->currentGridRow());
    click(screen->bntcancelar);
    EXPECT_EQ(names(), before);
}

TEST_F(PatternTest, ClosingWithRefusedChangesAsksWhatToDo)
{
    dm->cds_serie->first();
    click(screen->bnteditar);
    // The row being edited is deleted behind the data set's back, so the save is refused and one
    // change stays pending.
    execute("DELETE FROM SERIE WHERE SERIE_ID = 1"); // another workstation
    type(QStringLiteral("EJA III"));
    click(screen->bntgravar);
    ASSERT_EQ(dm->cds_serie->changeCount(), 1);

    const struct {
        int choice;
        bool closes;
        int pendingAfter;
    } cases[] = {
        {2, false, 1},  // "Continuar na tela"
        {-1, false, 1}, // the box closed: stay
        {0, false, 1},  // "Tentar salvar de novo": refused again, stay
        {1, true, 0},   // "Descartar as alterações"
    };
    // Each choice is tried in turn on the same pending change. Keep, closing the box and retry
    // (refused again) all leave the screen open with the change pending; only discard closes it
    // with nothing pending.
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        seams.dialogs->choices = {c.choice};
        click(screen->bntsair);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        EXPECT_EQ(seams.dialogs->shown.first().kind, QStringLiteral("choice")) << c.choice;
        EXPECT_EQ(screen->isVisible(), !c.closes) << c.choice;
        EXPECT_EQ(dm->cds_serie->changeCount(), c.pendingAfter) << c.choice;
    }
    // Two rows: the deleted row stays gone and the discarded edit was never written.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SERIE"), 2);
}

TEST_F(PatternTest, TheShiftRegisterShowsEveryColumn)
{
    TFormCadastroTurno shifts;
    shifts.show();
    EXPECT_EQ(shifts.windowTitle(), QStringLiteral("CADASTRO DE TURNO"));
    // Both columns of the shift table appear in the grid; the header of column 0 is expected to
    // read TUNO_ID as it stands.
    EXPECT_EQ(shifts.DBGrid1->gridModel()->columnCount(), 2);
    EXPECT_EQ(shifts.DBGrid1->gridModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("TUNO_ID"));
    QTest::mouseClick(shifts.bntnovo, Qt::LeftButton);
    shifts.dbnome->setFocus();
    QTest::keyClicks(shifts.dbnome, QStringLiteral("noturno"));
    QTest::mouseClick(shifts.bntgravar, Qt::LeftButton);
    // As in the grade register, the shift name is expected to be stored upper-cased.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TURNO WHERE TURNO = 'NOTURNO'"), 1);
}

} // namespace
