#include "tests/cli/AdminProcess.h"

#include "tests/fixtures/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

QString refusalOf(const QString& path)
{
    return QStringLiteral("O banco de dados \"%1\" não pode ser aberto sem servidor").arg(path);
}

// One account's embedded engine must not share a file with another's: quadrivio-admin
// opens a file of this account that no other account can write, and refuses, changing
// nothing, one that others can write.
TEST(EmbeddedAccounts, AFileOthersCanWriteIsRefused)
{
    struct Case {
        const char* name;
        mode_t mode;
        bool opens;
    };
    for (const Case& c : {Case{"owner only", 0600, true}, Case{"others read", 0644, true},
                          Case{"anyone writes", 0666, false}, Case{"others write", 0602, false}}) {
        SCOPED_TRACE(c.name);
        const TestDatabase database;
        ASSERT_EQ(::chmod(QFile::encodeName(database.path()).constData(), c.mode), 0);
        const QString config = writeConfigFor(database.folder(), database.params());
        const ProcessRun run = quadrivioAdmin({"user", "add", "ANA", "--name", "Ana", "--level", "3", "--config",
                                               config},
                                              "ana-senha\n");
        if (c.opens) {
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(refusalOf(database.path()))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("README"))) << run.err.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(database.path()).constData(), 0600), 0);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = 'ANA'")), 0);
    }
}

// Accounts made for the test and taken away after it.
class TestAccounts {
public:
    TestAccounts()
    {
        const QString suffix = QString::number(::getpid());
        group = QStringLiteral("qvgrupo") + suffix;
        owner = QStringLiteral("qvdona") + suffix;
        other = QStringLiteral("qvoutra") + suffix;
        m_made = run({"groupadd", group}) && run({"useradd", "-M", "-N", "-g", group, owner}) &&
                 run({"useradd", "-M", "-N", "-g", group, other});
    }
    ~TestAccounts()
    {
        run({"userdel", owner});
        run({"userdel", other});
        run({"groupdel", group});
    }
    bool made() const { return m_made; }

    // quadrivio-admin as `account`, with a home of its own for the embedded engine's files.
    ProcessRun admin(const QString& account, const QStringList& arguments, const QByteArray& input) const
    {
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qvcasa-XXXXXX"));
        ::chmod(QFile::encodeName(home.path()).constData(), 0755);
        runProgram(QStringLiteral("chown"), {account + u':' + group, home.path()});
        // The engine's root and lock folders this process set up are its own account's.
        QStringList command = {"-u",
                               account,
                               "--",
                               "env",
                               "-u",
                               "FIREBIRD",
                               "-u",
                               "FIREBIRD_LOCK",
                               "-u",
                               "XDG_DATA_HOME",
                               "HOME=" + home.path(),
                               QStringLiteral(QUADRIVIO_ADMIN)};
        return runProgram(QStringLiteral("runuser"), command + arguments, input);
    }

    QString group, owner, other;

private:
    static bool run(const QStringList& command) { return runProgram(command.front(), command.mid(1)).status == 0; }
    bool m_made = false;
};

// The department's shared file as the old package made it (one group, writable by the
// group) and a file of one account: every account but the owner of a private file is
// refused, with the file named, and nothing is written.
TEST(EmbeddedAccounts, TwoAccountsNeverShareAnEmbeddedFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making the test's accounts (useradd) needs root: run the tests as root to try two accounts";
    const TestAccounts accounts;
    ASSERT_TRUE(accounts.made());
    struct Case {
        const char* name;
        mode_t mode;
        bool ownerOpens;
    };
    for (const Case& c : {Case{"shared by the group", 0660, false}, Case{"the owner's alone", 0600, true}}) {
        SCOPED_TRACE(c.name);
        const TestDatabase database;
        const QByteArray path = QFile::encodeName(database.path());
        ASSERT_EQ(::chmod(QFile::encodeName(database.folder()).constData(), 0777), 0);
        runProgram(QStringLiteral("chown"), {accounts.owner + u':' + accounts.group, database.path()});
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        const QString config = writeConfigFor(database.folder(), database.params());
        ::chmod(QFile::encodeName(config).constData(), 0644);

        std::vector<QString> refused = {accounts.other};
        if (c.ownerOpens) {
            const ProcessRun run = accounts.admin(accounts.owner,
                                                  {"user", "add", "DONA", "--name", "Dona", "--level", "3", "--config",
                                                   config},
                                                  "dona-senha\n");
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
        } else {
            refused.push_back(accounts.owner);
        }
        for (const QString& account : refused) {
            const ProcessRun run = accounts.admin(account,
                                                  {"user", "add", account, "--name", "Outra", "--level", "3",
                                                   "--config", config},
                                                  account.toUtf8() + "-senha\n");
            EXPECT_EQ(run.status, 1) << account.toStdString();
            EXPECT_TRUE(run.err.contains(refusalOf(database.path()))) << run.err.toStdString();
        }
        // Back to this account's alone, to look inside.
        ASSERT_EQ(::chown(path.constData(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO STARTING WITH 'qv'")), 0);
    }
}

} // namespace
