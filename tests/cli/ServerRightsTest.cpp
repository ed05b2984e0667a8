/*
 * Tests, on a Firebird test server, the rights that server-setup and upgrade give the
 * workstation's database user, and what the change history records. The ServerRights fixture runs
 * server-setup for a fresh database path and a unique user, and saves its standard output as
 * config.ini. From that file it builds connection parameters for the workstation user, and it
 * builds a second set for the server's administrator. Each test connects as one or the other
 * through connectAs. The tests cover table rights and refusals, history fields, rights restored by
 * upgrade, concurrent user adds checked by gfix, and reading a SYSDBA password file.
 */
#include "tests/cli/AdminProcess.h"

#include "data/ChangeHistory.h"
#include "data/UserAccounts.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/WorkstationRights.h"
#include "tests/fixtures/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

QString currentUser()
{
    // The account name of the effective user id, or an empty string when getpwuid finds no entry;
    // SetUp passes it as --server-user.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString firstValue(db::Connection& connection, const QString& sql)
{
    // QStringList::value gives an empty string for an out-of-range index, so a query with no rows
    // yields "" instead of failing.
    const QStringList values = columnValues(connection, sql);
    return values.value(0);
}

// A database made by server-setup on the private loopback server, the config.ini the
// workstations get from it, and one for the server's administrator.
class ServerRights : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testServer(QStringLiteral("nada.fdb"));
        // GTEST_SKIP in SetUp skips the whole test; the tests below dereference server only after
        // this point.
        if (!server)
            GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
        // A new folder named by a UUID, beside the server's test database, gives each test its own
        // database path.
        database = QFileInfo(server->database).absolutePath() + u'/' +
                   QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/quadrivio.fdb");
        // A user of its own: the tests run side by side on one server.
        user = QStringLiteral("QT_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        // The administrator password is piped to server-setup on standard input, followed by a
        // newline.
        const ProcessRun setup = quadrivioAdmin({"server-setup", "--database", database, "--host", server->hostName,
                                                 "--server-user", currentUser(), "--user", user},
                                                server->password.toUtf8() + '\n');
        ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
        config = folder.filePath(QStringLiteral("config.ini"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // server-setup's standard output is the config.ini text that workstations get, so it is
        // saved as is.
        file.write(setup.out.toUtf8());
        file.close();
        const QSettings settings(config, QSettings::IniFormat);
        // The workstation parameters take the user and password server-setup wrote in the CONFIG
        // group, on the same host and database.
        workstation = {server->hostName, database, settings.value(QStringLiteral("CONFIG/USER_NAME")).toString(),
                       settings.value(QStringLiteral("CONFIG/PASSWORD")).toString()};
        // The administrator connects with the server's own credentials, to look at what the
        // workstation user cannot.
        administrator = {server->hostName, database, server->userName, server->password};
    }

    std::unique_ptr<db::Connection> connectAs(const db::ConnectionParams& params) const
    {
        // Returned through unique_ptr so a caller can close the connection early with reset, as
        // the concurrency test does before gfix.
        auto connection = std::make_unique<db::Connection>();
        connection->open(params);
        return connection;
    }

    // Empty when no test server is found, in which case SetUp skips.
    std::optional<db::ConnectionParams> server;
    QTemporaryDir folder;
    QString user;
    QString database;
    QString config;
    db::ConnectionParams workstation;
    db::ConnectionParams administrator;
};

// What the program does to every register, prepared (where the engine checks rights)
// without changing a row; and what a workstation must never do.
TEST_F(ServerRights, TheWorkstationUserWorksOnEveryRegisterAndChangesNothingElse)
{
    auto connection = connectAs(workstation);
    // The login in config.ini must be exactly the user passed to server-setup.
    EXPECT_EQ(firstValue(*connection, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")), user);
    // All non-system tables; a null system flag counts as a user table.
    const QStringList tables = columnValues(*connection, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // More than 20 tables shows that server-setup created the whole schema.
    ASSERT_GT(tables.size(), 20);
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // The first column by position gives each UPDATE and INSERT below a column to name.
        const QString column = firstValue(*connection,
                                          QStringLiteral("SELECT FIRST 1 RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                                         "RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                                              .arg(table));
        EXPECT_NO_THROW(columnValues(*connection, QStringLiteral("SELECT FIRST 1 * FROM \"%1\"").arg(table)));
        // WHERE 1 = 0 changes no row, but the engine still checks the write right when the
        // statement is prepared.
        const QStringList writes = {
            QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" WHERE 1 = 0"),
            QStringLiteral("DELETE FROM \"%1\" WHERE 1 = 0"),
            QStringLiteral("INSERT INTO \"%1\" (\"%2\") SELECT \"%2\" FROM \"%1\" WHERE 1 = 0"),
        };
        for (const QString& write : writes) {
            // Both placeholders are replaced as text. For a table T whose first column is C, the
            // update becomes UPDATE "T" SET "C" = "C" WHERE 1 = 0.
            const QString sql =
                QString(write).replace(QStringLiteral("%1"), table).replace(QStringLiteral("%2"), column);
            // Tables the schema lists as read-only must refuse each of the three writes, and every
            // other table must accept them.
            if (db::Schema::readOnlyTables().contains(table))
                EXPECT_THROW(connection->executeImmediate(sql), db::DatabaseError) << sql.toStdString();
            else
                EXPECT_NO_THROW(connection->executeImmediate(sql)) << sql.toStdString();
        }
    }
    for (const QString& procedure : columnValues(*connection, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM "
                                                                             "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME "
                                                                             "STARTING WITH 'SP_GEN_'")))
        EXPECT_GT(connection->executeIdProcedure(procedure), 0) << procedure.toStdString();

    // A change history row exists to try the refusals on.
    ASSERT_NO_THROW(db::UserAccounts::addUser(*connection, QStringLiteral("MARIA"), QStringLiteral("Maria"), 3,
                                              QStringLiteral("maria-senha")));
    // Writing history directly, disabling or dropping its trigger, schema changes and taking the
    // history generator's value must each be refused.
    for (const char* sql : {"UPDATE HISTORICO SET USUARIO = 'OUTRO'", "DELETE FROM HISTORICO",
                            "INSERT INTO HISTORICO (ID, TABELA, ACAO) VALUES (999999, 'ACESSO', 'I')",
                            "ALTER TRIGGER HISTORICO_ACESSO INACTIVE", "DROP TRIGGER HISTORICO_ACESSO",
                            "CREATE TABLE INTRUSA (A INTEGER)", "ALTER TABLE ACESSO ADD INTRUSA INTEGER",
                            "DROP TABLE ESCOLA", "SELECT NEXT VALUE FOR GEN_HISTORICO_ID FROM RDB$DATABASE"}) {
        SCOPED_TRACE(sql);
        // The SELECT returns rows, so it runs through columnValues; the others run as immediate
        // statements.
        if (QByteArray(sql).startsWith("SELECT"))
            EXPECT_THROW(columnValues(*connection, QString::fromUtf8(sql)), db::DatabaseError);
        else
            EXPECT_THROW(connection->executeImmediate(QString::fromUtf8(sql)), db::DatabaseError);
    }
    // The administrator confirms that nothing changed. There is still one ACESSO history row (from
    // MARIA), the trigger is still active, there is no INTRUSA table, and PUBLIC has no right on
    // ENCAMINHAMENTO.
    auto admin = connectAs(administrator);
    EXPECT_EQ(firstValue(*admin, QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE TABELA = 'ACESSO'")), u"1");
    EXPECT_EQ(firstValue(*admin, QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                                "WHERE RDB$TRIGGER_NAME = 'HISTORICO_ACESSO'")),
              u"0");
    EXPECT_TRUE(columnValues(*admin, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'INTRUSA'"))
                    .isEmpty());
    EXPECT_TRUE(columnValues(*admin, QStringLiteral("SELECT 1 FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' "
                                                    "AND RDB$RELATION_NAME = 'ENCAMINHAMENTO'"))
                    .isEmpty())
        << "other users of the server get nothing";
}

// The name the program gives comes from the client; the database user and the address
// come from the server, whatever the client says.
TEST_F(ServerRights, HistoryRecordsTheDatabaseLoginAndTheAddressTheServerSees)
{
    auto connection = connectAs(workstation);
    // The workstation's address as the server records it for this very attachment.
    const QString address = firstValue(*connection, QStringLiteral("SELECT MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS "
                                                                   "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    ASSERT_FALSE(address.isEmpty());
    // The client claims the name ADMIN and a different address. Only the name is expected to reach
    // the history row.
    history::identify(*connection, QStringLiteral("ADMIN"), QStringLiteral("10.9.9.9"));
    db::UserAccounts::addUser(*connection, QStringLiteral("JOANA"), QStringLiteral("Joana"), 1,
                              QStringLiteral("joana-senha"));
    {
        // The transaction and statement live only in this block, so they end before the
        // command-line tool runs.
        db::Transaction transaction(*connection);
        db::Statement statement(transaction,
                                QStringLiteral("SELECT USUARIO, USUARIO_BANCO, ENDERECO, ESTACAO FROM HISTORICO "
                                               "WHERE TABELA = 'ACESSO' ORDER BY ID DESC"));
        // ORDER BY ID DESC puts the row written for JOANA's insert first.
        ASSERT_TRUE(statement.fetch());
        EXPECT_EQ(statement.text(0), QStringLiteral("ADMIN")) << "the signed-in name, as the program gives it";
        EXPECT_EQ(statement.text(1), user);
        EXPECT_EQ(statement.text(2), address);
        EXPECT_EQ(statement.text(3), address) << "the server's view of the address wins over the client's";
    }
    // The history command shows both beside the name the program gave.
    const QString id = firstValue(*connection, QStringLiteral("SELECT ID_SENHA FROM ACESSO WHERE USUARIO = 'JOANA'"));
    // Run through the workstation's config.ini, the history command reads the same rows as the
    // workstation user.
    const ProcessRun shown = quadrivioAdmin({"history", "ACESSO", id, "--config", config});
    ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
    // The second line of output (index 1) is expected to end with the name the program gave, the
    // address and the database login.
    EXPECT_TRUE(shown.out.split(u'\n').value(1).endsWith(
        QStringLiteral("  ADMIN  %1  inclusão  (login no banco: %2; endereço visto pelo servidor: %1)")
            .arg(address, user)))
        << shown.out.toStdString();
    // The administrator through the tool is named as such, beside the same witnesses.
    auto admin = connectAs(administrator);
    history::identify(*admin, QStringLiteral("quadrivio-admin"), QStringLiteral("maquina"));
    admin->executeImmediate(QStringLiteral("UPDATE ACESSO SET NIVEL = 2 WHERE USUARIO = 'JOANA'"));
    // The recorded database login is SYSDBA, so this expects the test server's administrator to be
    // SYSDBA.
    EXPECT_EQ(firstValue(*admin, QStringLiteral("SELECT FIRST 1 USUARIO || '|' || USUARIO_BANCO FROM HISTORICO "
                                                "ORDER BY ID DESC")),
              QStringLiteral("quadrivio-admin|SYSDBA"));
}

// A table an upgrade adds reaches the workstations as the others do, and a right taken
// by hand comes back; the history stays read-only.
TEST_F(ServerRights, UpgradeKeepsTheWorkstationRightsForNewTables)
{
    {
        // The block closes the administrator's connection before upgrade runs.
        auto admin = connectAs(administrator);
        // A new table with no grants, a right taken away, and an extra right on the history:
        // upgrade must correct all three.
        admin->executeImmediate(QStringLiteral("CREATE TABLE NOVA_TABELA (ID INTEGER)"));
        admin->executeImmediate(QStringLiteral("REVOKE DELETE ON ESCOLA FROM USER %1").arg(user));
        admin->executeImmediate(QStringLiteral("GRANT UPDATE ON HISTORICO TO USER %1").arg(user));
    }
    // A config for the administrator, written into the fixture's temporary folder.
    const QString adminConfig = writeConfigFor(QDir(folder.path()).filePath(QStringLiteral(".")), administrator);
    const ProcessRun upgraded = quadrivioAdmin({"upgrade", "--config", adminConfig});
    ASSERT_EQ(upgraded.status, 0) << upgraded.err.toStdString();

    auto connection = connectAs(workstation);
    // After upgrade, the new table is writable, the revoked delete on ESCOLA works again, and the
    // update right on HISTORICO is gone.
    EXPECT_NO_THROW(connection->executeImmediate(QStringLiteral("INSERT INTO NOVA_TABELA (ID) VALUES (1)")));
    EXPECT_NO_THROW(connection->executeImmediate(QStringLiteral("DELETE FROM ESCOLA WHERE 1 = 0")));
    EXPECT_THROW(connection->executeImmediate(QStringLiteral("UPDATE HISTORICO SET USUARIO = 'X' WHERE 1 = 0")),
                 db::DatabaseError);
    // The history generator stays refused, even inside a query that otherwise reads only tables
    // the workstation user may read.
    EXPECT_THROW(columnValues(*connection,
                              QStringLiteral("SELECT * FROM RDB$DATABASE WHERE EXISTS "
                                             "(SELECT 1 FROM NOVA_TABELA) AND GEN_ID(GEN_HISTORICO_ID, 1) = 0")),
                 db::DatabaseError);
}

// Two administrators adding users at once, and two adding the same login at once: every
// row kept, one row per login, and a database the engine's full validation finds sound.
TEST_F(ServerRights, ConcurrentUserAddsKeepEveryRowAndOneRowPerLogin)
{
    constexpr int kEach = 25;
    struct Run {
        std::unique_ptr<QProcess> process;
        QString login;
    };
    std::vector<Run> runs;
    // Starts quadrivio-admin without waiting for it. The password goes in as the lowercased login
    // plus -senha, and closing the write channel ends its input.
    const auto start = [&](const QString& login) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(QUADRIVIO_ADMIN),
                       {"user", "add", login, "--name", login, "--level", "1", "--config", config});
        process->write(login.toLower().toUtf8() + "-senha\n");
        process->closeWriteChannel();
        runs.push_back({std::move(process), login});
    };
    // Two streams of 25, each user add in a process of its own, both streams at once.
    for (int i = 1; i <= kEach; ++i) {
        start(QStringLiteral("A%1").arg(i));
        start(QStringLiteral("B%1").arg(i));
        // Waits whenever 8 processes are running, so at most 8 run at once. With 25 rounds of 2
        // processes, the waits come at rounds 4, 8 and so on up to 24, and the last 2 processes
        // are waited for below.
        if (runs.size() >= 8) {
            for (Run& run : runs) {
                // Waits up to 120000 ms per process; a timeout ends the test.
                ASSERT_TRUE(run.process->waitForFinished(120000));
                EXPECT_EQ(run.process->exitCode(), 0)
                    << run.login.toStdString() << ": " << run.process->readAllStandardError().toStdString();
            }
            runs.clear();
        }
    }
    for (Run& run : runs) {
        ASSERT_TRUE(run.process->waitForFinished(120000));
        EXPECT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
    }
    runs.clear();

    // The same login twice at the same moment, five times over.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const QString login = QStringLiteral("DUPLO%1").arg(attempt);
        // Two processes with the same login start back to back, so they race.
        start(login);
        start(login);
        int created = 0;
        for (Run& run : runs) {
            ASSERT_TRUE(run.process->waitForFinished(120000));
            const QString err = QString::fromUtf8(run.process->readAllStandardError());
            // Exactly one process may succeed; the other must fail with the message that the login
            // already exists.
            if (run.process->exitCode() == 0)
                ++created;
            else
                EXPECT_TRUE(err.contains(QStringLiteral("Já existe um usuário com o login"))) << err.toStdString();
        }
        EXPECT_EQ(created, 1) << login.toStdString();
        runs.clear();
    }

    auto admin = connectAs(administrator);
    // A1 to A25 and B1 to B25: 2 × 25 = 50 rows, none lost.
    EXPECT_EQ(firstValue(*admin, QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO SIMILAR TO "
                                                "'(A|B)[0-9]+'")),
              QString::number(2 * kEach));
    EXPECT_EQ(firstValue(*admin, QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO STARTING WITH 'DUPLO'")),
              u"5");
    // Closes the administrator's attachment before gfix runs.
    admin.reset();
    // Full validation of the database through the server with gfix, as the server's administrator.
    const ProcessRun validation = runProgram(QStringLiteral("gfix"),
                                             {"-v", "-full", "-user", server->userName, "-password", server->password,
                                              server->hostName + u':' + database});
    EXPECT_EQ(validation.status, 0) << validation.err.toStdString();
    // No output at all, on either stream, is taken as no validation error.
    EXPECT_EQ((validation.out + validation.err).trimmed(), QString()) << "no validation error";
}

// Debian keeps the SYSDBA password as a shell assignment, quoted or not: server-setup
// reads that file itself.
TEST_F(ServerRights, SetupReadsTheAdministratorFileQuotedOrNot)
{
    struct Case {
        const char* name;
        QString line;
        bool works;
    };
    // The first three cases write the real administrator password under different shell quoting;
    // "wrong" must make server-setup fail.
    const std::vector<Case> cases{
        {"double quotes", QStringLiteral("ISC_PASSWORD=\"%1\"").arg(server->password), true},
        {"no quotes", QStringLiteral("ISC_PASSWORD=%1").arg(server->password), true},
        {"single quotes", QStringLiteral("ISC_PASSWORD='%1'").arg(server->password), true},
        {"wrong", QStringLiteral("ISC_PASSWORD=\"errada\""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is rewritten for each case; Truncate drops the previous case's text.
        const QString file = folder.filePath(QStringLiteral("SYSDBA.password"));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A comment line, a blank line and ISC_USER come first, so the parser must skip them
            // and find the case's line.
            out.write(("# Password for firebird SYSDBA user\n\nISC_USER=sysdba\n" + c.line + u'\n').toUtf8());
        }
        // Each case gets its own database beside the fixture's, named after the case. For example,
        // "double quotes" becomes double-quotes.fdb.
        const QString target = QFileInfo(database).absolutePath() +
                               QStringLiteral("/%1.fdb").arg(c.name).replace(u' ', u'-');
        const ProcessRun setup = quadrivioAdmin({"server-setup", "--database", target, "--host", server->hostName,
                                                 "--server-user", currentUser(), "--sysdba-file", file, "--user",
                                                 user});
        // A wrong password must fail with status 1 and leave no database file behind.
        if (!c.works) {
            EXPECT_EQ(setup.status, 1);
            EXPECT_FALSE(QFileInfo::exists(target));
            continue;
        }
        ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
        // SetUp already created this user on the server, so server-setup must report on standard
        // error that it existed.
        EXPECT_TRUE(setup.err.contains(QStringLiteral("já existia"))) << "the second database reuses the user";
        // Captures the password from the USER_NAME line directly followed by a PASSWORD line of
        // word characters.
        const QRegularExpressionMatch lines =
            QRegularExpression(QStringLiteral("USER_NAME=%1\nPASSWORD=(\\w+)\n").arg(user)).match(setup.out);
        ASSERT_TRUE(lines.hasMatch()) << setup.out.toStdString();
        // Connecting with that password to the new database proves that server-setup built it and
        // gave this user rights there.
        auto connection = connectAs({server->hostName, target, user, lines.captured(1)});
        EXPECT_EQ(firstValue(*connection, QStringLiteral("SELECT COUNT(*) FROM ACESSO")), u"0");
    }
}

} // namespace
