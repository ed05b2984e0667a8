#include "ShellFixture.h"

#include "FirstAdministrator.h"
#include "PasswordHash.h"
#include "Statement.h"
#include "Transaction.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace {

class SignInTest : public ShellFixture {
protected:
    QString storedPassword(qint64 id)
    {
        db::Transaction transaction(dm->conexao);
        db::Statement select(transaction, QStringLiteral("SELECT SENHA FROM ACESSO WHERE ID_SENHA = :id"));
        select.setValue(QStringLiteral("id"), id);
        return select.fetch() ? select.text(0) : QString();
    }

    QString userPanel() { return window->statusBar()->findChild<QLabel*>(QStringLiteral("barraPanel3"))->text(); }
};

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
}

TEST_F(SignInTest, WrongOrEmptyCredentialsAreRefused)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("SEGREDO"), 3);
    const struct {
        const char* login;
        const char* password;
    } cases[] = {{"MARIA", "errada"}, {"MARIA", "segredo"}, {"maria", "SEGREDO"}, {"", ""}, {"JOAO", "SEGREDO"},
                 {"MARIA", ""}};
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        auto screen = signIn(QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        EXPECT_EQ(seams.dialogs->texts(), QStringList{"acesso negado"}) << c.login << "/" << c.password;
        EXPECT_NE(screen->result(), QDialog::Accepted);
        EXPECT_EQ(nivel_acesso, 0);
        EXPECT_TRUE(dm->CDSlogin->isActive());
        EXPECT_EQ(dm->CDSlogin->recordCount(), 0);
        EXPECT_TRUE(screen->edtusuario->text().isEmpty());
        EXPECT_FALSE(window->mnuCadastro->isEnabled());
    }
    window->tmr1Timer();
    EXPECT_EQ(userPanel(), QStringLiteral("Usuario: "));
}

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
    signIn(QStringLiteral("ANA"), QStringLiteral("segunda"));
    EXPECT_EQ(nivel_acesso, 7);
    EXPECT_EQ(dm->CDSlogin->recordCount(), 1);
    addDuplicate(QStringLiteral("BIA"), QStringLiteral("igual"), 4);
    addDuplicate(QStringLiteral("BIA"), QStringLiteral("igual"), 6);
    window = std::make_unique<TFormPrincipal>();
    signIn(QStringLiteral("BIA"), QStringLiteral("igual"));
    EXPECT_EQ(nivel_acesso, 4) << "the first row returned decides";
}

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
    for (const QString& text : seams.dialogs->texts())
        EXPECT_FALSE(text.contains(QStringLiteral("ANTIGA")));

    window = std::make_unique<TFormPrincipal>();
    signIn(QStringLiteral("JOSE"), QStringLiteral("ANTIGA"));
    EXPECT_EQ(nivel_acesso, 5) << "the hash now does the checking";
}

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

TEST(WorkstationAddress, KeepsOnlyDotsAndDigitsOfTheReply)
{
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral("Current IP Address: 10.1.2.3")), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral("<html>sem numero</html>")), QString());
    EXPECT_EQ(Workstation::addressFromReply(QStringLiteral(" 200.1.2.3\n")), QStringLiteral("200.1.2.3"));
}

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
        QTest::keyClicks(first->edtconfirma, QStringLiteral("Forte#2026"));
        QTest::mouseClick(first->btncriar, Qt::LeftButton);
        QTimer::singleShot(0, [&] { screen.reject(); });
    });
    screen.exec();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(seams.dialogs->texts().contains(QStringLiteral("As duas senhas digitadas são diferentes.")));
    EXPECT_TRUE(db::UserAccounts::hasAnyUser(dm->conexao));

    auto again = signIn(QStringLiteral("ADMIN"), QStringLiteral("Forte#2026"));
    EXPECT_EQ(nivel_acesso, 10);
    EXPECT_EQ(again->result(), QDialog::Accepted);
}

} // namespace
