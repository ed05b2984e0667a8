#include "tests/fixtures/OldDatabase.h"
#include "tests/fixtures/ShellFixture.h"

#include "common/PasswordHash.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SchemaVersion.h"

#include <QTemporaryDir>

namespace {

// The sign-in screen on a department's database taken over by `upgrade`, in each
// character set the old systems used: the users' rows as the old system wrote them, each
// password in plain text.
class OldDatabaseSignInTest : public ShellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const QString characterSet = QString::fromLatin1(GetParam());
        old.emplace(folder.filePath(QStringLiteral("old.fdb")), characterSet, characterSet);
        old->execute({
            QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                           "VALUES (1, 'Maria José', 'MARIA', 'SEGREDO', 10)"),
            QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                           "VALUES (2, 'João Conceição', 'JOÃO', 'coração', 5)"),
        });
        {
            db::Connection connection;
            connection.open(old->params());
            db::Schema::upgrade(connection);
        }
        ShellFixture::SetUp();
        // The program on the old database instead of the test database.
        window.reset();
        dm = std::make_unique<TDM>(old->params());
        window = std::make_unique<TFormPrincipal>();
    }

    // On a main window of its own, types as a clerk does, accents too, and presses
    // "Login". True when the screen let the user in.
    bool signInTyping(const QString& login, const QString& password)
    {
        SignInThrottle::workstation() = SignInThrottle();
        window = std::make_unique<TFormPrincipal>();
        TFrm_login screen(window.get());
        window->watchSignIn(&screen);
        typeText(screen.edtusuario, login);
        typeText(screen.edtsenha, password);
        QTest::mouseClick(screen.btn1, Qt::LeftButton);
        return screen.result() == QDialog::Accepted;
    }

    // A column of a user's row, as the file holds it.
    QByteArray stored(const char* column, qint64 id)
    {
        return old->rawBytes(
            QStringLiteral("SELECT %1 FROM ACESSO WHERE ID_SENHA = %2").arg(QLatin1String(column)).arg(id));
    }

    QTemporaryDir folder;
    std::optional<OldDatabase> old;
};

TEST_P(OldDatabaseSignInTest, TheFirstSignInWithAPlainPasswordStoresItsHash)
{
    struct User {
        qint64 id;
        const char* login;
        const char* password;
        const char* otherCase; // refused: the password is compared as typed
        const char* name;
        int level;
    };
    const User users[] = {
        {1, "MARIA", "SEGREDO", "segredo", "Maria José", 10},
        {2, "JOÃO", "coração", "CORAÇÃO", "João Conceição", 5},
    };
    for (const User& user : users) {
        SCOPED_TRACE(user.login);
        const QString login = QString::fromUtf8(user.login);
        const QString password = QString::fromUtf8(user.password);

        EXPECT_FALSE(signInTyping(login, QString::fromUtf8(user.otherCase)));
        EXPECT_EQ(nivel_acesso, 0);
        EXPECT_EQ(stored("SENHA", user.id), old->encode(password)) << "a refused try changes nothing";

        EXPECT_TRUE(signInTyping(login, password));
        EXPECT_EQ(nivel_acesso, user.level);
        const QString hash = QString::fromLatin1(stored("SENHA", user.id));
        EXPECT_TRUE(PasswordHash::isHash(hash)) << hash.toStdString();
        EXPECT_TRUE(PasswordHash::verify(hash, password));
        // The rest of the row stays as the old system wrote it, for the old system to read.
        EXPECT_EQ(stored("NOME", user.id), old->encode(QString::fromUtf8(user.name)));
        EXPECT_EQ(stored("USUARIO", user.id), old->encode(login));

        EXPECT_TRUE(signInTyping(login, password)) << "the hash now does the checking";
        EXPECT_EQ(nivel_acesso, user.level);
        EXPECT_EQ(QString::fromLatin1(stored("SENHA", user.id)), hash);
    }
    for (const QString& text : seams.dialogs->texts())
        EXPECT_FALSE(text.contains(QStringLiteral("SEGREDO")) || text.contains(QStringLiteral("coração")))
            << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CharacterSets, OldDatabaseSignInTest, ::testing::Values("NONE", "WIN1252", "ISO8859_1"),
                         [](const auto& suite) { return std::string(suite.param); });

} // namespace
