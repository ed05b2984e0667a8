/*
 * Drives the placement request register end to end against a seeded database, with a signed-in
 * clerk and a clock fixed at 13 December 2026, 14:30:15. Tests click and type into the real
 * window, then read the shared request and vacancy datasets, the database and the dialogs recorded
 * by the fixture's seams. They cover the default period filter, the live search boxes, stamping
 * and validating new requests, the age and queue labels that follow the current row, and the
 * vacancy grid's editable counts. They also cover the search and history windows opened from the
 * screen and the duplicate check made before saving. Row indexes used below follow the listing by
 * attendance date, earliest first.
 */
#include "data/UserAccounts.h"
#include "placement/QueuePlaceLabel.h"
#include "placement/U_pesquisa.h"
#include "placement/UnitCadastroEncaminhamento.h"
#include "placement/VacancyPanel.h"
#include "registers/RecordHistoryWindow.h"
#include "tests/fixtures/ScreenFixture.h"
#include "widgets/DBGrid.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Holds the screen under test; seed supplies the rows, and SetUp builds the window only after the
// clerk and the clock are set.
class RequestScreenTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Requests 1 to 3 are dated in 2026 and request 4 on the last day of 2025, so the default
        // period lists three; request 2 is the only referred one, and requests 1 and 4 share a
        // school, grade and shift.
        const char* const requests[] = {
            "1, '2026-01-01', 'MARIA SILVA', 'ANA PAULA', 'URGENTE LAUDO', '(11)91234-5678', 'AGUARDANDO', "
            "'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', '2019-03-15'",
            "2, '2026-12-13', 'MARCOS SILVA', 'BIA', NULL, '(11)98888-7777', 'ENCAMINHADO', 'E.M. CORA CORALINA', "
            "'EJA', 'NOTURNO', NULL",
            "3, '2026-06-30', 'JOAO PEREIRA', 'ANA MARIA', 'IRMAO NA ESCOLA', NULL, 'AGUARDANDO', "
            "'COLEGIO SANTA TERESINHA', 'EJA', 'NOTURNO', '2020-12-14'",
            "4, '2025-12-31', 'MARTA SOUZA', 'ROSA', NULL, NULL, 'SEM VAGA', 'CMEI GIRASSOL', 'MATERNAL I', "
            "'MATUTINO', NULL",
        };
        for (const char* values : requests)
            database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, "
                                            "RESPONSAVEL_1, OBS, CONTATO_1, STATUS, NOME_ESCOLAS, NOMES_SERIES, "
                                            "NOMES_TURNOS, DATA_NASC) VALUES (%1)")
                                 .arg(QString::fromUtf8(values)));
        // The first vacancy row matches request 1's choice, the second differs from it only in
        // shift, and the third matches request 2; no row names request 3's school.
        for (const char* values : {"1, 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', 3, 20",
                                   "2, 'CMEI GIRASSOL', 'MATERNAL I', 'VESPERTINO', 4, 20",
                                   "3, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 5, 30"})
            database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                                            "VALUES (%1)")
                                 .arg(QString::fromUtf8(values)));
        // Restarting the generator at 100 keeps new request codes clear of the seeded codes 1 to
        // 4.
        database.execute(QStringLiteral("ALTER SEQUENCE GEN_ENCAMINHAMENTO_ID RESTART WITH 100"));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 15));
        // The clerk must exist and the login dataset must be open on that name before the screen
        // is built, so that new requests can be stamped with that user name.
        db::UserAccounts::addUser(dm->conexao, QStringLiteral("CLARA"), QStringLiteral("Clara"), 3,
                                  QStringLiteral("SEGREDO"));
        dm->CDSlogin->setParam(QStringLiteral("nome"), QStringLiteral("CLARA"));
        dm->CDSlogin->open();
        // Built after the clock and the login are set, so its period defaults and its stamps see
        // them.
        screen = std::make_unique<TFormCadastroEncaminhamento>();
        screen->show();
        screen->activateWindow();
        // The focus checks below need the window to be truly active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    static void pick(QComboBox* box, const QString& text)
    {
        // setCurrentIndex alone does not emit textActivated, which only a user's choice raises;
        // emitting it by hand runs the screen's reaction to a clerk's pick.
        box->setCurrentIndex(box->findText(text));
        box->textActivated(text);
    }

    QStringList vacanciesShown() const
    {
        QStringList shown;
        // Columns 1 and 2 of the small vacancy grid are joined as "school/shift".
        for (int row = 0; row < screen->vacancies->db_vagas->gridModel()->rowCount(); ++row)
            shown << screen->vacancies->db_vagas->gridModel()->index(row, 1).data().toString() + u'/' +
                         screen->vacancies->db_vagas->gridModel()->index(row, 2).data().toString();
        return shown;
    }

    void clickRow(int row)
    {
        // Clicks the centre of column 1, so the grid's own mouse handling moves the dataset as a
        // clerk's click would.
        const QRect cell = screen->dbgrid_aluno->visualRect(screen->dbgrid_aluno->gridModel()->index(row, 1));
        QTest::mouseClick(screen->dbgrid_aluno->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::unique_ptr<TFormCadastroEncaminhamento> screen;
};

TEST_F(RequestScreenTest, OpensOnTheCurrentYearsRequests)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("SME - CADASTRO DE ENCAMINHAMENTO"));
    EXPECT_TRUE(dm->cdsvagas->isActive());
    EXPECT_TRUE(dm->cdspresidente->isActive());
    EXPECT_EQ(screen->DateTimePicker1->date(), QDate(2026, 1, 1));
    EXPECT_EQ(screen->DateTimePicker2->date(), QDate(2026, 12, 13));
    // Both ends of the period count; last year's request waits for other dates.
    EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO"), (QStringList{"MARIA SILVA", "JOAO PEREIRA", "MARCOS SILVA"}));
    EXPECT_EQ(screen->lbl_total_aluno->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), screen->Editbusca);
    EXPECT_FALSE(screen->bntgravar->isEnabled());
    EXPECT_FALSE(screen->dbnome->isEnabled());

    // One day on each side of the year boundary picks requests 4 and 1, showing that both bounds
    // are inclusive.
    screen->DateTimePicker1->setDate(QDate(2025, 12, 31));
    screen->DateTimePicker2->setDate(QDate(2026, 1, 1));
    QTest::mouseClick(screen->btn_data, Qt::LeftButton);
    EXPECT_EQ(dm->cdsaluno->filter(),
              QStringLiteral("data_atendimento>='31/12/2025' and data_atendimento<='01/01/2026'"));
    EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO"), (QStringList{"MARTA SOUZA", "MARIA SILVA"}));
    EXPECT_EQ(screen->lbl_total_aluno->text(), QStringLiteral("2"));

    // Filtro drops the date filter and lists all four requests.
    QTest::mouseClick(screen->bntfiltrar, Qt::LeftButton);
    EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO").size(), 4);
    EXPECT_EQ(screen->lbl_total_aluno->text(), QStringLiteral("4"));
}

TEST_F(RequestScreenTest, SearchBoxesNarrowTheListAsOneTypes)
{
    // For example: typed text is uppercased; a leading % is kept, so "%SILVA" matches anywhere; a
    // quote is doubled inside the literal; the observation box uses ilike; and the phone box
    // matches against its masked text.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* filter;
        QStringList names;
    } cases[] = {
        {screen->Editbusca, "mar", "NOME_ALUNO like 'MAR%'", {"MARTA SOUZA", "MARIA SILVA", "MARCOS SILVA"}},
        {screen->Editbusca, "%SILVA", "NOME_ALUNO like '%SILVA%'", {"MARIA SILVA", "MARCOS SILVA"}},
        {screen->Editbusca, "O'BRIEN", "NOME_ALUNO like 'O''BRIEN%'", {}},
        {screen->edtbuscamae, "ana%MARIA", "RESPONSAVEL_1 like 'ANA%MARIA%'", {"JOAO PEREIRA"}},
        {screen->edtbuscamae, "ANA", "RESPONSAVEL_1 like 'ANA%'", {"MARIA SILVA", "JOAO PEREIRA"}},
        {screen->edt_obs, "urg", "obs ilike 'URG%'", {"MARIA SILVA"}},
        {screen->edtbusca_contato, "11912345678", "CONTATO_1 like '(11)91234-5678%'", {"MARIA SILVA"}},
        // The blanks of the positions not yet typed are part of the text searched for.
        {screen->edtbusca_contato, "119", "CONTATO_1 like '(11)9    -    %'", {}},
    };
    // Each case clicks the box first, which clears any filter, and then types, so the filter
    // follows each keystroke.
    for (const auto& c : cases) {
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO").size(), 4) << "a click into a box shows every request again";
        QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(dm->cdsaluno->filter(), QString::fromUtf8(c.filter));
        EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO"), c.names) << c.typed;
        // Typing into one search box must leave the other text boxes empty, so only one search is
        // active at a time; the phone box is not among those checked.
        for (QLineEdit* other : {screen->Editbusca, screen->edtbuscamae, screen->edt_obs})
            if (other != c.box) {
                EXPECT_TRUE(other->text().isEmpty()) << c.typed;
            }
        // With no match, the big name label is cleared; otherwise it shows the row the dataset
        // landed on.
        const QString current = c.names.isEmpty() ? QString() : dm->cdsaluno->asString("NOME_ALUNO");
        EXPECT_EQ(screen->lblnomegrande->text(), current);
        // Clearing the box leaves it empty for the next case, which starts with its own click.
        c.box->clear();
    }
}

TEST_F(RequestScreenTest, NewRequestIsStampedAndSaved)
{
    // Reading the generator with a step of 0 gives its current value without advancing it; the new
    // code must be greater than that value.
    const qint64 before = database.scalar(QStringLiteral("SELECT GEN_ID(GEN_ENCAMINHAMENTO_ID, 0) FROM RDB$DATABASE"));
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    const qint64 id = dm->cdsaluno->asInteger("CODIGO");
    EXPECT_GT(id, before);
    // The attendance date, edit date and edit time all come from the fixed clock.
    EXPECT_EQ(screen->dbdataatendimento->text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(screen->dbdataedit->text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(screen->dbhoraedit->text(), QStringLiteral("14:30:15"));
    EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("CLARA"));
    EXPECT_EQ(QApplication::focusWidget(), screen->dbnome);
    EXPECT_FALSE(screen->dbusuario->isEnabled());
    EXPECT_FALSE(screen->bntpesquisar->isEnabled());
    EXPECT_TRUE(screen->bntzap->isEnabled());

    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // A save with no name shows only the required-name message and keeps the record in insert
    // state.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});
    EXPECT_EQ(dm->cdsaluno->state(), db::ClientDataSet::State::Insert);

    QTest::keyClicks(screen->dbnome, QStringLiteral("pedro lima"));
    screen->dbobs->setFocus();
    QTest::keyClicks(screen->dbobs, QStringLiteral("Irmao gemeo"));
    pick(screen->dbstatus, QStringLiteral("ENCAMINHADO"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    const QString where = QStringLiteral(" FROM ENCAMINHAMENTO WHERE CODIGO = %1").arg(id);
    // The name typed in lower case is stored in upper case.
    EXPECT_EQ(database.text("SELECT NOME_ALUNO" + where), QStringLiteral("PEDRO LIMA"));
    EXPECT_EQ(database.text("SELECT USUARIO" + where), QStringLiteral("CLARA"));
    EXPECT_EQ(database.text("SELECT CAST(DATA_ATENDIMENTO AS VARCHAR(10))" + where), QStringLiteral("2026-12-13"));
    // HORA_ED is cast to text and only its first 8 characters are compared, so any fractional
    // seconds are left out.
    EXPECT_EQ(database.text("SELECT CAST(HORA_ED AS VARCHAR(13))" + where).left(8), QStringLiteral("14:30:15"));
    EXPECT_EQ(database.text("SELECT STATUS" + where), QStringLiteral("ENCAMINHADO"));
    EXPECT_TRUE(screen->bntnovo->isEnabled());

    // "Alterar" stamps again and leaves the attendance date.
    seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(8, 0, 1));
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Editing puts the focus on the attendance date box first.
    EXPECT_EQ(QApplication::focusWidget(), screen->dbdataatendimento);
    pick(screen->dbstatus, QStringLiteral("URGENTE"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(database.text("SELECT CAST(DATA_ED AS VARCHAR(10))" + where), QStringLiteral("2026-12-14"));
    EXPECT_EQ(database.text("SELECT CAST(DATA_ATENDIMENTO AS VARCHAR(10))" + where), QStringLiteral("2026-12-13"));
    EXPECT_EQ(database.text("SELECT STATUS" + where), QStringLiteral("URGENTE"));
}

TEST_F(RequestScreenTest, CpfIsCheckedOnLeavingItsBox)
{
    const struct {
        const char* typed;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"12345678909", ""},
        {"12345678900", "CPF INVÁLIDO"},
        {"00000000000", ""}, // repeated digits pass when their check digits fit
        {"1234567", "O campo CPF está incompleto: 123.456.7__-__\nComplete-o ou apague-o."},
        {"", ""},
    };
    // One new record serves every case; each case clears the box, types from position 0 and tabs
    // to the NIS box, so the check on leaving the box runs.
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        screen->dbcpf->setFocus();
        screen->dbcpf->selectAll();
        QTest::keyClick(screen->dbcpf, Qt::Key_Delete);
        screen->dbcpf->setCursorPosition(0);
        QTest::keyClicks(screen->dbcpf, QString::fromLatin1(c.typed));
        screen->dbnis->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A case is refused when its message is non-empty; the message is then the only dialog
        // shown, and focus goes back to the CPF box.
        const bool refused = *c.refusal != 0;
        // For example, 12345678909 has fitting check digits and passes, 12345678900 differs only
        // in those digits and is refused, and seven digits leave the mask's blanks visible in the
        // incomplete message.
        EXPECT_EQ(seams.dialogs->texts(), refused ? QStringList{QString::fromUtf8(c.refusal)} : QStringList())
            << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), refused ? static_cast<QWidget*>(screen->dbcpf) : screen->dbnis)
            << c.typed;
    }
    // A refused CPF stays and can be saved.
    screen->dbcpf->setFocus();
    screen->dbcpf->selectAll();
    QTest::keyClick(screen->dbcpf, Qt::Key_Delete);
    screen->dbcpf->setCursorPosition(0);
    QTest::keyClicks(screen->dbcpf, QStringLiteral("12345678900"));
    QTest::keyClicks(screen->dbnome, QStringLiteral("ANA"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // Stored with the mask's dots and dash.
    EXPECT_EQ(database.text(QStringLiteral("SELECT CPF FROM ENCAMINHAMENTO WHERE NOME_ALUNO = 'ANA'")),
              QStringLiteral("123.456.789-00"));
}

TEST_F(RequestScreenTest, AgeAndBigNameFollowTheRequest)
{
    clickRow(0); // MARIA SILVA, born 15/03/2019
    // From 15 March 2019 to 13 December 2026 is 7 full years.
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("7 Anos "));
    EXPECT_EQ(screen->lblnomegrande->text(), QStringLiteral("MARIA SILVA"));
    clickRow(2); // MARCOS SILVA, no birth date
    EXPECT_EQ(screen->lb_idade->text(), QString());
    EXPECT_EQ(screen->lblnomegrande->text(), QStringLiteral("MARCOS SILVA"));
    // The arrow keys show the request arrived at, never the one left.
    screen->dbgrid_aluno->setFocus();
    // Up from row 2 moves to row 1 of the listing.
    QTest::keyClick(screen->dbgrid_aluno, Qt::Key_Up);
    EXPECT_EQ(dm->cdsaluno->asString("NOME_ALUNO"), QStringLiteral("JOAO PEREIRA"));
    EXPECT_EQ(screen->lblnomegrande->text(), QStringLiteral("JOAO PEREIRA"));
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("5 Anos ")); // 14/12/2020: not yet 6

    // A search, and a delete, move to another request: the age moves with it.
    QTest::mouseClick(screen->Editbusca, Qt::LeftButton);
    // "MARI" narrows the list to one request, which becomes current, so its age is shown.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("MARI"));
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("7 Anos "));
    clickRow(0);
    // The queued answer confirms the delete question.
    seams.dialogs->answers = {true};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    // The only listed request is deleted and the filtered set becomes empty, so both labels clear.
    EXPECT_EQ(dm->cdsaluno->recordCount(), 0);
    EXPECT_EQ(screen->lblnomegrande->text(), QString());
    EXPECT_EQ(screen->lb_idade->text(), QString()) << "no request, no age";
    // Clicking the search box clears the filter again, so a current row exists for Alterar.
    QTest::mouseClick(screen->Editbusca, Qt::LeftButton);
    seams.dialogs->shown.clear();

    // A birth date typed while editing gives the age on leaving the box.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    screen->dbdatanasc->setFocus();
    screen->dbdatanasc->selectAll();
    QTest::keyClick(screen->dbdatanasc, Qt::Key_Delete);
    screen->dbdatanasc->setCursorPosition(0);
    // Typed into the masked box as day, month and year digits; leaving the box with a tab computes
    // the age.
    QTest::keyClicks(screen->dbdatanasc, QStringLiteral("13122016"));
    screen->dbstatus->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("9 Anos "));
    EXPECT_TRUE(seams.dialogs->shown.isEmpty());
    // A birth date still to come is a slip: no age.
    screen->dbdatanasc->setFocus();
    screen->dbdatanasc->selectAll();
    QTest::keyClick(screen->dbdatanasc, Qt::Key_Delete);
    screen->dbdatanasc->setCursorPosition(0);
    // A birth year of 2030 lies after the clock's date.
    QTest::keyClicks(screen->dbdatanasc, QStringLiteral("01012030"));
    screen->dbstatus->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(screen->lb_idade->text(), QString());
}

TEST_F(RequestScreenTest, NothingThrowsAwayTheRequestBeingTyped)
{
    // The refusal that every search attempt must produce while a new record is still unsaved.
    const QString refusal = QStringLiteral("Salve ou cancele as operações antes de pesquisar.");
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    QTest::keyClicks(screen->dbnome, QStringLiteral("LUCAS NOVO"));
    // Each attempt is a different way of refiltering the request list, which would otherwise leave
    // the unsaved insert.
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"click into ALUNO", [&] { QTest::mouseClick(screen->Editbusca, Qt::LeftButton); }},
        {"click into MAE", [&] { QTest::mouseClick(screen->edtbuscamae, Qt::LeftButton); }},
        {"type into OBS", [&] { QTest::keyClicks(screen->edt_obs, QStringLiteral("X")); }},
        {"click into the phone", [&] { QTest::mouseClick(screen->edtbusca_contato, Qt::LeftButton); }},
        {"Data", [&] { QTest::mouseClick(screen->btn_data, Qt::LeftButton); }},
        {"Filtro", [&] { screen->bntfiltrarClick(); }},
    };
    for (const auto& [name, attempt] : attempts) {
        seams.dialogs->shown.clear();
        attempt();
        // Each attempt shows exactly the refusal, and the record stays in insert state with its
        // typed name.
        EXPECT_EQ(seams.dialogs->texts(), QStringList{refusal}) << name;
        EXPECT_EQ(dm->cdsaluno->state(), db::ClientDataSet::State::Insert) << name;
        EXPECT_EQ(screen->dbnome->text(), QStringLiteral("LUCAS NOVO")) << name;
    }
    // After all the refusals, the record still saves, exactly once.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO WHERE NOME_ALUNO = 'LUCAS NOVO'")),
              1);
}

TEST_F(RequestScreenTest, HalfTypedPhoneIsRefusedAnEmptyOneAllowed)
{
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    QTest::keyClicks(screen->dbnome, QStringLiteral("RITA"));
    screen->dbcontato1->setFocus();
    screen->dbcontato1->setCursorPosition(0);
    // Ten digits fill the eleven-digit mask one position short, leaving its last blank.
    QTest::keyClicks(screen->dbcontato1, QStringLiteral("2133334444")); // one digit short
    screen->dbcontato2->setFocus(Qt::TabFocusReason);
    // The message shows the masked text with the unfilled blank, and focus is held in the box.
    EXPECT_EQ(seams.dialogs->texts(),
              QStringList{"O campo CONTATO 1 está incompleto: (21)33334-444_\nComplete-o ou apague-o."});
    EXPECT_EQ(QApplication::focusWidget(), screen->dbcontato1);

    // "Salvar" does not store it either.
    seams.dialogs->shown.clear();
    // Saving refuses as well and keeps the insert.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_FALSE(seams.dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
    EXPECT_EQ(dm->cdsaluno->state(), db::ClientDataSet::State::Insert);

    screen->dbcontato1->setFocus();
    screen->dbcontato1->selectAll();
    // Deleting the text leaves only the mask, which counts as empty.
    QTest::keyClick(screen->dbcontato1, Qt::Key_Delete);
    seams.dialogs->shown.clear();
    screen->dbcontato2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << "an empty box stays allowed";
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    // COALESCE maps NULL to 'NULO', showing that an empty phone is stored as NULL and not as the
    // mask's blanks.
    EXPECT_EQ(database.text(QStringLiteral("SELECT COALESCE(CONTATO_1, 'NULO') FROM ENCAMINHAMENTO "
                                           "WHERE NOME_ALUNO = 'RITA'")),
              QStringLiteral("NULO"));
}

TEST_F(RequestScreenTest, ObservationsAreFoundWhateverTheirCase)
{
    // The observation is stored in mixed case with an accent, while the search box's typing is
    // uppercased.
    database.execute(QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = 'Irmão na escola' WHERE CODIGO = 1"));
    // Filtro lists all four requests before the search.
    QTest::mouseClick(screen->bntfiltrar, Qt::LeftButton);
    QTest::mouseClick(screen->edt_obs, Qt::LeftButton);
    QTest::keyClicks(screen->edt_obs, QStringLiteral("irm"));
    EXPECT_EQ(screen->edt_obs->text(), QStringLiteral("IRM"));
    // Request 1's updated text and request 3's 'IRMAO NA ESCOLA' both begin with IRM, whatever
    // their case.
    EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO"), (QStringList{"MARIA SILVA", "JOAO PEREIRA"}));
}

TEST_F(RequestScreenTest, ReferredRequestsArePaintedRedAndBold)
{
    // Font and colour are read from the grid model's roles, so rows are checked without painting
    // them.
    ui::DataGridModel* model = screen->dbgrid_aluno->gridModel();
    const auto bold = [&](int row) { return model->index(row, 1).data(Qt::FontRole).value<QFont>().bold(); };
    // Row 2 is the referred request, identified by its phone in column 3.
    EXPECT_EQ(model->index(2, 3).data().toString(), QStringLiteral("(11)98888-7777"));
    EXPECT_TRUE(bold(2));
    // Red foreground is checked on column 0 and bold on column 1.
    EXPECT_EQ(model->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
    EXPECT_FALSE(bold(0));

    clickRow(2);
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Once the saved status is no longer ENCAMINHADO, the row loses its bold.
    pick(screen->dbstatus, QStringLiteral("ESTUDANDO"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_FALSE(bold(2));
}

TEST_F(RequestScreenTest, VacancyRowOfTheRequestsChoice)
{
    clickRow(0); // CMEI GIRASSOL, MATERNAL I, MATUTINO
    // Clicking a request filters the vacancy set to that request's school, grade and shift.
    EXPECT_EQ(dm->cdsvagas->filter(),
              QStringLiteral("escola = 'CMEI GIRASSOL'and serie ='MATERNAL I'and turno ='MATUTINO'"));
    EXPECT_EQ(vacanciesShown(), QStringList{"CMEI GIRASSOL/MATUTINO"});
    clickRow(1); // a private school has no vacancy rows
    EXPECT_TRUE(vacanciesShown().isEmpty());

    // After Novo, the vacancy filter is still that of row 1, whose school has no vacancy rows, so
    // nothing is shown.
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    EXPECT_EQ(dm->cdsvagas->filter(),
              QString::fromUtf8("escola = 'COLEGIO SANTA TERESINHA'and serie ='EJA'and turno ='NOTURNO'"))
        << "nothing refilters on Novo";
    pick(screen->db_look_escola, QStringLiteral("CMEI GIRASSOL"));
    EXPECT_TRUE(vacanciesShown().isEmpty()) << "the school alone does not refilter";
    pick(screen->db_look_serie, QStringLiteral("MATERNAL I"));
    EXPECT_TRUE(vacanciesShown().isEmpty()) << "no shift chosen yet";
    // Only a complete choice of school, grade and shift refilters; here it matches the second
    // vacancy row.
    pick(screen->db_look_turno, QStringLiteral("VESPERTINO"));
    EXPECT_EQ(vacanciesShown(), QStringList{"CMEI GIRASSOL/VESPERTINO"});
    // Cancel drops the new record.
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);

    // The phone search leaves the vacancy rows; the name search matches its request.
    QTest::mouseClick(screen->edtbusca_contato, Qt::LeftButton);
    EXPECT_FALSE(dm->cdsvagas->filtered()) << "Filtro removes the vacancy match";
    clickRow(0);
    // The typed phone matches request 2, yet the vacancy grid still shows row 0's match, set by
    // the click above.
    QTest::keyClicks(screen->edtbusca_contato, QStringLiteral("11988887777"));
    EXPECT_EQ(vacanciesShown(), QStringList{"CMEI GIRASSOL/MATUTINO"});
    QTest::mouseClick(screen->Editbusca, Qt::LeftButton);
    // The name search refilters the vacancies to the match of the request it lands on.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("MARC"));
    EXPECT_EQ(vacanciesShown(), QStringList{"E.M. CORA CORALINA/NOTURNO"});
}

TEST_F(RequestScreenTest, CountTypedInTheVacancyGridIsStoredOnLeavingTheColumn)
{
    // The vacancy grid opens on the first request's match, not on every vacancy.
    ASSERT_EQ(vacanciesShown(), QStringList{"CMEI GIRASSOL/MATUTINO"});
    // The count is column 0; typing opens its editor, and Tab commits the value and moves to
    // column 1.
    ui::DBGrid* grid = screen->vacancies->db_vagas;
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    QTest::keyClicks(grid, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    // Only the counts take typing: a key on the school changes nothing.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(grid)) << "no editor opens on ESCOLA";
    // Column 1 takes no edits, so the key reaches the grid itself and the school stays unchanged.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(database.text(QStringLiteral("SELECT ESCOLA FROM VAGAS WHERE VAGA_CODIGO = 1")),
              QStringLiteral("CMEI GIRASSOL"));
    const auto editable = [&](int column) {
        return bool(grid->gridModel()->flags(grid->gridModel()->index(0, column)) & Qt::ItemIsEditable);
    };
    // Only the first and the last of the five columns take edits.
    EXPECT_EQ((std::vector<bool>{editable(0), editable(1), editable(2), editable(3), editable(4)}),
              (std::vector<bool>{true, false, false, false, true}));
    // The count reached the database when the editor was left, without any dialog.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), 2);
    EXPECT_TRUE(seams.dialogs->shown.isEmpty());

    // Saving a referred request leaves the count as it is.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Saving the request as referred leaves the vacancy count at the 2 typed above.
    pick(screen->dbstatus, QStringLiteral("ENCAMINHADO"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), 2);

    // A row another workstation removed cannot take the count: the clerk is told so.
    database.execute(QStringLiteral("DELETE FROM VAGAS WHERE VAGA_CODIGO = 1"));
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    // Writing a count into a row already deleted from the database fails, and the clerk is shown a
    // message starting with the pending-changes text.
    QTest::keyClicks(grid, QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(seams.dialogs->shown.isEmpty());
    EXPECT_TRUE(seams.dialogs->shown.last().text.startsWith(
        QStringLiteral("Não foi possível salvar as alterações; elas continuam pendentes.")));
}

TEST_F(RequestScreenTest, CountLeftByMovingToAnotherRowIsStoredWhenTheScreenCloses)
{
    // Filtro shows every vacancy, so row 2 is vacancy 3, with a count of 5.
    QTest::mouseClick(screen->bntfiltrar, Qt::LeftButton);
    ui::DBGrid* grid = screen->vacancies->db_vagas;
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(2, 0));
    QTest::keyClicks(grid, QStringLiteral("7"));
    // Leaving the row with Up keeps the 7 out of the database, which still holds 5; closing the
    // screen writes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), 5);
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), 7);
}

TEST_F(RequestScreenTest, VagasTabFilters)
{
    // The vacancy tab's search uppercases its text and uses a prefix like; two vacancy rows start
    // with CMEI.
    QTest::keyClicks(screen->vacancies->edt_busca_vagas, QStringLiteral("cmei"));
    EXPECT_EQ(dm->cdsvagas->filter(), QStringLiteral("escola like 'CMEI%'"));
    EXPECT_EQ(screen->vacancies->dbgrid_vagas->gridModel()->rowCount(), 2);
    EXPECT_EQ(screen->vacancies->edt_nome_escola->count(), 31);
    screen->vacancies->edt_nome_escola->setCurrentIndex(
        screen->vacancies->edt_nome_escola->findText(QStringLiteral("E.M. CORA CORALINA")));
    screen->vacancies->edt_nome_serie->setCurrentIndex(
        screen->vacancies->edt_nome_serie->findText(QStringLiteral("EJA")));
    QTest::mouseClick(screen->vacancies->filtrar1, Qt::LeftButton);
    // With no shift chosen, the filter compares turno with an empty string and matches no row, so
    // the grid is empty.
    EXPECT_EQ(dm->cdsvagas->filter(), QStringLiteral("escola = 'E.M. CORA CORALINA'and serie ='EJA'and turno =''"));
    EXPECT_EQ(screen->vacancies->db_vagas->gridModel()->rowCount(), 0);
}

TEST_F(RequestScreenTest, DeletingAndClosing)
{
    // Request 2 is referred to vacancy 3's school, grade and shift, yet deleting it leaves that
    // count at 5.
    clickRow(2); // MARCOS SILVA, referred
    seams.dialogs->answers = {true};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->shown.first().caption, QStringLiteral("Excluir Cadastro"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO WHERE CODIGO = 2")), 0);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), 5);

    // The window's close box is ignored.
    screen->close();
    EXPECT_TRUE(screen->isVisible()) << "the close box does nothing";
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // Exit is enabled by hand during the insert, so that its own refusal can be checked.
    screen->bntsair->setEnabled(true);
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Salve ou cancele as operações antes de sair"));
    EXPECT_TRUE(screen->isVisible());
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    // A typed search is active on leaving; after exit, both datasets are closed and the search box
    // is emptied.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("M"));
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(dm->cdsaluno->isActive());
    EXPECT_FALSE(dm->cdsvagas->isActive());
    EXPECT_TRUE(screen->Editbusca->text().isEmpty());
}

TEST_F(RequestScreenTest, SearchScreensChoiceStaysOnReturn)
{
    // singleShot(0) runs once the modal search window's event loop starts inside the click below,
    // so the lambda operates that window as a clerk would and closes it, handing control back.
    QTimer::singleShot(0, [] {
        auto* search = qobject_cast<TFormPesquisaEncaminhamento*>(QApplication::activeModalWidget());
        ASSERT_NE(search, nullptr);
        search->db_status_3->setCurrentIndex(search->db_status_3->findText(QStringLiteral("AGUARDANDO")));
        search->db_escola_3->setCurrentIndex(search->db_escola_3->findText(QStringLiteral("CMEI GIRASSOL")));
        // Filters the waiting requests of one school, then orders them by name through the radio
        // choice and btfiltragem.
        QTest::mouseClick(search->btn_filtra_esc_status, Qt::LeftButton);
        search->radionome->setChecked(true);
        QTest::mouseClick(search->btfiltragem, Qt::LeftButton);
        QTest::mouseClick(search->btn_sair, Qt::LeftButton);
    });
    QTest::mouseClick(screen->bntpesquisar, Qt::LeftButton);
    // The search window must be destroyed on return, and the request screen keeps its filter and
    // order.
    EXPECT_TRUE(screen->findChildren<TFormPesquisaEncaminhamento*>().isEmpty()) << "destroyed on its return";
    EXPECT_EQ(dm->cdsaluno->filter(), QStringLiteral("nome_escolas = 'CMEI GIRASSOL'and status ='AGUARDANDO'"));
    EXPECT_EQ(dm->cdsaluno->indexFieldNames(), QStringLiteral("nome_aluno"));
    EXPECT_EQ(listed(dm->cdsaluno, "NOME_ALUNO"), QStringList{"MARIA SILVA"});
    EXPECT_EQ(screen->dbgrid_aluno->gridModel()->rowCount(), 1);
    EXPECT_EQ(screen->lblnomegrande->text(), QStringLiteral("MARIA SILVA"));
}

TEST_F(RequestScreenTest, TheGridsMenuShowsTheHistoryOfTheCurrentRequest)
{
    // The current request right after opening, which is the first row listed.
    const qint64 code = dm->cdsaluno->asInteger(QStringLiteral("CODIGO"));
    // The update made through SQL must produce the history entry that is read back below.
    execute(QStringLiteral("UPDATE ENCAMINHAMENTO SET STATUS = 'MATRICULADO' WHERE CODIGO = %1").arg(code));
    QString subject;
    QString newest;
    // Runs inside the history window's modal loop once the action has opened it.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<RecordHistoryWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        subject = window->lblregistro->text();
        const QAbstractItemModel* grid = window->dbhistorico->model();
        // Columns 7 and 9 of the newest history row are joined with '=' and compared with the
        // field changed and its new value.
        newest = grid->index(0, 7).data().toString() + u'=' + grid->index(0, 9).data().toString();
        window->close();
    });
    auto* menu = screen->dbgrid_aluno->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    // Triggers the context menu's Histórico action without popping the menu up.
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Histórico"))
            action->trigger();
    EXPECT_EQ(
        subject,
        QStringLiteral("Encaminhamento nº %1: %2").arg(code).arg(dm->cdsaluno->asString(QStringLiteral("NOME_ALUNO"))));
    EXPECT_EQ(newest, QStringLiteral("STATUS=MATRICULADO"));
}

TEST_F(RequestScreenTest, ASecondRequestForTheSameChildIsSavedOnlyWhenTheClerkSaysSo)
{
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    const qint64 code = dm->cdsaluno->asInteger("CODIGO");
    // The name is typed with lower case, an accent, a doubled space and a trailing space; with the
    // same birth date, it is still matched to request 1.
    typeText(screen->dbnome, QStringLiteral("maria  sílva "));
    screen->dbdatanasc->setFocus();
    QTest::keyClicks(screen->dbdatanasc, QStringLiteral("15032019"));
    const QString typed = screen->dbnome->text();
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO WHERE CODIGO = %1").arg(code);
    // The first round answers no, so nothing is stored and the record stays in editing with the
    // typed text; the second answers yes, the record is stored, and the box shows the stored name.
    for (const bool saveAnyway : {false, true}) {
        seams.dialogs->shown.clear();
        seams.dialogs->answers = {saveAnyway};
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        EXPECT_EQ(seams.dialogs->shown.first().caption, QStringLiteral("Possível duplicidade"));
        EXPECT_EQ(seams.dialogs->shown.first().text,
                  QStringLiteral("Possível duplicidade: MARIA SILVA (1, 01/01/2026, AGUARDANDO). Salvar assim mesmo?"));
        // The question defaults to No.
        EXPECT_TRUE(seams.dialogs->shown.first().defaultNo);
        EXPECT_EQ(database.scalar(stored), saveAnyway ? 1 : 0);
        EXPECT_EQ(dm->cdsaluno->isEditing(), !saveAnyway);
        EXPECT_EQ(screen->dbnome->text(), saveAnyway ? dm->cdsaluno->asString("NOME_ALUNO") : typed);
    }
    // Altering either of them later asks nothing.
    seams.dialogs->shown.clear();
    // Editing an already saved record skips the duplicate question.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});

    // A third one is told of both, a line each.
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    QTest::keyClicks(screen->dbnome, QStringLiteral("MARIA SILVA"));
    screen->dbdatanasc->setFocus();
    QTest::keyClicks(screen->dbdatanasc, QStringLiteral("15032019"));
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    ASSERT_FALSE(seams.dialogs->shown.isEmpty());
    // With two earlier matches, the message splits into a header, one line per match and the
    // question: four lines in all.
    const QStringList lines = seams.dialogs->shown.first().text.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << seams.dialogs->shown.first().text.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Possível duplicidade:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("MARIA SILVA (1, 01/01/2026, AGUARDANDO)")));
    EXPECT_EQ(lines.last(), QStringLiteral("Salvar assim mesmo?"));
    // Cancel drops the third request.
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
}

// Another workstation saved the same child after this one read the requests.
TEST_F(RequestScreenTest, TheDuplicateQuestionAlsoAsksTheDatabase)
{
    // Inserted behind the screen's back after its datasets were read, so a match with it can only
    // come from querying the database.
    execute("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, DATA_ATENDIMENTO, STATUS, CPF) VALUES "
            "(900, 'PEDRO TESTE DUPLO', '2021-01-01', '2026-03-02', 'AGUARDANDO', '529.982.247-25')");
    // A name with changed case or accents matches; the same name with a different birth date does
    // not; a different name and birth date still match on the CPF.
    const struct {
        const char* name;
        const char* birth;
        const char* cpf;
        bool asked;
    } cases[] = {
        {"Pedro Teste Duplo", "01012021", "", true},
        {"PEDRÒ TESTE DÚPLO", "01012021", "", true},
        {"PEDRO TESTE DUPLO", "02012021", "", false},
        {"OUTRO NOME", "05052020", "52998224725", true},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        QTest::keyClicks(screen->dbnome, QString::fromUtf8(c.name));
        screen->dbdatanasc->setFocus();
        QTest::keyClicks(screen->dbdatanasc, QString::fromLatin1(c.birth));
        // The CPF is written straight into the dataset, bypassing the masked box.
        if (*c.cpf)
            dm->cdsaluno->setValue(QStringLiteral("CPF"), QString::fromLatin1(c.cpf));
        seams.dialogs->shown.clear();
        // Answering no keeps each case unsaved, so an earlier case never becomes a duplicate for a
        // later one.
        seams.dialogs->answers = {false};
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        const QStringList asked = seams.dialogs->texts().filter(QStringLiteral("Possível duplicidade"));
        if (c.asked)
            EXPECT_EQ(asked, QStringList{QStringLiteral("Possível duplicidade: PEDRO TESTE DUPLO (900, 02/03/2026, "
                                                        "AGUARDANDO). Salvar assim mesmo?")})
                << c.name;
        else
            EXPECT_TRUE(asked.isEmpty()) << c.name;
        // Cancel discards the case's record.
        QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    }
}

TEST_F(RequestScreenTest, PlaceInTheQueueFollowsTheRequest)
{
    // Locating through the dataset moves the current row without a click, and the label is read
    // straight afterwards.
    auto placeOf = [this](const QString& name) {
        EXPECT_TRUE(dm->cdsaluno->locate(QStringLiteral("NOME_ALUNO"), name));
        return screen->lblposicaofila->text();
    };
    // Request 4 shares request 1's choice but is SEM VAGA, so request 1 is alone in its queue.
    EXPECT_EQ(placeOf(QStringLiteral("MARIA SILVA")), QStringLiteral("Posição na fila: 1 de 1"));
    EXPECT_EQ(placeOf(QStringLiteral("MARCOS SILVA")), QString()) << "ENCAMINHADO waits in no queue";
    EXPECT_EQ(placeOf(QStringLiteral("JOAO PEREIRA")), QStringLiteral("Posição na fila: 1 de 1"));

    // Moved to Maria's school, grade and shift as it is typed: behind her, ahead of her once urgent.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // The school alone does not change the place yet.
    pick(screen->db_look_escola, QStringLiteral("CMEI GIRASSOL"));
    EXPECT_EQ(screen->lblposicaofila->text(), QStringLiteral("Posição na fila: 1 de 1"));
    pick(screen->db_look_serie, QStringLiteral("MATERNAL I"));
    pick(screen->db_look_turno, QStringLiteral("MATUTINO"));
    // With all three chosen, request 3 joins request 1's queue, behind it because its attendance
    // date is later.
    EXPECT_EQ(screen->lblposicaofila->text(), QStringLiteral("Posição na fila: 2 de 2"));
    pick(screen->dbstatus, QStringLiteral("URGENTE"));
    // URGENTE moves it ahead.
    EXPECT_EQ(screen->lblposicaofila->text(), QStringLiteral("Posição na fila: 1 de 2"));
    pick(screen->dbstatus, QStringLiteral("SEM VAGA"));
    // SEM VAGA takes it out of any queue.
    EXPECT_EQ(screen->lblposicaofila->text(), QString());
    pick(screen->dbstatus, QStringLiteral("URGENTE"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(screen->lblposicaofila->text(), QStringLiteral("Posição na fila: 1 de 2"));
    // After request 3 is saved as urgent, request 1 becomes second.
    EXPECT_EQ(placeOf(QStringLiteral("MARIA SILVA")), QStringLiteral("Posição na fila: 2 de 2"));
}

} // namespace
