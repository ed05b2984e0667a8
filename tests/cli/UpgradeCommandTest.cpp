/*
 * Tests the upgrade command as a separate process on a test database that SetUp strips back to the
 * first schema version. SetUp drops every IX_ index, the GEN_RH_FREQ_ID sequence, the change
 * history and VERSAO_BANCO, then writes a config.ini pointing at the database as SYSDBA. upgrade
 * runs the command with that config unless the arguments give another, and idIndexes counts IX_
 * indexes to show whether a run left any behind. tablesAndColumns snapshots every user column with
 * its length so a test can prove nothing changed.
 */
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SchemaVersion.h"
#include "tests/fixtures/TestDatabase.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Outcome of one run. status is -1 when the process did not exit normally, e.g. on a crash.
struct AdminRun {
    int status;
    QString out;
    QString err;
};

// `quadrivio-admin upgrade` on a database made before the schema had versions: its
// tables as they were, without the id indexes, the attendance history's sequence, the
// change history and the version table.
class UpgradeCommandTest : public ::testing::Test {
protected:
    // Index names are collected and the reading connection is closed before any index is dropped.
    void SetUp() override
    {
        QStringList indexes;
        {
            auto connection = database.connect();
            db::Transaction transaction(*connection);
            db::Statement select(transaction, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                                             "WHERE RDB$INDEX_NAME STARTING WITH 'IX_'"));
            while (select.fetch())
                indexes << select.text(0);
        }
        for (const QString& index : indexes)
            database.execute(QStringLiteral("DROP INDEX ") + index);
        database.execute(QStringLiteral("DROP SEQUENCE GEN_RH_FREQ_ID"));
        removeChangeHistory(database);
        database.execute(QStringLiteral("DROP TABLE VERSAO_BANCO"));
        config = database.folder() + QStringLiteral("/config.ini");
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1\nUSER_NAME=SYSDBA\nPASSWORD=\n")
                       .arg(database.path())
                       .toUtf8());
    }

    // "upgrade" always goes first, and this fixture's config is appended only when the caller did
    // not pass --config.
    AdminRun upgrade(QStringList arguments = {})
    {
        arguments.prepend(QStringLiteral("upgrade"));
        if (!arguments.contains(QStringLiteral("--config")))
            arguments << QStringLiteral("--config") << config;
        QProcess process;
        process.start(QStringLiteral(QUADRIVIO_ADMIN), arguments);
        process.waitForFinished(120000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // 0 after SetUp, since SetUp drops every IX_ index.
    qint64 idIndexes() const
    {
        return database.scalar(
            QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH 'IX_'"));
    }

    TestDatabase database;
    QString config;
};

TEST_F(UpgradeCommandTest, BringsTheDatabaseUpOnceAndSaysSoInOneLine)
{
    const AdminRun first = upgrade();
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // The whole report is one line.
    EXPECT_EQ(first.out.count(u'\n'), 1) << first.out.toStdString();
    const qsizetype named = first.out.indexOf(QStringLiteral("cópia de segurança feita antes em "));
    ASSERT_GE(named, 0) << first.out.toStdString();
    // 34 is the length of "cópia de segurança feita antes em ", so the rest of the line, trimmed,
    // is the backup's path, and that file must exist.
    EXPECT_TRUE(QFile::exists(first.out.mid(named + 34).trimmed())) << first.out.toStdString();
    EXPECT_TRUE(first.out.startsWith(
        QStringLiteral("Banco de dados atualizado da versão 1 para a %1").arg(db::Schema::programVersion())))
        << first.out.toStdString();
    EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
    // 28 = 20 table id indexes + 1 for the change history + 7 look-up indexes.
    EXPECT_EQ(idIndexes(), 28) << "the id index of each of the 20 tables, the change history's, and the 7 look-up "
                                  "indexes of a save";

    const AdminRun second = upgrade();
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, QStringLiteral("O banco de dados já está na versão %1: %2\n")
                              .arg(db::Schema::programVersion())
                              .arg(database.path()));
    // The second run reports the current version without changing anything. VERSAO_BANCO holds one
    // row per upgrade step.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSAO_BANCO")),
              static_cast<qint64>(db::Schema::upgradeSteps().size()));
}

QString tablesAndColumns(const TestDatabase& database)
{
    // One space-separated LIST of table.column:length for every user column, so any added, dropped
    // or resized column changes the string.
    return database.text(QStringLiteral(
        "SELECT LIST(TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_LENGTH, ' ') "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"));
}

TEST_F(UpgradeCommandTest, CheckListsTheStepsAndARefusedBackupStopsBeforeAnyChange)
{
    // As the old system made it: the engine never narrows a column, so it is made again.
    database.execute(QStringLiteral("ALTER TABLE ACESSO DROP SENHA"));
    database.execute(QStringLiteral("ALTER TABLE ACESSO ADD SENHA VARCHAR(30)"));
    const QString before = tablesAndColumns(database);

    // --check must report the widening of SENHA from 30 to 255 while leaving the schema as it was.
    const AdminRun check = upgrade({QStringLiteral("--check")});
    ASSERT_EQ(check.status, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("ACESSO.SENHA VARCHAR(30) -> 255"))) << check.out.toStdString();
    EXPECT_EQ(tablesAndColumns(database), before) << "--check changes nothing";

    // The backup path lies in a folder that does not exist, so the backup fails. Columns and
    // indexes must be untouched, which shows the backup runs before any change.
    const AdminRun refused = upgrade({QStringLiteral("--backup"),
                                      database.folder() + QStringLiteral("/nao/existe.fbk")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("não foi alterado"))) << refused.err.toStdString();
    EXPECT_EQ(tablesAndColumns(database), before);
    EXPECT_EQ(idIndexes(), 0);
}

TEST_F(UpgradeCommandTest, FailuresAndBadCallsExitWithOneLine)
{
    // An IX_ index made in advance. The first case expects the run to fail with status 1, and this
    // index must be the only one left afterwards.
    database.execute(QStringLiteral("CREATE INDEX IX_LOGS_ID ON LOGS (ID)"));
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
    };
    const Case cases[] = {
        {"a step the database refuses", {}, 1},
        {"no database configured", {"--config", database.folder() + QStringLiteral("/nenhum.ini")}, 1},
        {"an argument too many", {"agora"}, 2},
        {"an unknown option", {"--force", "sim"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AdminRun run = upgrade(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // A failure prints exactly one line on stderr. A bad call, status 2, prints the usage text
        // starting "Uso:".
        if (c.status == 1)
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.contains(QStringLiteral("Uso:"))) << run.err.toStdString();
    }
    EXPECT_EQ(idIndexes(), 1) << "the refused step left nothing behind";
}

} // namespace
