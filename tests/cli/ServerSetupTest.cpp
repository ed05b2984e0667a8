#include "tests/cli/AdminProcess.h"

#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

QString currentUser()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// The server's set-up as the administrator runs it on the server, then the department's
// day: two workstations, each a process of its own with the config.ini lines the set-up
// printed, sign in and save requests at the same time; the nightly backup runs through
// the server and is checked.
TEST(ServerSetup, TwoWorkstationsWorkOnTheDatabaseItCreates)
{
    const auto server = testServer(QStringLiteral("nada.fdb"));
    if (!server)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    const QString folder = QFileInfo(server->database).absolutePath() + u'/' +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/sme");
    const QString database = folder + QStringLiteral("/quadrivio.fdb");
    const QStringList setUp = {"server-setup",   "--database",    database,     "--host",
                               server->hostName, "--server-user", currentUser()};
    const ProcessRun setup = quadrivioAdmin(setUp, server->password.toUtf8() + '\n');
    ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
    const QRegularExpression lines(
        QStringLiteral("^\\[CONFIG\\]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=QUADRIVIO\nPASSWORD=([A-Za-z0-9]{24})\n$")
            .arg(QRegularExpression::escape(server->hostName), QRegularExpression::escape(database)));
    EXPECT_TRUE(lines.match(setup.out).hasMatch()) << setup.out.toStdString();
    EXPECT_FALSE(setup.out.contains(server->password)) << "the workstations never get the SYSDBA password";
    EXPECT_EQ(QFileInfo(database).ownerId(), ::geteuid()) << "the server made the file: its user owns it";
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);

    const ProcessRun again = quadrivioAdmin(setUp, server->password.toUtf8() + '\n');
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();
    const ProcessRun wrongPassword = quadrivioAdmin({"server-setup", "--database",
                                                     folder + QStringLiteral("/outro.fdb"), "--host", server->hostName,
                                                     "--server-user", currentUser()},
                                                    "errada\n");
    EXPECT_EQ(wrongPassword.status, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/outro.fdb")));

    const QTemporaryDir workstation;
    const QString config = workstation.filePath(QStringLiteral("config.ini"));
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(setup.out.toUtf8());
    }
    for (const char* login : {"CLARA", "JOSE"})
        ASSERT_EQ(quadrivioAdmin({"user", "add", login, "--name", login, "--level", "3", "--config", config},
                                 QByteArray(login).toLower() + "-senha\n")
                      .status,
                  0);

    QProcess clara, jose;
    for (auto [process, login] : {std::pair{&clara, "CLARA"}, std::pair{&jose, "JOSE"}}) {
        process->start(QStringLiteral(QUADRIVIO_TEST_WORKSTATION), {config, login, "3"});
        process->write(QByteArray(login).toLower() + "-senha\n");
        process->closeWriteChannel();
    }
    QSet<QString> codes;
    for (QProcess* process : {&clara, &jose}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        for (const QString& code : QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            codes << code;
    }
    EXPECT_EQ(codes.size(), 6) << "each request has a code of its own";

    db::Connection connection;
    connection.open({server->hostName, database, QStringLiteral("SYSDBA"), server->password});
    db::Transaction transaction(connection);
    db::Statement select(transaction, QStringLiteral("SELECT USUARIO, COUNT(*) FROM ENCAMINHAMENTO "
                                                     "GROUP BY USUARIO ORDER BY USUARIO"));
    QStringList saved;
    while (select.fetch())
        saved << select.text(0) + u'=' + select.text(1);
    EXPECT_EQ(saved, QStringList({"CLARA=3", "JOSE=3"}));

    // The nightly backup is the server administrator's: the workstations' user may not
    // take one.
    const QString backup = workstation.filePath(QStringLiteral("servidor.fbk"));
    const ProcessRun refused = quadrivioAdmin({"backup", backup, "--config", config});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFileInfo::exists(backup));
    const QTemporaryDir administrator;
    const QString adminConfig = writeConfigFor(administrator.path(), {server->hostName, database,
                                                                      QStringLiteral("SYSDBA"), server->password});
    const ProcessRun copied = quadrivioAdmin({"backup", backup, "--config", adminConfig});
    ASSERT_EQ(copied.status, 0) << copied.err.toStdString();
    const ProcessRun verified = quadrivioAdmin({"verify", backup});
    EXPECT_EQ(verified.status, 0) << verified.err.toStdString();
}

// The server listens where the administrator says, and the port to open is named.
TEST(ServerSetup, ListenChangesTheServersBindAddressOnly)
{
    const QTemporaryDir folder;
    const QString conf = folder.filePath(QStringLiteral("firebird.conf"));
    {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Debian's\nRemoteBindAddress = localhost\nRemoteServicePort = 3051\n");
    }
    QFile::setPermissions(conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const ProcessRun run = quadrivioAdmin({"server-setup", "--listen", "192.168.0.10", "--firebird-conf", conf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "# Debian's\nRemoteBindAddress = 192.168.0.10\nRemoteServicePort = 3051\n");
    EXPECT_EQ(QFileInfo(conf).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_TRUE(run.err.contains(QStringLiteral("porta TCP 3051"))) << run.err.toStdString();

    const ProcessRun odd = quadrivioAdmin({"server-setup", "--listen", "1.2.3.4\nX = 1", "--firebird-conf", conf});
    EXPECT_EQ(odd.status, 2) << "a value that would add a line of its own is refused";
}

} // namespace
