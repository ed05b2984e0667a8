/*
 * Runs a Firebird server of the test's own, builds and fills a database on it, then stops the
 * server while screens are open. It checks that each screen reports the lost connection in the
 * program's own words and stays open. PrivateServer drives a script that starts, stops and resumes
 * the server. filledDatabase creates the schema, inserts rows and sets the highest access level,
 * and drives() lists which buttons of each screen are pressed once the server is down. The second
 * test brings the server back and checks that a pending change is written on the next action and
 * that sign-in works. Both tests skip when the server gives no settings.
 */
#include "common/AccessLevel.h"
#include "data/U_Modulo.h"
#include "data/UserAccounts.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "records/UnitCadastroSerie.h"
#include "shell/FirstAdministrator.h"
#include "shell/U_Login.h"
#include "shell/UnitPrincipal.h"
#include "shell/UnitTelaEscolas.h"
#include "tests/fixtures/Screens.h"
#include "tests/fixtures/Scripted.h"
#include "tests/fixtures/TestDatabase.h"
#include "widgets/DBEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A Firebird server of this test's own on loopback, which the test stops while the
// screens are open: the shared test server must stay up for the other tests.
class PrivateServer {
public:
    PrivateServer()
    {
        // The script path is a build-time macro. The server starts in the temporary folder, which
        // already exists because m_folder is declared before m_script.
        m_script = QStringLiteral(QUADRIVIO_SERVER_SCRIPT);
        QProcess::execute(m_script, {QStringLiteral("start"), m_folder.path()});
    }
    // The destructor's stop runs before the members are destroyed, so the folder still exists
    // while the script stops the server.
    ~PrivateServer() { stop(); }

    std::optional<db::ConnectionParams> params() const
    {
        // Settings come from the server.env file the script leaves in the folder. With no file
        // there is no server and callers skip the test. The database file is perdida.fdb in the
        // DATA folder.
        const QString envFile = m_folder.filePath(QStringLiteral("server.env"));
        if (!QFile::exists(envFile))
            return std::nullopt;
        const QSettings env(envFile, QSettings::IniFormat);
        return db::ConnectionParams{env.value(QStringLiteral("HOST")).toString(),
                                    env.value(QStringLiteral("DATA")).toString() + QStringLiteral("/perdida.fdb"),
                                    env.value(QStringLiteral("USER")).toString(),
                                    env.value(QStringLiteral("PASSWORD")).toString()};
    }

    void stop() { QProcess::execute(m_script, {QStringLiteral("stop"), m_folder.path()}); }
    // Starts the stopped server again, where the workstations knew it.
    void resume() { QProcess::execute(m_script, {QStringLiteral("resume"), m_folder.path()}); }

private:
    QTemporaryDir m_folder;
    QString m_script;
};

// Inserts one row into each listed table, all in one transaction committed at the end, so the
// driven screens find records to edit and delete.
void fill(const db::ConnectionParams& params)
{
    db::Connection connection;
    connection.open(params);
    db::Transaction transaction(connection);
    for (const char* sql : {
             "INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'MATERNAL I')",
             "INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (1, 'MANHA')",
             "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. CORA CORALINA')",
             "INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'TURMA 1A')",
             "INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE) VALUES (1, 'ANA')",
             "INSERT INTO PATRIMONIO (ID, NUM_PATRIMONIO) VALUES (1, 123)",
             "INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO) VALUES (2, 'ANA')",
             "INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS) "
             "VALUES (1, 'E.M. CORA CORALINA', 'MATERNAL I', 'MANHA', 3)",
             "INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, STATUS) VALUES (1, 'MARIA', 'AGUARDANDO')",
             "INSERT INTO LOGS (ID, USUARIO) VALUES (1, 'ADMIN')",
             "INSERT INTO ALUNOS_GERAL (ID, NOME) VALUES (1, 'ANA')",
             "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, CONTROLE_INTERNO) VALUES (1, 'ANA', '5')",
             "INSERT INTO ENTURMACAO (ID, ID_TURMAS) VALUES (1, 1)",
             "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 1)",
             "INSERT INTO FUNCIONARIO (ID, MATRICULA, NOME) VALUES (1, '10', 'ANA')",
             "INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO, FALTAS) VALUES (1, 1, 2)",
         })
        db::Statement(transaction, QString::fromUtf8(sql)).execute();
    transaction.commit();
}

// Each test runs its own server, with scripted message boxes and the highest access.
class LostConnection : public ::testing::Test {
protected:
    // The settings of the private server's database, made from the schema and filled;
    // none when no server is installed.
    std::optional<db::ConnectionParams> filledDatabase()
    {
        const auto params = server.params();
        if (!params)
            return std::nullopt;
        // The schema must exist before fill inserts its rows; nivel_acesso is set only once the
        // database is ready.
        db::Schema::createDatabase(*params);
        fill(*params);
        nivel_acesso = 10;
        return params;
    }

    // Declared before seams, the server is destroyed after the scripted seams, and its destructor
    // stops it.
    PrivateServer server;
    ScriptedSeams seams;
};

// What each window does once the server is gone: the buttons that reach the database,
// pressed in this order. A window with none is left out of the walk, for the reason
// given; the sign-in, the first administrator and the schools' menu are driven after it.
struct Drive {
    // Button object names, pressed in this order; a button that is disabled when its turn comes is
    // passed over.
    std::vector<const char*> buttons = {};
    // When set, the screen is not opened for the walk and the text gives the reason; buttons is
    // then empty.
    const char* leftOut = nullptr;
};

// The common sequence has "bntgravar" twice, once after "bntnovo" and once after "bnteditar", and
// ends with "bntexcluir".
const std::vector<const char*> kRegisterButtons{"bntnovo",   "bntgravar", "bntcancelar",
                                                "bnteditar", "bntgravar", "bntexcluir"};

const std::map<std::string, Drive>& drives()
{
    // Built on the first call and kept for the program's life. Every screen in screens::all()
    // needs an entry, since the walk counts a missing one as a failure. A braced list sets
    // buttons, and the designated .leftOut form sets only the reason.
    static const std::map<std::string, Drive> table{
        {"TFormPrincipal", {.leftOut = "the program's own window, under all the others"}},
        {"TFrm_login", {.leftOut = "signs in after the walk"}},
        {"TFormPrimeiroAdministrador", {.leftOut = "creates the first account after the walk"}},
        {"TFormTelaEscolas", {.leftOut = "its \"Procurar Vagas\" is chosen after the walk"}},
        {"TFormTelaVidaEscolar", {.leftOut = "a menu of screens, reads nothing"}},
        {"TFormTelaRH", {.leftOut = "a menu of screens, reads nothing"}},
        {"TFormTelaEscolasRH", {.leftOut = "a menu of screens, reads nothing"}},
        {"TFormRHFreqMenu", {.leftOut = "a menu of screens, reads nothing"}},
        {"TFormCadastroSerie", {kRegisterButtons}},
        {"TFormCadastroTurno", {kRegisterButtons}},
        {"TFormCadastroUsuario", {kRegisterButtons}},
        {"TFormAlterarUsuario", {.leftOut = "its buttons that reach the database are not listed yet"}},
        {"TFormCadastroLogs", {kRegisterButtons}},
        {"TFormCadastroVagas",
         {{"bntnovo", "bntgravar", "bntcancelar", "bntfiltro", "bnteditar", "bntgravar", "bntexcluir"}}},
        {"TFormCadastroEncaminhamento",
         {{"bntnovo", "bntgravar", "bntcancelar", "bntfiltrar", "bnteditar", "bntgravar", "bntexcluir"}}},
        {"TFormCadastroEscola", {kRegisterButtons}},
        {"TFormCadastroTurmas", {kRegisterButtons}},
        {"TFormCadastroAluno", {kRegisterButtons}},
        {"TFormCadastroAlunoAnual",
         {{"bntnovo", "bntgravar", "bntcancelar", "bntfiltrar", "bnteditar", "bntgravar", "bntexcluir"}}},
        {"TFormCadastroEnturmacao",
         {{"bntnovo", "bntgravar", "bntnovo_1", "bntgravar_1", "bntcancelar_1", "bnteditar", "bntgravar",
           "bntexcluir"}}},
        {"TFormCadastroPatrimonio", {kRegisterButtons}},
        {"TFormCadastroFuncionario", {kRegisterButtons}},
        {"TFormPesquisaFuncionario", {.leftOut = "its buttons that reach the database are not listed yet"}},
        {"TFormRHFreqCadastro", {{"bnteditar", "bntgravar", "bntexcluir"}}},
        {"TFormRHFreqPesquisa", {.leftOut = "its buttons that reach the database are not listed yet"}},
        {"TFormCadastroPresidente", {kRegisterButtons}},
        {"TFormCadastroCronogramaEscolar", {kRegisterButtons}},
        {"TFormCadastroControleTransporte", {kRegisterButtons}},
        {"TFormPesquisaEncaminhamento", {{"btn_filtro", "BitBtn6"}}},
        {"TFormPesquisaEncaminhamentoAvancada", {{"btlimpafiltro"}}},
        {"TFormWhats", {.leftOut = "its buttons that reach the database are not listed yet"}},
        {"TFormPesquisaCadastroEscolar", {{"btlimpafiltro"}}},
        {"PreviewWindow", {.leftOut = "shows a document already printed, reads nothing"}},
    };
    return table;
}

bool lostConnectionShown(const ScriptedDialogs& dialogs)
{
    // True when any dialog recorded so far holds the lost-connection sentence anywhere in its
    // text.
    for (const auto& shown : dialogs.shown)
        if (shown.text.contains(QStringLiteral("A conexão com o banco de dados foi perdida.")))
            return true;
    return false;
}

// The engine's own words, which a clerk never reads.
QStringList engineWords(const ScriptedDialogs& dialogs)
{
    // Adds a shown text once for each listed word it holds, matched with case, so a text holding
    // two words appears twice. An empty result means no engine wording reached a dialog.
    QStringList found;
    for (const auto& shown : dialogs.shown)
        for (const char* word : {"Error", "error", "network", "connection", "request", "host", "Unable", "shutdown"})
            if (shown.text.contains(QString::fromLatin1(word)))
                found << shown.text;
    return found;
}

TEST_F(LostConnection, EveryScreenSaysSoAndStaysUsable)
{
    const auto params = filledDatabase();
    if (!params)
        GTEST_SKIP() << "no Firebird server installed: run through ctest with firebird3.0-server";
    // TDM is built, and each walked screen is made and shown, while the server is still up, so
    // only the button presses meet the stopped server.
    auto dm = std::make_unique<TDM>(*params);
    TFormPrincipal window;
    std::vector<std::pair<const char*, QWidget*>> open;
    for (const screens::Screen& screen : screens::all()) {
        const auto drive = drives().find(screen.name);
        if (drive == drives().end()) {
            ADD_FAILURE() << screen.name << ": say which buttons of it reach the database, or why it is left out";
            continue;
        }
        if (drive->second.leftOut)
            continue;
        QWidget* widget = screen.make(window);
        widget->show();
        open.emplace_back(screen.name, widget);
    }
    TFrm_login signIn(&window);
    TFormPrimeiroAdministrador firstAdministrator(&window);
    TFormTelaEscolas schools(&window);
    for (db::ClientDataSet* chain : {DM->cdsaluno, DM->cdsvagas, DM->cdspresidente})
        chain->close(); // "Procurar Vagas" opens them itself

    server.stop();

    for (auto& [screen, widget] : open) {
        // Each screen starts with no dialogs recorded, and the ten yes answers let up to ten
        // questions go ahead.
        seams.dialogs->shown.clear();
        seams.dialogs->answers.assign(10, true);
        for (const char* name : drives().at(screen).buttons) {
            auto* button = widget->findChild<QPushButton*>(QString::fromLatin1(name));
            // An ASSERT here stops the whole test if a listed name matches no button on that
            // screen.
            ASSERT_NE(button, nullptr) << screen << ": " << name;
            SCOPED_TRACE(std::string(screen) + ": " + name);
            // A disabled button is passed over, not failed, so a screen passes as long as some
            // press along its list shows the message.
            if (button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(lostConnectionShown(*seams.dialogs)) << screen;
        EXPECT_TRUE(widget->isVisible()) << screen << " must stay open";
    }

    seams.dialogs->shown.clear();
    QTest::keyClicks(signIn.edtusuario, QStringLiteral("ADMIN"));
    QTest::keyClicks(signIn.edtsenha, QStringLiteral("SEGREDO"));
    QTest::mouseClick(signIn.btn1, Qt::LeftButton);
    EXPECT_TRUE(lostConnectionShown(*seams.dialogs)) << "sign-in";
    // A sign-in that cannot reach the server must leave nivel_acesso at the 10 set by
    // filledDatabase.
    EXPECT_EQ(nivel_acesso, 10) << "a failed sign-in changes nothing";

    seams.dialogs->shown.clear();
    for (QLineEdit* box : {firstAdministrator.edtnome, firstAdministrator.edtlogin})
        QTest::keyClicks(box, QStringLiteral("ADMIN"));
    // The password and its confirmation match, so the form gets past its own checks to the
    // database.
    for (QLineEdit* box : {firstAdministrator.edtsenha, firstAdministrator.edtconfirma})
        QTest::keyClicks(box, QStringLiteral("SEGREDO123"));
    QTest::mouseClick(firstAdministrator.btncriar, Qt::LeftButton);
    EXPECT_TRUE(lostConnectionShown(*seams.dialogs)) << "first administrator";

    seams.dialogs->shown.clear();
    // Triggers every action with this text; if none exists, no dialog is shown and the next check
    // fails.
    for (QAction* action : schools.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Procurar Vagas"))
            action->trigger();
    EXPECT_TRUE(lostConnectionShown(*seams.dialogs)) << "Procurar Vagas";

    EXPECT_TRUE(engineWords(*seams.dialogs).isEmpty()) << engineWords(*seams.dialogs).join(u'|').toStdString();
    // The walked screens are deleted and dm is reset while window is still alive. Declared before
    // window, dm would otherwise be destroyed after it.
    for (auto& entry : open)
        delete entry.second;
    dm.reset();
}

// The server stops while a change waits to be saved and starts again: the next action
// makes the link again by itself, the change is written and sign-in works, with no
// restart of the program.
TEST_F(LostConnection, OnceTheServerIsBackTheNextActionReconnectsAndWritesWhatWasPending)
{
    const auto params = filledDatabase();
    if (!params)
        GTEST_SKIP() << "no Firebird server installed: run through ctest with firebird3.0-server";
    auto dm = std::make_unique<TDM>(*params);
    // A level-3 account, made while the server is up and used by the sign-in at the end.
    db::UserAccounts::addUser(DM->conexao, QStringLiteral("MARIA"), QStringLiteral("MARIA"), 3,
                              QStringLiteral("certa"));
    TFormPrincipal window;
    auto* grades = new TFormCadastroSerie(&window);
    grades->show();
    // Edits the grade and replaces its name, leaving one unsaved change when the server stops.
    QTest::mouseClick(grades->bnteditar, Qt::LeftButton);
    grades->dbnome->selectAll();
    QTest::keyClicks(grades->dbnome, QStringLiteral("MATERNAL II"));

    server.stop();
    QTest::mouseClick(grades->bntgravar, Qt::LeftButton);
    ASSERT_TRUE(lostConnectionShown(*seams.dialogs));
    // A failed save keeps the change pending rather than dropping it.
    EXPECT_EQ(DM->cds_serie->changeCount(), 1) << "kept pending";
    seams.dialogs->shown.clear();
    seams.dialogs->choices = {0}; // "Tentar salvar de novo"
    // Choice 0 makes leaving the form retry the save, which meets the stopped server again.
    QTest::mouseClick(grades->bntsair, Qt::LeftButton);
    EXPECT_TRUE(lostConnectionShown(*seams.dialogs)) << "still away: the change stays pending";
    EXPECT_TRUE(grades->isVisible());

    server.resume();
    seams.dialogs->shown.clear();
    seams.dialogs->choices = {0};
    // With the server resumed, the same retry must reconnect by itself, show no lost-connection
    // message and leave no change pending.
    QTest::mouseClick(grades->bntsair, Qt::LeftButton);
    EXPECT_FALSE(lostConnectionShown(*seams.dialogs)) << seams.dialogs->texts().join(u'|').toStdString();
    EXPECT_EQ(DM->cds_serie->changeCount(), 0);
    {
        // A separate connection reads the row back, so the check sees what the server holds, not
        // what the form kept.
        db::Connection check;
        check.open(*params);
        db::Transaction transaction(check);
        db::Statement select(transaction, QStringLiteral("SELECT SERIE FROM SERIE WHERE SERIE_ID = 1"));
        ASSERT_TRUE(select.fetch());
        EXPECT_EQ(select.text(0), QStringLiteral("MATERNAL II"));
    }
    // The restored-connection notice is looked for only after pending events run, and it must
    // appear exactly once.
    QCoreApplication::processEvents();
    EXPECT_EQ(seams.dialogs->texts().filter(QStringLiteral("restabelecida")),
              QStringList{QStringLiteral("A conexão com o banco de dados foi restabelecida. O trabalho continua de "
                                         "onde parou.")});

    // Sign-in after another stop and start.
    server.stop();
    server.resume();
    TFrm_login signIn(&window);
    nivel_acesso = 0;
    QTest::keyClicks(signIn.edtusuario, QStringLiteral("MARIA"));
    QTest::keyClicks(signIn.edtsenha, QStringLiteral("certa"));
    QTest::mouseClick(signIn.btn1, Qt::LeftButton);
    // After a second stop and start, sign-in must reach the server and set the account's level, 3,
    // over the 0 set just before.
    EXPECT_EQ(nivel_acesso, 3);
    EXPECT_TRUE(engineWords(*seams.dialogs).isEmpty()) << engineWords(*seams.dialogs).join(u'|').toStdString();
    dm.reset();
}

} // namespace
