/*
 * Checks the two notices the program gives once it is up: one for a database older than the
 * program, and one for SYSDBA signed in on a server. Each case builds a TDM, calls the notice
 * function, and then runs QCoreApplication::processEvents so that a dialog queued for the event
 * loop can appear. It then reads what ScriptedSeams recorded in seams.dialogs->shown. The second
 * test needs a Firebird server from testServer and skips without one. It compares SYSDBA on that
 * server, a user given the workstation rights, and SYSDBA on an embedded database.
 */
#include "data/firebird/Connection.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaVersion.h"
#include "data/schema/WorkstationRights.h"
#include "shell/Startup.h"
#include "tests/fixtures/Scripted.h"
#include "tests/fixtures/TestDatabase.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The program on a database older than itself says so once it is up, and goes on.
TEST(StartupNotice, AnOlderDatabaseIsNamedWithHowToUpgradeIt)
{
    struct Case {
        const char* name;
        bool older;
    };
    // Each case gets a fresh TestDatabase, so the rows deleted for the older case cannot reach the
    // current one.
    for (const Case& c : {Case{"older", true}, Case{"current", false}}) {
        SCOPED_TRACE(c.name);
        TestDatabase database;
        if (c.older) // as made before the schema recorded its version
            database.execute(QStringLiteral("DELETE FROM VERSAO_BANCO"));
        // Made anew in each case, so the dialogs recorded start from none.
        ScriptedSeams seams;
        TDM dataModule(database.params());
        noticeOlderDatabase(dataModule);
        // Checked before processEvents: the notice must be queued, not shown while
        // noticeOlderDatabase runs.
        EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << "the box waits for the event loop";
        QCoreApplication::processEvents();
        if (!c.older) {
            EXPECT_TRUE(seams.dialogs->shown.isEmpty());
            continue;
        }
        // Only the older case reaches here. With VERSAO_BANCO emptied, the expected text names the
        // database as version 1 against programVersion().
        ASSERT_EQ(seams.dialogs->shown.size(), 1);
        EXPECT_EQ(seams.dialogs->shown.front().kind, QStringLiteral("information"));
        const QString& text = seams.dialogs->shown.front().text;
        EXPECT_TRUE(
            text.contains(QStringLiteral("versão 1 e este programa usa a versão %1").arg(db::Schema::programVersion())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("quadrivio-admin upgrade"))) << text.toStdString();
        // The notice is informational only: the school dataset stays open after it.
        EXPECT_TRUE(dataModule.cds_escola->isActive()) << "the program goes on";
    }
}

// SYSDBA on a server is beyond every grant: the program says so once it is up, and names
// the way out. The workstations' own user, or the embedded engine, hear nothing.
TEST(StartupNotice, SysdbaOnAServerIsWarnedOnce)
{
    // A 12-digit upper-case fragment of a fresh UUID names both the database file and the user, so
    // repeated runs on one server do not meet.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    const auto server = testServer(QStringLiteral("aviso-%1.fdb").arg(id));
    if (!server)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    db::Schema::createDatabase(*server);
    const QString user = QStringLiteral("QT_AVISO_") + id;
    {
        // Scoped to this block so the administrator's connection closes before any case opens its
        // own.
        db::Connection admin;
        admin.open(*server);
        admin.executeImmediate(QStringLiteral("CREATE USER %1 PASSWORD 'aviso-senha'").arg(user));
        db::Schema::grantWorkstationRights(admin, user);
    }
    const TestDatabase embedded;
    struct Case {
        const char* name;
        db::ConnectionParams params;
        bool warned;
    };
    // The second case keeps the server's host and database but signs in as the user created above,
    // with the password set there.
    for (const Case& c :
         {Case{"SYSDBA on a server", *server, true},
          Case{"the workstations' user", {server->hostName, server->database, user, "aviso-senha"}, false},
          Case{"SYSDBA, embedded", embedded.params(), false}}) {
        SCOPED_TRACE(c.name);
        ScriptedSeams seams;
        TDM dataModule(c.params);
        noticeServerAdministrator(dataModule);
        QCoreApplication::processEvents();
        // An assertion rather than an expectation, so front() below is never read from an empty
        // list.
        ASSERT_EQ(seams.dialogs->shown.size(), c.warned ? 1 : 0);
        if (c.warned) {
            const QString& text = seams.dialogs->shown.front().text;
            EXPECT_TRUE(text.contains(QStringLiteral("como SYSDBA"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("quadrivio-admin server-setup"))) << text.toStdString();
        }
    }
}

} // namespace
