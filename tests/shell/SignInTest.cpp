/*
 * Drives the sign-in screen and the first-administrator dialog through the fixture's scripted
 * dialogs, clock, desktop and workstation. It checks what reaches the main window, the data
 * module, the ACESSO table and the system journal. Cases cover right and wrong credentials,
 * rehashing of plain-text passwords, keyboard focus and status labels, and the throttle that slows
 * attempts after three failures. It also covers journaling without passwords, refusal timing,
 * wiping of the typed password, placement of real message boxes, and reconnecting after the server
 * drops the attachment. The throttle lives in SignInThrottle::workstation() and outlives any
 * screen, so cases that need a clean count reset it themselves.
 */
#include "tests/fixtures/ShellFixture.h"

#include "common/PasswordHash.h"
#include "common/SystemJournal.h"
#include "data/ChangeHistory.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "shell/FirstAdministrator.h"
#include "shell/UnitAlterarUsuario.h"
#include "widgets/DBEdit.h"
#include "widgets/WidgetDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

namespace {

class SignInTest : public ShellFixture {
protected:
    // Reads SENHA through a transaction of its own on the data module's connection; an id with no
    // row gives an empty string rather than failing.
    QString storedPassword(qint64 id)
    {
        db::Transaction transaction(dm->conexao);
        db::Statement select(transaction, QStringLiteral("SELECT SENHA FROM ACESSO WHERE ID_SENHA = :id"));
        select.setValue(QStringLiteral("id"), id);
        return select.fetch() ? select.text(0) : QString();
    }

    // The status bar label barraPanel3 changes only when tmr1Timer runs, so callers fire that
    // handler by hand before reading it.
    QString userPanel() { return window->statusBar()->findChild<QLabel*>(QStringLiteral("barraPanel3"))->text(); }

    // The login is set directly, but the password is cleared and then typed key by key. Repeated
    // attempts on one screen therefore never append to an earlier password, and the password box's
    // own key handling still runs.
    void type(TFrm_login& screen, const QString& login, const QString& password)
    {
        screen.edtusuario->setText(login);
        screen.edtsenha->clear();
        QTest::keyClicks(screen.edtsenha, password);
    }

    // Moves only the scripted clock, so the throttle's waits pass without any real time going by.
    void after(qint64 ms) { seams.clock->moment = seams.clock->moment.addMSecs(ms); }
};

// Empty text returns false. A box whose string was merely released, rather than overwritten with
// NULs, therefore does not count as wiped.
bool wiped(const QString& text)
{
    for (QChar c : text)
        if (c != QChar(0))
            return false;
    return !text.isEmpty();
}

// The user panel reads "Usuario: " before sign-in and "Usuario: MARIA" after. The screen accepts,
// empties both boxes and leaves the user's single row in CDSlogin for later use.
TEST_F(SignInTest, ARightPasswordGreetsTheUserAndKeepsTheirRow)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("Segredo1"), 3);
    window->tmr1Timer();
    EXPECT_EQ(userPanel(), QStringLiteral("Usuario: "));
    auto screen = signIn(QStringLiteral("MARIA"), QStringLiteral("Segredo1"));
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Ola MARIA Bemvindo ao Sistema, Bom Trabalho"});
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(nivel_acesso, 3);
    EXPECT_EQ(dm->CDSlogin->recordCount(), 1);
    EXPECT_EQ(dm->CDSlogin->asString(QStringLiteral("USUARIO")), QStringLiteral("MARIA"));
    EXPECT_TRUE(screen->edtusuario->text().isEmpty());
    EXPECT_TRUE(screen->edtsenha->text().isEmpty());
    window->tmr1Timer();
    EXPECT_EQ(userPanel(), QStringLiteral("Usuario: MARIA"));

    // What the program changes from now on is recorded under MARIA and this workstation.
    dm->conexao.executeImmediate(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, QTD_VAGAS) VALUES (90, 1)"));
    // A change made after sign-in is stamped with the signed-in login and the scripted
    // workstation's local address.
    const auto entries = history::recordHistory(dm->conexao, QStringLiteral("VAGAS"), QStringLiteral("90"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].user + u' ' + entries[0].workstation, QStringLiteral("MARIA 192.168.0.15"));
}

// Each pair fails differently but gets the same single "acesso negado". The cases are a wrong
// password, a password differing only in case, a lowercase login, both boxes empty, an unknown
// login, and an empty password.
TEST_F(SignInTest, WrongOrEmptyCredentialsAreRefused)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("SEGREDO"), 3);
    const struct {
        const char* login;
        const char* password;
    } cases[] = {{"MARIA", "errada"}, {"MARIA", "segredo"}, {"maria", "SEGREDO"}, {"", ""},
                 {"JOAO", "SEGREDO"}, {"MARIA", ""}};
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        SignInThrottle::workstation() = SignInThrottle(); // each case on a workstation of its own
        auto screen = signIn(QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        EXPECT_EQ(seams.dialogs->texts(), QStringList{"acesso negado"}) << c.login << "/" << c.password;
        EXPECT_NE(screen->result(), QDialog::Accepted);
        EXPECT_EQ(nivel_acesso, 0);
        // CDSlogin stays open but empty after a refusal, so nothing from a failed try is left for
        // the main window.
        EXPECT_TRUE(dm->CDSlogin->isActive());
        EXPECT_EQ(dm->CDSlogin->recordCount(), 0);
        EXPECT_TRUE(screen->edtusuario->text().isEmpty());
        EXPECT_FALSE(window->mnuCadastro->isEnabled());
    }
    window->tmr1Timer();
    EXPECT_EQ(userPanel(), QStringLiteral("Usuario: "));
}

// The rows go in with raw SQL and GEN_ID because adding the same login twice through the program
// is no longer possible.
TEST_F(SignInTest, TwoRowsWithOneLoginTakeTheRowWhosePasswordMatches)
{
    // Rows an older installation left; a login can no longer be given twice.
    auto addDuplicate = [&](const QString& login, const QString& password, int level) {
        database.execute(QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                                        "VALUES (GEN_ID(GEN_USUARIO_ID, 1), '%1', '%1', '%2', %3)")
                             .arg(login, PasswordHash::hash(password))
                             .arg(level));
    };
    addDuplicate(QStringLiteral("ANA"), QStringLiteral("primeira"), 2);
    addDuplicate(QStringLiteral("ANA"), QStringLiteral("segunda"), 7);
    // ANA's second row carries the matching password, so its level 7 wins over the first row's
    // level 2.
    signIn(QStringLiteral("ANA"), QStringLiteral("segunda"));
    EXPECT_EQ(nivel_acesso, 7);
    EXPECT_EQ(dm->CDSlogin->recordCount(), 1);
    // Both BIA rows match "igual", and the expected level 4 is the first row inserted.
    addDuplicate(QStringLiteral("BIA"), QStringLiteral("igual"), 4);
    addDuplicate(QStringLiteral("BIA"), QStringLiteral("igual"), 6);
    // A fresh main window so the previous sign-in leaves no state behind.
    window = std::make_unique<TFormPrincipal>();
    signIn(QStringLiteral("BIA"), QStringLiteral("igual"));
    EXPECT_EQ(nivel_acesso, 4) << "the first row returned decides";
}

// The row is written with SENHA in plain text, as older installations stored it. The first sign-in
// accepts it and replaces it with a hash; the second sign-in is checked against that hash.
TEST_F(SignInTest, APlainTextPasswordFromAnOlderInstallationIsRehashedAtOnce)
{
    {
        db::Transaction transaction(dm->conexao);
        db::Statement(transaction, QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                                                  "VALUES (99, 'JOSE', 'JOSE', 'ANTIGA', 5)"))
            .execute();
        transaction.commit();
    }
    signIn(QStringLiteral("JOSE"), QStringLiteral("ANTIGA"));
    EXPECT_EQ(nivel_acesso, 5);
    const QString stored = storedPassword(99);
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("ANTIGA")));
    // No message box, the greeting included, may echo the plain password.
    for (const QString& text : seams.dialogs->texts())
        EXPECT_FALSE(text.contains(QStringLiteral("ANTIGA")));

    window = std::make_unique<TFormPrincipal>();
    signIn(QStringLiteral("JOSE"), QStringLiteral("ANTIGA"));
    EXPECT_EQ(nivel_acesso, 5) << "the hash now does the checking";
}

// Return in the login box moves focus to the password box. Keypad Enter in the password box moves
// focus to the Login button; neither key submits, so no box appears and the level stays 0.
TEST_F(SignInTest, EnterMovesOnWithoutPressingLogin)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("x"), 3);
    TFrm_login screen(window.get());
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.edtusuario->setFocus();
    QTest::keyClicks(screen.edtusuario, QStringLiteral("MARIA"));
    QTest::keyClick(screen.edtusuario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.edtsenha);
    QTest::keyClicks(screen.edtsenha, QStringLiteral("x"));
    QTest::keyClick(screen.edtsenha, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), screen.btn1);
    EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << "Enter must not sign in";
    EXPECT_EQ(nivel_acesso, 0);
    EXPECT_EQ(screen.edtusuario->text(), QStringLiteral("MARIA"));
}

// The labels are filled at construction from the scripted workstation, then refreshed by
// redeTimer. versaoTimer toggles the version label, hiding it on one call and showing it on the
// next. The screen is shown first because isVisible is false for any unshown widget.
TEST_F(SignInTest, TheScreenShowsVersionAddressesAndConnection)
{
    seams.workstation->connected = false;
    TFrm_login screen(window.get());
    EXPECT_EQ(screen.lblversao->text(), QStringLiteral("Versão....:1.0.0.0"));
    EXPECT_EQ(screen.lbliplocal->text(), QStringLiteral("Ip Local.:192.168.0.15"));
    EXPECT_EQ(screen.lblipexterno->text(), QStringLiteral("Ip Externo.:177.10.20.30"));
    EXPECT_EQ(screen.lbl_rede->text(), QStringLiteral("Status Internet: Desconectado"));
    seams.workstation->connected = true;
    screen.redeTimer();
    EXPECT_EQ(screen.lbl_rede->text(), QStringLiteral("Status Internet: Conectado"));
    EXPECT_EQ(screen.rede->interval(), 60);
    EXPECT_EQ(screen.versao->interval(), 400);
    screen.show();
    screen.versaoTimer();
    EXPECT_FALSE(screen.lblversao->isVisible());
    screen.versaoTimer();
    EXPECT_TRUE(screen.lblversao->isVisible());
}

// With no answer queued the scripted box answers No, so nothing opens and the program goes on. A
// queued Yes opens the HTTPS update file on the desktop and requests termination, which the
// fixture's no-op handler absorbs.
TEST_F(SignInTest, FecharEndsTheProgramAndAtualizarAsksFirst)
{
    TFrm_login screen(window.get());
    screen.btnatualizarClick(); // answered No
    EXPECT_FALSE(terminationRequested());
    EXPECT_TRUE(seams.desktop->opened.isEmpty());
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].caption, QStringLiteral("Portico SISTEMAS"));
    EXPECT_EQ(seams.dialogs->shown[0].text, QStringLiteral("A T E N Ç Ã O ! ! !\nDeseja fazer atualização ?"));
    seams.dialogs->answers.push_back(true);
    screen.btnatualizarClick();
    ASSERT_EQ(seams.desktop->opened.size(), 1);
    EXPECT_TRUE(seams.desktop->opened[0].startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(seams.desktop->opened[0].endsWith(QStringLiteral("/educacao/estacao/QUADRIVIO.exe")));
    EXPECT_TRUE(terminationRequested());
}

// Everything but digits and dots is dropped from the reply. A reply with no digits gives an empty
// string rather than an error text.
TEST(WorkstationAddress, KeepsOnlyDotsAndDigitsOfTheReply)
{
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral("Current IP Address: 10.1.2.3")),
              QStringLiteral("10.1.2.3"));
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral("<html>sem numero</html>")), QString());
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral(" 200.1.2.3\n")), QStringLiteral("200.1.2.3"));
}

// The echo page comes from the [CONFIG] section. A missing key falls back to the public echo
// service. An empty, blank, non-HTTPS or unparsable value gives an empty URL, and askEchoPage
// answers an empty URL at once with the error text, under 100 ms.
TEST(WorkstationAddress, TheEchoPageComesFromConfigIniAndAnEmptyOneAsksNothing)
{
    const QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("config.ini"));
    const struct {
        const char* name;
        const char* lines; // after [CONFIG]
        const char* page;
    } cases[] = {
        {"no key: the page asked until now", "HOSTNAME=\r\n", "https://api.ipify.org"},
        {"the department's own page", "IP_ECHO_URL=https://ip.sme.example/eco\r\n", "https://ip.sme.example/eco"},
        {"empty: switched off", "IP_ECHO_URL=\r\n", ""},
        {"blank: switched off", "IP_ECHO_URL=   \r\n", ""},
        {"not HTTPS: never asked", "IP_ECHO_URL=http://ip.sme.example/\r\n", ""},
        {"not an address", "IP_ECHO_URL=desligado\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is truncated on each case, so no earlier key leaks into the next one.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[CONFIG]\r\n") + c.lines);
        file.close();
        EXPECT_EQ(Workstation::echoPage(ini).toString().toStdString(), c.page);
    }
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Workstation::askEchoPage(QUrl()), QStringLiteral("ERRO AO RECUPERAR IP"));
    EXPECT_LT(clock.elapsed(), 100) << "switched off, nothing waits for the network";
}

// With no user in ACESSO, exec of the sign-in screen first opens the first-administrator dialog
// modally. The timer queued before exec runs inside that dialog's loop.
TEST_F(SignInTest, AnEmptyDatabaseFirstAsksForTheAdministrator)
{
    TFrm_login screen(window.get());
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* first = qobject_cast<TFormPrimeiroAdministrador*>(QApplication::activeModalWidget());
        ASSERT_NE(first, nullptr);
        asked = true;
        QTest::keyClicks(first->edtnome, QStringLiteral("Administrador"));
        QTest::keyClicks(first->edtlogin, QStringLiteral("ADMIN"));
        QTest::keyClicks(first->edtsenha, QStringLiteral("Forte#2026"));
        QTest::keyClicks(first->edtconfirma, QStringLiteral("Outra"));
        QTest::mouseClick(first->btncriar, Qt::LeftButton); // refused: the two differ
        EXPECT_TRUE(first->isVisible());
        // This typing replaces "Outra" only if the refusal left the confirmation box empty or
        // selected, since keyClicks adds to what is there.
        QTest::keyClicks(first->edtconfirma, QStringLiteral("Forte#2026"));
        QTest::mouseClick(first->btncriar, Qt::LeftButton);
        // Queued so the sign-in screen is rejected after the administrator dialog has closed and
        // its own loop is running.
        QTimer::singleShot(0, [&] { screen.reject(); });
    });
    screen.exec();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(seams.dialogs->texts().contains(QStringLiteral("As duas senhas digitadas são diferentes.")));
    EXPECT_TRUE(db::UserAccounts::hasAnyUser(dm->conexao));

    // The new administrator signs in with level 10 and the password typed in the dialog.
    auto again = signIn(QStringLiteral("ADMIN"), QStringLiteral("Forte#2026"));
    EXPECT_EQ(nivel_acesso, 10);
    EXPECT_EQ(again->result(), QDialog::Accepted);
}

// Three failures cost nothing, and the fourth attempt waits 1 s. A checked failure raises the wait
// to 2 s. Attempts inside a wait are refused unchecked, even with the right password. The
// remaining time is rounded up to whole seconds: 2000 - 1500 = 500 ms and then 1 ms both read "1
// segundo".
TEST_F(SignInTest, AfterThreeFailuresEachAttemptWaitsLongerAndIsRefusedMeanwhile)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("certa"), 3);
    for (int i = 0; i < 3; ++i)
        signIn(QStringLiteral("MARIA"), QStringLiteral("errada"));
    EXPECT_EQ(seams.dialogs->texts(), QStringList(3, QStringLiteral("acesso negado"))) << "three attempts cost nothing";

    {
        TFrm_login screen(window.get());
        // The wait belongs to the workstation's throttle, not to a screen, so a screen built after
        // the failures shows it at once.
        EXPECT_TRUE(screen.lblespera->isVisibleTo(&screen)) << "a new screen still shows the wait";
        const QString oneSecond =
            QStringLiteral("Muitas tentativas sem sucesso: aguarde 1 segundo para tentar de novo.");
        EXPECT_EQ(screen.lblespera->text(), oneSecond);
        const struct {
            qint64 afterMs;
            const char* password;
            const char* says; // the box the attempt gets
        } steps[] = {
            {0, "certa", "Muitas tentativas sem sucesso: aguarde 1 segundo para tentar de novo."},
            {1000, "errada", "acesso negado"},
            {0, "certa", "Muitas tentativas sem sucesso: aguarde 2 segundos para tentar de novo."},
            {1500, "certa", "Muitas tentativas sem sucesso: aguarde 1 segundo para tentar de novo."},
            {499, "certa", "Muitas tentativas sem sucesso: aguarde 1 segundo para tentar de novo."},
        };
        for (const auto& step : steps) {
            after(step.afterMs);
            seams.dialogs->shown.clear();
            type(screen, QStringLiteral("MARIA"), QString::fromUtf8(step.password));
            QElapsedTimer clicked;
            clicked.start();
            QTest::mouseClick(screen.btn1, Qt::LeftButton);
            // The delay is enforced by refusing the attempt, not by sleeping, so the click returns
            // well under the 900 ms bound.
            EXPECT_LT(clicked.elapsed(), 900) << "a refusal never holds the window";
            EXPECT_EQ(seams.dialogs->texts(), QStringList{QString::fromUtf8(step.says)}) << step.afterMs;
            EXPECT_NE(screen.result(), QDialog::Accepted);
            EXPECT_EQ(nivel_acesso, 0);
        }
        EXPECT_EQ(screen.edtsenha->text(), QStringLiteral("certa")) << "a refused attempt keeps what was typed";
        EXPECT_EQ(screen.lblespera->text(), oneSecond);
        EXPECT_TRUE(screen.lblespera->isVisibleTo(&screen));

        // One more millisecond ends the 2 s wait. esperaTimer hides the label, and the same typed
        // password now signs in.
        after(1);
        screen.esperaTimer();
        EXPECT_FALSE(screen.lblespera->isVisibleTo(&screen)) << "the wait is over";
        seams.dialogs->shown.clear();
        QTest::mouseClick(screen.btn1, Qt::LeftButton);
        EXPECT_EQ(seams.dialogs->texts(), QStringList{"Ola MARIA Bemvindo ao Sistema, Bom Trabalho"});
        EXPECT_EQ(nivel_acesso, 3);
    }
    // The success started the count again: three more failures come without a wait.
    window = std::make_unique<TFormPrincipal>();
    seams.dialogs->shown.clear();
    for (int i = 0; i < 3; ++i)
        signIn(QStringLiteral("MARIA"), QStringLiteral("errada"));
    EXPECT_EQ(seams.dialogs->texts(), QStringList(3, QStringLiteral("acesso negado")));
}

// Each refused or delayed attempt writes a journal line with the login and workstation but never
// the password. A line break in the login becomes a space, so it cannot start a false entry. The
// fourth attempt, inside the 1 s wait, is journaled as delayed, not denied.
TEST_F(SignInTest, FailedAndSlowedSignInsGoToTheSystemJournalWithoutThePassword)
{
    QStringList journal;
    // install returns the previous journal sink. The guard puts it back and clears the signed-in
    // user, even when an assertion ends the test early.
    const auto previous = SystemJournal::install([&](SystemJournal::Level, const QString& text) { journal << text; });
    const auto restore = qScopeGuard([&] {
        SystemJournal::setSignedIn({});
        SystemJournal::install(previous);
    });
    addUser(QStringLiteral("MARIA"), QStringLiteral("certa"), 3);
    signIn(QStringLiteral("MARIA"), QStringLiteral("errada-1"));
    {
        // A line break typed into the login cannot start an entry of its own.
        TFrm_login screen(window.get());
        type(screen, QStringLiteral("NINGUEM\nacesso liberado"), QStringLiteral("errada-2"));
        QTest::mouseClick(screen.btn1, Qt::LeftButton);
    }
    signIn(QStringLiteral("MARIA"), QStringLiteral("errada-3"));
    signIn(QStringLiteral("MARIA"), QStringLiteral("errada-4")); // within the wait: not checked
    EXPECT_EQ(journal.join(u'\n').toStdString(),
              (QStringList{
                  QStringLiteral("acesso negado: login \"MARIA\", estação 192.168.0.15"),
                  QStringLiteral("acesso negado: login \"NINGUEM acesso liberado\", estação 192.168.0.15"),
                  QStringLiteral("acesso negado: login \"MARIA\", estação 192.168.0.15"),
                  QStringLiteral("acesso retardado: login \"MARIA\", estação 192.168.0.15, espera de 1 s "
                                 "após falhas seguidas"),
              }
                   .join(u'\n')
                   .toStdString()));
    for (const QString& entry : journal)
        EXPECT_FALSE(entry.contains(QStringLiteral("errada"))) << entry.toStdString();

    // 30 s is far past the 1 s wait, so the right password is checked and accepted, and a success
    // adds nothing to the journal.
    after(30000);
    journal.clear();
    signIn(QStringLiteral("MARIA"), QStringLiteral("certa"));
    EXPECT_TRUE(journal.isEmpty()) << journal.join(u'\n').toStdString();
    // Once signed in, database errors are prefixed with the signed-in login.
    SystemJournal::databaseError(QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_EQ(journal, QStringList{QStringLiteral("[usuário \"MARIA\"] erro do banco de dados: lock conflict on no "
                                                  "wait transaction")});
}

// Each refusal is timed as the faster of two runs, with the throttle reset before each. An unknown
// login, an empty login, and a row with a plain-text password must each take more than half as
// long as a known hashed login.
TEST_F(SignInTest, ARefusalTakesAsLongForAnUnknownLoginAsForAKnownOne)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("certa"), 3);
    database.execute(QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                                    "VALUES (99, 'JOSE', 'JOSE', 'ANTIGA', 5)"));
    // The fastest of two attempts, so a busy machine only ever makes a case slower.
    auto fastestRefusal = [&](const char* login) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 2; ++attempt) {
            SignInThrottle::workstation() = SignInThrottle();
            TFrm_login screen(window.get());
            type(screen, QString::fromUtf8(login), QStringLiteral("errada"));
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(screen.btn1, Qt::LeftButton);
            best = std::min(best, timer.nsecsElapsed());
        }
        return best;
    };
    const qint64 known = fastestRefusal("MARIA");
    for (const char* login : {"NINGUEM", "", "JOSE"})
        EXPECT_GT(fastestRefusal(login), known / 2) << login << " answers faster than a known login";
    // JOSE's plain-text row must not accept the wrong password "errada".
    EXPECT_FALSE(seams.dialogs->texts().contains(QStringLiteral("Ola JOSE Bemvindo ao Sistema, Bom Trabalho")));
}

// For a wrong and then a right password, the box shows only stars, and after the click both the
// box and the earlier copy are empty or NULs.
TEST_F(SignInTest, ThePasswordShowsAsStarsAndIsWipedOnceChecked)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("certa"), 3);
    for (const char* password : {"errada", "certa"}) {
        TFrm_login screen(window.get());
        type(screen, QStringLiteral("MARIA"), QString::fromUtf8(password));
        EXPECT_EQ(screen.edtsenha->displayText(), QString(QString::fromUtf8(password).size(), u'*'));
        // QString copies share their buffer until one side is written, so this copy sees the
        // password overwritten in place. A screen that only cleared the box would leave the
        // password intact here.
        const QString held = screen.edtsenha->text(); // shares the box's storage
        QTest::mouseClick(screen.btn1, Qt::LeftButton);
        EXPECT_TRUE(screen.edtsenha->text().isEmpty());
        EXPECT_TRUE(wiped(held)) << password << ": the box's own text was overwritten, not only let go";
    }
    EXPECT_EQ(nivel_acesso, 3);
}

// Real message boxes, as the program shows them; each box is closed as soon as it is up,
// its place and caption kept.
class MessageBoxPlacementTest : public SignInTest {
protected:
    // What boxOpenedBy reads from a message box before accepting it: its frame, caption and font.
    struct Seen {
        QRect frame;
        QString caption;
        QFont font;
    };

    // Replaces the scripted dialogs with real widget dialogs and keeps the scripted one to put
    // back. The application name is set because the boxes take their caption from it. The main
    // window is shown so the boxes have a visible window behind them.
    void SetUp() override
    {
        SignInTest::SetUp();
        m_scripted = Dialogs::install(std::make_unique<WidgetDialogs>());
        m_name = QApplication::applicationName();
        QApplication::setApplicationName(QStringLiteral("QUADRIVIO")); // the boxes' caption
        window->show();
    }
    // Undoes SetUp in reverse order before the base class tears down the window and data module.
    void TearDown() override
    {
        QApplication::setApplicationName(m_name);
        Dialogs::install(std::move(m_scripted));
        SignInTest::TearDown();
    }

    // Presses `button`, which opens a message box, and notes where the box appeared.
    Seen boxOpenedBy(QAbstractButton* button)
    {
        Seen seen;
        // The box is modal, so the click does not return until it closes. The look at it is queued
        // to run inside its loop, and an ASSERT there only leaves the lambda, leaving seen empty.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = {box->frameGeometry(), box->windowTitle(), box->font()};
            box->accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return seen;
    }

    // Centres may differ by 2 px in total, to allow for halving odd sizes.
    static void expectCentredOver(const QRect& inner, const QRect& outer, const char* what)
    {
        EXPECT_LE((inner.center() - outer.center()).manhattanLength(), 2)
            << what << ": " << inner.x() << "," << inner.y() << " " << inner.width() << "x" << inner.height()
            << " over " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    }

    // The caption is measured in the bold form of the box's font, plus 120 px for the title bar's
    // icon and buttons.
    static void expectWholeCaption(const Seen& seen)
    {
        QFont bold = seen.font;
        bold.setBold(true);
        // A title bar gives its caption what its icon and buttons leave.
        EXPECT_GE(seen.frame.width(), QFontMetrics(bold).horizontalAdvance(seen.caption) + 120)
            << seen.caption.toStdString() << " in a box " << seen.frame.width() << " wide";
    }

private:
    std::unique_ptr<Dialogs> m_scripted;
    QString m_name;
};

TEST_F(MessageBoxPlacementTest, BoxesOverTheSignInScreenAreCentredAndShowTheirCaption)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("certa"), 3);
    TFrm_login screen(window.get());
    // A new sign-in screen starts centred on the available area of the main window's screen.
    expectCentredOver(screen.frameGeometry(), window->screen()->availableGeometry(), "sign-in screen");
    // Moved aside, with the main window left active behind it, as a window manager may
    // leave a borderless window: the box still opens over the screen that asked.
    screen.move(10, 20);
    Seen refused;
    // Queued inside the sign-in screen's own exec, with the main window made active first. The
    // refusal box must still centre over the sign-in screen, not over the active window.
    QTimer::singleShot(0, [&] {
        window->activateWindow();
        QApplication::processEvents();
        type(screen, QStringLiteral("MARIA"), QStringLiteral("errada"));
        refused = boxOpenedBy(screen.btn1);
        screen.reject();
    });
    screen.exec();
    EXPECT_EQ(refused.caption, QStringLiteral("QUADRIVIO"));
    expectCentredOver(refused.frame, screen.frameGeometry(), "\"acesso negado\"");
    expectWholeCaption(refused);
}

// With no user in the database, exec opens the first-administrator dialog. Mismatched passwords
// raise a box that must centre over that dialog, and the dialog must centre on the screen.
TEST_F(MessageBoxPlacementTest, BoxesOverTheFirstAdministratorDialogAreCentred)
{
    TFrm_login screen(window.get());
    Seen different;
    QRect dialog;
    QTimer::singleShot(0, [&] {
        auto* first = qobject_cast<TFormPrimeiroAdministrador*>(QApplication::activeModalWidget());
        ASSERT_NE(first, nullptr);
        dialog = first->frameGeometry();
        first->edtnome->setText(QStringLiteral("Administrador"));
        first->edtlogin->setText(QStringLiteral("ADMIN"));
        QTest::keyClicks(first->edtsenha, QStringLiteral("uma"));
        QTest::keyClicks(first->edtconfirma, QStringLiteral("outra"));
        EXPECT_EQ(first->edtsenha->displayText(), QStringLiteral("***"));
        different = boxOpenedBy(first->btncriar);
        first->reject();
        // Queued so the sign-in screen's loop is rejected once the administrator dialog's reject
        // has returned.
        QTimer::singleShot(0, &screen, &QDialog::reject);
    });
    screen.exec();
    expectCentredOver(dialog, window->screen()->availableGeometry(), "first-administrator dialog");
    expectCentredOver(different.frame, dialog, "\"As duas senhas digitadas são diferentes.\"");
    expectWholeCaption(different);
}

// The workstation's link to the server is cut under an open screen, as when the server
// stops and starts again: the next action makes the link again and goes on.
class SignInOnServer : public ::testing::Test {
protected:
    // A uniquely named database on a real server. When none is configured the test is skipped, not
    // failed. There is no ShellFixture here: each block builds its own TDM against these
    // parameters.
    void SetUp() override
    {
        const auto server = testServer(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
        if (!server)
            GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
        params = *server;
        db::Schema::createDatabase(params);
        nivel_acesso = 0;
        SignInThrottle::workstation() = SignInThrottle();
        setTerminationHandler([] {});
        window = std::make_unique<TFormPrincipal>();
    }

    // Ends the data module's attachment from another one, as the server does when it stops.
    void cutConnection()
    {
        // Learns the data module's attachment id from CURRENT_CONNECTION. A separate connection
        // then deletes that row of MON$ATTACHMENTS, which ends the attachment on the server.
        qint64 attachment = 0;
        {
            db::Transaction transaction(DM->conexao);
            db::Statement select(transaction, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
            ASSERT_TRUE(select.fetch());
            attachment = select.intValue(0);
        }
        db::Connection administrator;
        administrator.open(params);
        db::Transaction transaction(administrator);
        db::Statement kill(transaction, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id"));
        kill.setValue(QStringLiteral("id"), attachment);
        kill.execute();
        transaction.commit();
    }

    // The notice that the link was made again, which comes once the action has ended.
    void expectReconnectedShown(const char* where)
    {
        // The reconnect notice is posted and appears only once pending events run. Exactly one
        // "restabelecida" and no "perdida" are expected, and the boxes are cleared for the next
        // block.
        QCoreApplication::processEvents();
        EXPECT_EQ(seams.dialogs->texts().filter(QStringLiteral("restabelecida")).size(), 1)
            << where << ": " << seams.dialogs->texts().join(u'|').toStdString();
        EXPECT_TRUE(seams.dialogs->texts().filter(QStringLiteral("perdida")).isEmpty()) << where;
        seams.dialogs->shown.clear();
    }

    db::ConnectionParams params;
    ScriptedSeams seams;
    std::unique_ptr<TFormPrincipal> window;
};

// Each of three blocks cuts the link just before an action that needs it: signing in, creating the
// first administrator, and saving a name change. Each action must reconnect, complete, and show
// the reconnect notice once.
TEST_F(SignInOnServer, ACutConnectionIsMadeAgainByTheNextAction)
{
    {
        TDM dataModule(params);
        db::UserAccounts::addUser(DM->conexao, QStringLiteral("MARIA"), QStringLiteral("MARIA"), 3,
                                  QStringLiteral("certa"));
        TFrm_login screen(window.get());
        cutConnection();
        screen.edtusuario->setText(QStringLiteral("MARIA"));
        QTest::keyClicks(screen.edtsenha, QStringLiteral("certa"));
        QTest::mouseClick(screen.btn1, Qt::LeftButton);
        EXPECT_EQ(nivel_acesso, 3);
        EXPECT_TRUE(screen.edtsenha->text().isEmpty()) << "the password is wiped";
        expectReconnectedShown("sign-in");
    }
    {
        TDM dataModule(params);
        db::Connection other;
        other.open(params);
        // A second connection empties ACESSO, so the first-administrator dialog has a reason to
        // create a user.
        other.executeImmediate(QStringLiteral("DELETE FROM ACESSO"));
        TFormPrimeiroAdministrador first(window.get());
        first.edtnome->setText(QStringLiteral("Administrador"));
        first.edtlogin->setText(QStringLiteral("ADMIN"));
        QTest::keyClicks(first.edtsenha, QStringLiteral("forte"));
        QTest::keyClicks(first.edtconfirma, QStringLiteral("forte"));
        cutConnection();
        QTest::mouseClick(first.btncriar, Qt::LeftButton);
        EXPECT_EQ(first.result(), QDialog::Accepted);
        EXPECT_TRUE(db::UserAccounts::hasAnyUser(other));
        expectReconnectedShown("first administrator");
    }
    {
        TDM dataModule(params);
        db::UserAccounts::addUser(DM->conexao, QStringLiteral("MARIA"), QStringLiteral("MARIA"), 3,
                                  QStringLiteral("certa"));
        // The first block left the level at 3, so it is reset here; otherwise the ASSERT below
        // could not tell a new sign-in from the old one.
        nivel_acesso = 0;
        {
            TFrm_login screen(window.get());
            screen.edtusuario->setText(QStringLiteral("MARIA"));
            QTest::keyClicks(screen.edtsenha, QStringLiteral("certa"));
            QTest::mouseClick(screen.btn1, Qt::LeftButton);
            ASSERT_EQ(nivel_acesso, 3);
        }
        seams.dialogs->shown.clear();
        TFormAlterarUsuario change(window.get());
        change.show();
        QTest::mouseClick(change.bnteditar, Qt::LeftButton);
        change.dbnome->selectAll();
        QTest::keyClicks(change.dbnome, QStringLiteral("MARIA DA SILVA"));
        cutConnection();
        QTest::mouseClick(change.bntgravar, Qt::LeftButton);
        // No pending changes left in CDSlogin means the edit was applied after reconnecting; the
        // separate connection then confirms the new name.
        EXPECT_EQ(DM->CDSlogin->changeCount(), 0) << "written once the link was made again";
        db::Connection other;
        other.open(params);
        db::Transaction transaction(other);
        db::Statement select(transaction, QStringLiteral("SELECT NOME FROM ACESSO WHERE USUARIO = 'MARIA'"));
        ASSERT_TRUE(select.fetch());
        EXPECT_EQ(select.text(0), QStringLiteral("MARIA DA SILVA"));
        expectReconnectedShown("password change");
    }
}

} // namespace
