/*
 * Drives the quadrivio-admin command through quadrivioAdmin against a Firebird test server that
 * all tests share, and each test skips when testServer finds none. The first test creates a
 * database with server-setup, writes the printed lines as a workstation's config.ini, runs two
 * workstation processes at once, then checks who saved what and who may take a backup. The second
 * takes over a populated database made as SYSDBA while a transaction stays open on it, and uses
 * everyRow before and after to show that no row changed. The third rewrites a firebird.conf in
 * place and checks which bytes change.
 */
#include "tests/cli/AdminProcess.h"

#include "data/firebird/DatabaseError.h"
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

#include <memory>

namespace {

// Name of the effective user, passed as --server-user so that file ownership can be compared with
// geteuid; an empty string when the passwd database has no entry for that user.
QString currentUser()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Every row of every table of the program, each as one line of its values, sorted: what
// must come out of a change of rights exactly as it went in.
QStringList everyRow(db::Connection& connection)
{
    // Only tables whose system flag is 0 or null are read, and each one gets its own transaction.
    // Every line starts with the table name, so equal rows in different tables still count apart.
    QStringList rows;
    for (const QString& table : columnValues(connection, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
        db::Transaction transaction(connection);
        db::Statement select(transaction, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (select.fetch()) {
            QString row = table;
            // Columns are joined with '|'. A null prints as "<null>" so it differs from empty
            // text, and a blob prints as hex so binary content compares as text.
            for (int i = 0; i < select.columnCount(); ++i)
                row += u'|' + (select.isNull(i)            ? QStringLiteral("<null>")
                               : select.column(i).isBlob() ? QString::fromLatin1(select.blob(i).toHex())
                                                           : select.text(i));
            rows << row;
        }
    }
    // Sorting makes the list independent of fetch order, so two snapshots compare equal exactly
    // when they hold the same rows.
    rows.sort();
    return rows;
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
    // A fresh UUID folder beside the server's own database, with an "sme" subfolder the test never
    // creates; the permission check further down therefore looks at a folder the set-up itself
    // made.
    const QString folder = QFileInfo(server->database).absolutePath() + u'/' +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/sme");
    const QString database = folder + QStringLiteral("/quadrivio.fdb");
    const QStringList setUp = {"server-setup",   "--database",    database,     "--host",
                               server->hostName, "--server-user", currentUser()};
    // The second argument carries the SYSDBA password line; the set-up must print the workstation
    // config on standard output.
    const ProcessRun setup = quadrivioAdmin(setUp, server->password.toUtf8() + '\n');
    ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
    // The pattern is anchored at both ends, so the output must be exactly these five lines and
    // nothing more. The host and path are escaped because they can hold dots, and the password
    // must be 24 letters or digits.
    const QRegularExpression lines(
        QStringLiteral("^\\[CONFIG\\]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=QUADRIVIO\nPASSWORD=([A-Za-z0-9]{24})\n$")
            .arg(QRegularExpression::escape(server->hostName), QRegularExpression::escape(database)));
    EXPECT_TRUE(lines.match(setup.out).hasMatch()) << setup.out.toStdString();
    EXPECT_FALSE(setup.out.contains(server->password)) << "the workstations never get the SYSDBA password";
    // The test named its own user as the server user, so owning the file as geteuid shows the
    // database was made for that user.
    EXPECT_EQ(QFileInfo(database).ownerId(), ::geteuid()) << "the server made the file: its user owns it";
    // Masking with the two "other" bits must give 0: users outside the owner and group can neither
    // list nor write the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);

    // The same command a second time must refuse with status 1 and the "já existe" message instead
    // of touching the database it made.
    const ProcessRun again = quadrivioAdmin(setUp, server->password.toUtf8() + '\n');
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();
    // A wrong SYSDBA password on a new path must fail and leave no file behind.
    const ProcessRun wrongPassword = quadrivioAdmin({"server-setup", "--database",
                                                     folder + QStringLiteral("/outro.fdb"), "--host", server->hostName,
                                                     "--server-user", currentUser()},
                                                    "errada\n");
    EXPECT_EQ(wrongPassword.status, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/outro.fdb")));

    // The set-up's output is written byte for byte as config.ini, exactly what an administrator
    // would copy to a workstation. The inner block closes the file before any process reads it.
    const QTemporaryDir workstation;
    const QString config = workstation.filePath(QStringLiteral("config.ini"));
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(setup.out.toUtf8());
    }
    // Each login's password is its lower-case name plus "-senha", e.g. CLARA gives "clara-senha".
    // The workstations rebuild it the same way further down.
    for (const char* login : {"CLARA", "JOSE"})
        ASSERT_EQ(quadrivioAdmin({"user", "add", login, "--name", login, "--level", "3", "--config", config},
                                 QByteArray(login).toLower() + "-senha\n")
                      .status,
                  0);

    QProcess clara, jose;
    // Both processes are started before either is waited on, so their saves overlap. Each gets the
    // config, its login and 3 requests to save.
    for (auto [process, login] : {std::pair{&clara, "CLARA"}, std::pair{&jose, "JOSE"}}) {
        process->start(QStringLiteral(QUADRIVIO_TEST_WORKSTATION), {config, login, "3"});
        process->write(QByteArray(login).toLower() + "-senha\n");
        // Closing stdin after the one password line lets the client's getline return.
        process->closeWriteChannel();
    }
    QSet<QString> codes;
    for (QProcess* process : {&clara, &jose}) {
        // Each client has 120000 ms, two minutes, to sign in and save its three requests.
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        for (const QString& code : QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            codes << code;
    }
    // Two clients times three saves gives 6. A smaller set means two concurrent saves were given
    // the same code.
    EXPECT_EQ(codes.size(), 6) << "each request has a code of its own";

    db::Connection connection;
    // The counts are read as SYSDBA, not through the workstation user, so the rows the
    // workstations saved are checked from outside.
    connection.open({server->hostName, database, QStringLiteral("SYSDBA"), server->password});
    db::Transaction transaction(connection);
    db::Statement select(transaction, QStringLiteral("SELECT USUARIO, COUNT(*) FROM ENCAMINHAMENTO "
                                                     "GROUP BY USUARIO ORDER BY USUARIO"));
    QStringList saved;
    while (select.fetch())
        saved << select.text(0) + u'=' + select.text(1);
    // ORDER BY USUARIO fixes the list order. Each login must own exactly the three rows it saved.
    EXPECT_EQ(saved, QStringList({"CLARA=3", "JOSE=3"}));

    // The nightly backup is the server administrator's: the workstations' user may not
    // take one.
    const QString backup = workstation.filePath(QStringLiteral("servidor.fbk"));
    // The workstation config's user must be refused the backup with status 1, and no backup file
    // may appear.
    const ProcessRun refused = quadrivioAdmin({"backup", backup, "--config", config});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFileInfo::exists(backup));
    const QTemporaryDir administrator;
    // A separate config with SYSDBA credentials, the administrator's own, takes the backup that
    // the workstation user was refused.
    const QString adminConfig = writeConfigFor(administrator.path(), {server->hostName, database,
                                                                      QStringLiteral("SYSDBA"), server->password});
    const ProcessRun copied = quadrivioAdmin({"backup", backup, "--config", adminConfig});
    ASSERT_EQ(copied.status, 0) << copied.err.toStdString();
    // verify takes only the backup file, with no config, and checks the copy just made.
    const ProcessRun verified = quadrivioAdmin({"verify", backup});
    EXPECT_EQ(verified.status, 0) << verified.err.toStdString();
}

// A department whose workstations already work on a database of the server as SYSDBA
// moves them to a user of their own: the set-up takes the database over while a
// workstation is still working in it, changes no row, and only the rights change.
TEST(ServerSetup, ExistingTakesOverADatabaseTheWorkstationsUsedAsSysdbaWithoutChangingARow)
{
    const auto server = testServer(QStringLiteral("nada.fdb"));
    if (!server)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    // Unlike the first test, this folder is created here, because the database is made before any
    // set-up runs.
    const QString folder = QFileInfo(server->database).absolutePath() + u'/' +
                           QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/escolas.fdb");
    // The department's existing credentials, with the server's administrator login as its
    // workstations used it.
    const db::ConnectionParams asSysdba{server->hostName, database, server->userName, server->password};
    // The tests share the server: a user of this test's own.
    const QString user = QStringLiteral("QS_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();

    // The department's database as the workstations made and used it, connected as SYSDBA.
    const QTemporaryDir department;
    // init, a demo fill at scale 60 and a level-9 user ANA give a populated database made entirely
    // through the SYSDBA config.
    const QString sysdbaConfig = writeConfigFor(department.path(), asSysdba);
    ASSERT_EQ(quadrivioAdmin({"init", "--config", sysdbaConfig}).status, 0);
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "60", "--config", sysdbaConfig}).status, 0);
    ASSERT_EQ(quadrivioAdmin({"user", "add", "ANA", "--name", "Ana", "--level", "9", "--config", sysdbaConfig},
                             "ana-senha\n")
                  .status,
              0);
    // This connection stays open across the takeover and plays the workstation that keeps working.
    db::Connection working;
    working.open(asSysdba);
    const QStringList before = everyRow(working);
    // More than 100 rows, so an unchanged comparison covers real data and not just empty tables.
    ASSERT_GT(before.size(), 100);
    // Any PUBLIC grant on the three tables or the procedure. The list must be non-empty before the
    // takeover and empty after it.
    const QString publicRights = QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES WHERE RDB$USER = "
                                                "'PUBLIC' AND RDB$RELATION_NAME IN ('ENCAMINHAMENTO', 'ACESSO', "
                                                "'HISTORICO', 'SP_GEN_USUARIO_ID')");
    ASSERT_FALSE(columnValues(working, publicRights).isEmpty())
        << "a database made for SYSDBA workstations opens to all";
    // A transaction that has already read ENCAMINHAMENTO is held open through the takeover. The
    // statement's block ends first, so only the transaction stays alive.
    auto open = std::make_unique<db::Transaction>(working);
    {
        db::Statement reading(*open, QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO"));
        ASSERT_TRUE(reading.fetch());
    }

    const QStringList takeOver = {"server-setup", "--existing",     "--database", database,
                                  "--host",       server->hostName, "--user",     user};
    // Without --existing the set-up must refuse an existing database, and its error must name
    // --existing as the way to proceed.
    QStringList withoutExisting = takeOver;
    withoutExisting.removeOne(QStringLiteral("--existing"));
    const ProcessRun refused = quadrivioAdmin(withoutExisting, server->password.toUtf8() + '\n');
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--existing"))) << "the refusal names the way";
    // --existing on a path with no database must fail and must not create one.
    const ProcessRun missing = quadrivioAdmin({"server-setup", "--existing", "--database",
                                               folder + QStringLiteral("/outro.fdb"), "--host", server->hostName,
                                               "--user", user},
                                              server->password.toUtf8() + '\n');
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/outro.fdb"))) << "--existing never creates";
    {
        // An empty database created directly; the connection closes at the end of the block so the
        // set-up can use the file.
        db::Connection empty;
        empty.create({server->hostName, folder + QStringLiteral("/vazio.fdb"), server->userName, server->password});
    }
    // A database without the program's tables must be refused with a message saying so.
    const ProcessRun foreign = quadrivioAdmin({"server-setup", "--existing", "--database",
                                               folder + QStringLiteral("/vazio.fdb"), "--host", server->hostName,
                                               "--user", user},
                                              server->password.toUtf8() + '\n');
    EXPECT_EQ(foreign.status, 1);
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("não tem as tabelas do QUADRIVIO"))) << foreign.err.toStdString();

    const ProcessRun setup = quadrivioAdmin(takeOver, server->password.toUtf8() + '\n');
    ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
    // Same shape as the new-database config, but USER_NAME is this test's user. That name is QS_
    // plus upper-case hex, so it needs no escaping.
    const QRegularExpressionMatch lines =
        QRegularExpression(
            QStringLiteral("^\\[CONFIG\\]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=%3\nPASSWORD=([A-Za-z0-9]{24})\n$")
                .arg(QRegularExpression::escape(server->hostName), QRegularExpression::escape(database), user))
            .match(setup.out);
    ASSERT_TRUE(lines.hasMatch()) << setup.out.toStdString();
    // The success report on stderr must say that no data was changed.
    EXPECT_TRUE(setup.err.contains(QStringLiteral("nenhum dado foi alterado"))) << setup.err.toStdString();
    // The workstation that was working goes on as it was until its config.ini changes.
    EXPECT_NO_THROW(open->commit());
    // The transaction opened before the takeover has committed; destroying it before rereading
    // lets the snapshot see the current state.
    open.reset();
    // Rows read after the takeover through the same connection must equal those from before it.
    EXPECT_EQ(everyRow(working), before);
    EXPECT_TRUE(columnValues(working, publicRights).isEmpty()) << "other users of the server lose what every user had";

    // The workstations' user reads every row, saves, and leaves the history alone.
    const db::ConnectionParams asWorkstation{server->hostName, database, user, lines.captured(1)};
    {
        // A connection as the new workstation user must read the same rows, yet deleting history
        // rows or dropping the history trigger must raise DatabaseError.
        db::Connection workstation;
        workstation.open(asWorkstation);
        EXPECT_EQ(everyRow(workstation), before);
        EXPECT_THROW(workstation.executeImmediate(QStringLiteral("DELETE FROM HISTORICO")), db::DatabaseError);
        EXPECT_THROW(workstation.executeImmediate(QStringLiteral("DROP TRIGGER HISTORICO_ACESSO")), db::DatabaseError);
    }
    const QTemporaryDir station;
    const QString stationConfig = writeConfigFor(station.path(), asWorkstation);
    // A write through a config holding the new user must succeed.
    const ProcessRun saved = quadrivioAdmin({"user", "add", "BETO", "--name", "Beto", "--level", "3", "--config",
                                             stationConfig},
                                            "beto-senha\n");
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    // The newest ACESSO history row, highest ID with ROWS 1, must record the workstation user as
    // the database user who made the change.
    EXPECT_EQ(columnValues(working, QStringLiteral("SELECT USUARIO_BANCO FROM HISTORICO WHERE TABELA = 'ACESSO' "
                                                   "ORDER BY ID DESC ROWS 1")),
              QStringList{user});

    // Taken over again (a lost password, say): the user is reused with a new password,
    // and the old one stops working.
    const ProcessRun again = quadrivioAdmin(takeOver, server->password.toUtf8() + '\n');
    // A second takeover reuses the existing user and says "já existia". The new output must not
    // hold the old password, and connecting with it must fail.
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existia"))) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains(lines.captured(1)));
    db::Connection stale;
    EXPECT_THROW(stale.open(asWorkstation), db::DatabaseError);
}

// The server listens where the administrator says, and the port to open is named.
TEST(ServerSetup, ListenChangesTheServersBindAddressOnly)
{
    const QTemporaryDir folder;
    const QString conf = folder.filePath(QStringLiteral("firebird.conf"));
    {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A comment line, the bind address and a port. Everything except the address value must
        // come back unchanged.
        file.write("# Debian's\nRemoteBindAddress = localhost\nRemoteServicePort = 3051\n");
    }
    // Owner read and write plus group read, a mode the rewrite must keep.
    QFile::setPermissions(conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const ProcessRun run = quadrivioAdmin({"server-setup", "--listen", "192.168.0.10", "--firebird-conf", conf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the RemoteBindAddress value changes; the comment and the port line stay byte for byte.
    EXPECT_EQ(file.readAll(), "# Debian's\nRemoteBindAddress = 192.168.0.10\nRemoteServicePort = 3051\n");
    // The test owns the file, so Qt's ReadUser and WriteUser bits are set along with the owner
    // bits; the mode is the one set above.
    EXPECT_EQ(QFileInfo(conf).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ReadGroup);
    // The message names the port read from the file, 3051, as the one to open.
    EXPECT_TRUE(run.err.contains(QStringLiteral("porta TCP 3051"))) << run.err.toStdString();

    // A value with a newline would write an extra "X = 1" line into the config. It is rejected
    // with the usage status 2, not the failure status 1.
    const ProcessRun odd = quadrivioAdmin({"server-setup", "--listen", "1.2.3.4\nX = 1", "--firebird-conf", conf});
    EXPECT_EQ(odd.status, 2) << "a value that would add a line of its own is refused";
}

} // namespace
