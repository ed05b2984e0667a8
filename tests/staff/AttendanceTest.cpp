/*
 * Tests the attendance entry screen, which shows the month sheets on its tbcadastro page and a
 * chosen sheet's rows on tbfrequencia, backed by dm->cds_rh_freq_cabeca and dm->cds_rh_freq_corpo.
 * SetUp opens the screen on the months page. chooseMonth moves the months dataset's cursor and
 * presses BitBtn6, and choosePerson picks a staff member the way a click would. The dialog seam
 * records every message, and its numbers and answers lists supply replies to the year prompt and
 * to confirmations. The tests cover the days-worked proposal, required fields, looked-up staff
 * data, the search boxes, closing a month into RH_FREQ and a close made on a second connection.
 */
#include "staff/UnitRHFreqCadastro.h"
#include "tests/staff/AttendanceFixture.h"

#include "common/AccessLevel.h"
#include "data/AttendanceMonths.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DataActions.h"

#include "data/dataset/Filter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class AttendanceTest : public AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        open();
    }

    void open()
    {
        screen = std::make_unique<TFormRHFreqCadastro>();
        screen->show();
        screen->activateWindow();
        // Waits for the window to become active, not just exposed, because the tests judge focus:
        // entering dbdiastrab, and the focused widget after a refusal.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // The month sheet of this month's name, with its rows shown.
    void chooseMonth(const char* month)
    {
        db::ClientDataSet* months = dm->cds_rh_freq_cabeca;
        // BitBtn6 opens whichever sheet the cursor rests on, so the loop stops on the match. A
        // month with no sheet leaves the cursor at the end.
        for (months->first(); !months->eof(); months->next())
            if (months->displayText(QStringLiteral("MES")) == QLatin1String(month))
                break;
        QTest::mouseClick(screen->BitBtn6, Qt::LeftButton);
        ASSERT_EQ(screen->pg->currentWidget(), screen->tbfrequencia);
    }

    void choosePerson(const QString& name)
    {
        // As a clerk's choice from the open list.
        auto* person = control<ui::DBLookupComboBox>("dbfunc");
        const int index = person->findText(name);
        ASSERT_GE(index, 0) << qPrintable(name);
        person->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices. The
        // signal is raised by hand so that the screen's handler for a clerk's pick runs.
        emit person->activated(index);
    }

    // The names come from the rows dataset's NOME_FUNCIONARIO, a looked-up value, in the order the
    // dataset holds them.
    QStringList people() const { return listed(dm->cds_rh_freq_corpo, "NOME_FUNCIONARIO"); }

    std::unique_ptr<TFormRHFreqCadastro> screen;
};

TEST_F(AttendanceTest, DaysWorkedAreProposedOnEnteringTheirBox)
{
    EXPECT_EQ(screen->pg->currentWidget(), screen->tbcadastro);
    // The fixture gives FEVEREIRO no rows, so every row counted below is one that this test saved.
    chooseMonth("FEVEREIRO");
    EXPECT_TRUE(people().isEmpty());
    // The proposal is 30 minus the four counts, with an empty box counting as 0. For example, 30 -
    // 2 - 1 - 0 - 5 = 22, and 30 - 20 - 15 = -5, which is proposed but refused at the save. When a
    // sum would leave the int range, or a count exceeds 31, the box stays empty. The save then
    // names a field, FALTAS in the case where two counts are too large.
    const struct {
        const char* faltas;
        const char* atestado;
        const char* licenca;
        const char* ferias;
        const char* proposed; // what D. TRAB. shows on entering it
        const char* refusal;  // what the save says, or nothing when it stores the row
    } cases[] = {
        {"2", "1", "", "5", "22", nullptr}, // an empty count is 0
        {"", "", "", "", "30", nullptr},
        {"20", "", "", "15", "-5", "D. TRAB.: -5 dias não cabem num mês; informe de 0 a 31."},
        // Counts that cannot be a month's make no proposal and are named at the save.
        {"2147483647", "2147483647", "", "5", "", "FALTAS: 2147483647 dias não cabem num mês; informe de 0 a 31."},
        {"1", "", "32", "", "", "LIC. GEST.: 32 dias não cabem num mês; informe de 0 a 31."},
    };
    int saved = 0;
    for (const auto& c : cases) {
        // Cleared each round so that the refusal check sees only this case's messages.
        seams.dialogs->shown.clear();
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        choosePerson(QStringLiteral("ZELIA COSTA"));
        retype(control<ui::DBEdit>("dbfalta"), QString::fromLatin1(c.faltas));
        retype(control<ui::DBEdit>("dbatestado"), QString::fromLatin1(c.atestado));
        retype(control<ui::DBEdit>("dblic"), QString::fromLatin1(c.licenca));
        retype(control<ui::DBEdit>("dbferias"), QString::fromLatin1(c.ferias));
        // Entering the box with Tab focus is what fills in the proposal.
        control<ui::DBEdit>("dbdiastrab")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(control<ui::DBEdit>("dbdiastrab")->text(), QString::fromLatin1(c.proposed)) << c.faltas;
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        if (c.refusal) {
            EXPECT_EQ(seams.dialogs->texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(dm->cds_rh_freq_corpo->isEditing()) << "the row stays for the clerk to mend";
            QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
            // FEVEREIRO's sheet is ID 2. After Cancelar, its row count must still equal the number
            // of rows saved so far.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = 2"), saved) << c.faltas;
            continue;
        }
        ++saved;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = 2"), saved) << "written with the sheet's id";
        // Firebird's LIST over the rows whose DIAS_TRABALHADO equals the proposal returns that
        // figure only if the saved row kept it.
        EXPECT_EQ(database.text(QStringLiteral("SELECT LIST(DIAS_TRABALHADO) FROM RH_FREQ_CORPO WHERE ID = 2 AND "
                                               "DIAS_TRABALHADO = %1")
                                    .arg(QString::fromLatin1(c.proposed))),
                  QString::fromLatin1(c.proposed));
    }

    // A figure typed over the proposal is replaced the next time the box is entered.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Leaving for dbhoraaula stores 12 in the row. Entering dbdiastrab again recomputes the figure
    // from the counts and writes over it.
    retype(control<ui::DBEdit>("dbdiastrab"), QStringLiteral("12"));
    control<ui::DBEdit>("dbhoraaula")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dm->cds_rh_freq_corpo->asInteger("DIAS_TRABALHADO"), 12);
    control<ui::DBEdit>("dbdiastrab")->setFocus(Qt::TabFocusReason);
    EXPECT_NE(control<ui::DBEdit>("dbdiastrab")->text(), QStringLiteral("12"));
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
}

TEST_F(AttendanceTest, ARowNeedsAStaffMemberAndTheScreenAClosedRow)
{
    // Novo with only FALTAS typed leaves the staff member empty.
    chooseMonth("JANEIRO");
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    retype(control<ui::DBEdit>("dbfalta"), QStringLiteral("1"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});
    EXPECT_EQ(QApplication::focusWidget(), control<ui::DBLookupComboBox>("dbfunc"))
        << qPrintable(QApplication::focusWidget()->objectName());
    // Still only the fixture's two January rows; nothing was added.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO"), 2);

    // The months page's "Sair" does not leave a row half typed behind.
    seams.dialogs->shown.clear();
    // The months page is shown by hand while the new row is still being edited, so that page's
    // Sair meets an open row.
    screen->pg->setCurrentWidget(screen->tbcadastro);
    QTest::mouseClick(screen->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Salve ou cancele as operações antes de sair"});
    EXPECT_TRUE(screen->isVisible());
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    // The rows page's "Sair" leads back to the months; theirs closes the screen.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_EQ(screen->pg->currentWidget(), screen->tbcadastro);
    EXPECT_TRUE(screen->isVisible());
    QTest::mouseClick(screen->BitBtn7, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(AttendanceTest, LookedUpValuesFollowThePersonAndTheSharedStaffFilter)
{
    chooseMonth("JANEIRO");
    db::ClientDataSet* rows = dm->cds_rh_freq_corpo;
    // This is MARIA's row. Her staff number, job and admission date are looked up from
    // FUNCIONARIO; the date is seeded as 2010-02-01 and shown as 01/02/2010.
    ASSERT_TRUE(rows->locate(QStringLiteral("ID_FUNCIONARIO"), qint64(1)));
    EXPECT_EQ(rows->displayText(QStringLiteral("MATRICULA")), QStringLiteral("100"));
    EXPECT_EQ(control<ui::DBEdit>("dbmatricula")->text(), QStringLiteral("100"));
    EXPECT_EQ(control<ui::DBEdit>("dbcargo")->text(), QStringLiteral("PROFESSOR(A)"));
    EXPECT_EQ(control<ui::DBEdit>("dbdataadm")->text(), QStringLiteral("01/02/2010"));
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Choosing another person while editing refreshes the looked-up boxes at once, before any
    // save.
    choosePerson(QStringLiteral("MARCOS LIMA"));
    EXPECT_EQ(control<ui::DBEdit>("dbmatricula")->text(), QStringLiteral("200"));
    EXPECT_EQ(control<ui::DBEdit>("dbcargo")->text(), QStringLiteral("VIGIA"));
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);

    // A name filter left on the staff list narrows the list of names to choose from, but
    // the sheet's rows keep showing and saving their people.
    const QStringList everyone = people();
    // ui::setFilter on dm->cds_funcionario keeps only the names that start with Z.
    ui::setFilter(dm->cds_funcionario, db::Filter::startsWith(QStringLiteral("NOME"), QStringLiteral("Z")));
    // The names on the sheet's rows do not pass through that filter.
    EXPECT_EQ(people(), everyone);
    ASSERT_TRUE(rows->locate(QStringLiteral("ID_FUNCIONARIO"), qint64(1)));
    EXPECT_EQ(control<ui::DBEdit>("dbmatricula")->text(), QStringLiteral("100"));
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    auto* person = control<ui::DBLookupComboBox>("dbfunc");
    // The pick list does pass through it: MARIA is missing from it, yet her row still saves below
    // and keeps ID_FUNCIONARIO 1.
    EXPECT_EQ(person->findText(QStringLiteral("MARIA SOUZA")), -1);
    retype(control<ui::DBEdit>("dbfalta"), QStringLiteral("4"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(scalar("SELECT FALTAS FROM RH_FREQ_CORPO WHERE ID_FUNCIONARIO = 1"), 4);
}

TEST_F(AttendanceTest, EachSearchBoxFiltersTheSheetAndEmptiesTheOthers)
{
    chooseMonth("JANEIRO");
    auto* total = control<QLabel>("lbl_total");
    // lbl_total counts the rows shown: the fixture's two January rows.
    EXPECT_EQ(total->text(), QStringLiteral("2"));
    QLineEdit* school = screen->Editbusca;
    QLineEdit* person = screen->edtbuscafunc;
    QLineEdit* notes = screen->edt_obs;
    // 'cmei' matches the workplace CMEI GIRASSOL, which is MARCOS's row. 'ma' matches both names,
    // kept in the sheet's order. An empty notes box shows every row again.
    const struct {
        QLineEdit* box;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {school, "cmei", {"MARCOS LIMA"}},           {person, "ma", {"MARIA SOUZA", "MARCOS LIMA"}},
        {person, "mari", {"MARIA SOUZA"}},           {notes, "maio", {"MARIA SOUZA"}}, // words anywhere, any case
        {notes, "", {"MARIA SOUZA", "MARCOS LIMA"}},
    };
    for (const auto& c : cases) {
        // Clearing with select-all and Delete, then typing key by key, goes through the same edit
        // events as a clerk's typing, and those events are what empty the other boxes.
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Delete);
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(people(), c.expected) << c.typed;
        EXPECT_EQ(total->text(), QString::number(c.expected.size())) << c.typed;
        // Typing into one box clears the other two, so only one search applies at a time.
        for (QLineEdit* other : {school, person, notes})
            if (other != c.box) {
                EXPECT_TRUE(other->text().isEmpty()) << c.typed;
            }
    }
    // No search raises a message.
    EXPECT_TRUE(seams.dialogs->texts().isEmpty()) << seams.dialogs->texts().join(u'|').toStdString();
}

TEST_F(AttendanceTest, ClosingAMonthMovesItsRowsIntoTheHistory)
{
    // The cursor must rest on January's sheet before btnfecharmes is pressed.
    ASSERT_TRUE(dm->cds_rh_freq_cabeca->locate(QStringLiteral("MES"), QStringLiteral("JANEIRO")));
    // History rows carry the month and year as text in MES. The sheet's rows are those with the
    // sheet's ID, 1.
    const auto history = [this] { return scalar("SELECT COUNT(*) FROM RH_FREQ WHERE MES = 'JANEIRO/2026'"); };
    const auto sheet = [this] { return scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = 1"); };

    // Level 5 is refused under the 'Sem Permissão' caption; level 6 gets past the check.
    nivel_acesso = 5;
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
    ASSERT_FALSE(seams.dialogs->shown.isEmpty());
    EXPECT_EQ(seams.dialogs->shown.first().caption, QStringLiteral("Sem Permissão"));

    nivel_acesso = 6;
    // A row left in edit blocks the close until it is saved or cancelled.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Salve ou cancele as alterações da folha antes de fechar o mês."});
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);

    // The seam's numbers list is empty here, which leaves the year prompt without an answer.
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton); // no year given: nothing happens
    EXPECT_EQ(sheet(), 2);
    EXPECT_EQ(history(), 0);

    // Asked first, naming the month and the rows; "Não" changes nothing.
    seams.dialogs->shown.clear();
    // numbers feeds the year prompt and answers feeds the confirmation.
    seams.dialogs->numbers = {2026};
    seams.dialogs->answers = {false};
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(),
              QStringLiteral("Fechar JANEIRO/2026 e esvaziar a folha? 2 linhas irão para o histórico"));
    EXPECT_EQ(sheet(), 2);

    seams.dialogs->shown.clear();
    seams.dialogs->numbers = {2026};
    seams.dialogs->answers = {true};
    // Once confirmed, both rows go to RH_FREQ as JANEIRO/2026, and the sheet is emptied both in
    // the database and on screen.
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
    EXPECT_EQ(history(), 2);
    EXPECT_EQ(sheet(), 0);
    EXPECT_TRUE(people().isEmpty()) << "the sheet is read again";
    // History keeps each staff member's name as text in FUNCIONARIO; the names are sorted here so
    // the comparison is stable.
    EXPECT_EQ(database.text(QStringLiteral("SELECT LIST(FUNCIONARIO, '|') FROM (SELECT FUNCIONARIO FROM RH_FREQ "
                                           "ORDER BY FUNCIONARIO)")),
              QStringLiteral("MARCOS LIMA|MARIA SOUZA"));
    EXPECT_TRUE(seams.dialogs->texts().last().startsWith(QStringLiteral("JANEIRO/2026 fechado: 2 linha(s)")));

    // The emptied sheet has nothing to close, and says so without asking.
    for (const int year : {2026, 2027}) {
        seams.dialogs->shown.clear();
        seams.dialogs->numbers = {year};
        QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
        EXPECT_EQ(seams.dialogs->texts().filter(u"JANEIRO/"_s),
                  QStringList{u"JANEIRO/%1: a folha não tem linhas; nada foi fechado."_s.arg(year)});
        EXPECT_TRUE(seams.dialogs->texts().filter(u"esvaziar"_s).isEmpty()) << "nothing to ask";
    }
    EXPECT_EQ(history(), 2);

    // A month already in the history is refused.
    execute("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO) VALUES (1, 1, 3)");
    seams.dialogs->shown.clear();
    seams.dialogs->numbers = {2026};
    seams.dialogs->answers = {true};
    QTest::mouseClick(screen->btnfecharmes, Qt::LeftButton);
    EXPECT_TRUE(seams.dialogs->texts().last().contains(QStringLiteral("já foi fechado")));
    EXPECT_EQ(history(), 2);
}

// Another workstation closes January while this one shows it.
TEST_F(AttendanceTest, AMonthClosedElsewhereIsReadAgainAndTakesNoStaleRow)
{
    const QString closedElsewhere = QStringLiteral("O mês foi fechado em outra estação: as linhas de JANEIRO foram "
                                                   "para o histórico depois que esta folha foi lida.");
    // A second connection stands for another workstation. attendance::closeMonth closes sheet 1
    // for the given year directly, and an empty refusal means the close went through.
    auto station = database.connect();
    const auto closeElsewhere = [&](int year) {
        ASSERT_TRUE(attendance::closeMonth(*station, 1, year).refusal.isEmpty());
    };

    // A row typed, the month closed meanwhile, then Salvar: refused, and the sheet read again.
    chooseMonth("JANEIRO");
    ASSERT_EQ(people().size(), 2);
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    choosePerson(QStringLiteral("ZELIA COSTA"));
    // The month is closed while ZELIA's new row is still unsaved.
    closeElsewhere(2026);
    seams.dialogs->shown.clear();
    // The save is refused with one error message. It writes nothing, discards the pending change
    // and rereads the now empty sheet, leaving Novo usable.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    ASSERT_EQ(seams.dialogs->texts().size(), 1) << seams.dialogs->texts().join(u'|').toStdString();
    EXPECT_TRUE(seams.dialogs->texts().first().startsWith(closedElsewhere))
        << seams.dialogs->texts().first().toStdString();
    EXPECT_EQ(seams.dialogs->shown.first().kind, QStringLiteral("error"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO"), 0) << "nothing written into next year's sheet";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ WHERE MES = 'JANEIRO/2026'"), 2);
    EXPECT_TRUE(people().isEmpty());
    EXPECT_EQ(dm->cds_rh_freq_corpo->changeCount(), 0);
    EXPECT_TRUE(screen->bntnovo->isEnabled());

    // Read again, the sheet takes next year's rows.
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    choosePerson(QStringLiteral("ZELIA COSTA"));
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = 1"), 1);

    // Closed again elsewhere: the screen stops showing the rows once the clerk goes back
    // to the month, and says why.
    closeElsewhere(2027);
    QTest::mouseClick(screen->bntsair, Qt::LeftButton); // back to the months
    // Going back to the months keeps the cached rows; the close is noticed only when the month is
    // chosen again.
    ASSERT_EQ(people().size(), 1) << "still the rows as read";
    seams.dialogs->shown.clear();
    chooseMonth("JANEIRO");
    // That choice reports the close, adds that the sheet was read again, and shows the sheet
    // empty.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{closedElsewhere + QStringLiteral(" A folha foi lida de novo.")});
    EXPECT_TRUE(people().isEmpty());
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    chooseMonth("JANEIRO");
    EXPECT_TRUE(seams.dialogs->texts().isEmpty()) << "told once";
}

TEST_F(AttendanceTest, WithoutMonthSheetsNovoSaysSo)
{
    // The screen is closed first, so that reopening it after the delete loads a months list with
    // no sheets.
    QTest::mouseClick(screen->BitBtn7, Qt::LeftButton);
    execute("DELETE FROM RH_FREQ_CABECA");
    open();
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    ASSERT_EQ(seams.dialogs->texts().size(), 1);
    EXPECT_TRUE(seams.dialogs->texts().first().startsWith(QStringLiteral("Não há folha de mês")));
    // Novo refuses without starting a row, and its button stays enabled.
    EXPECT_FALSE(dm->cds_rh_freq_corpo->isEditing());
    EXPECT_TRUE(screen->bntnovo->isEnabled());
}

} // namespace
