/*
 * Checks the schema-version machinery against a throwaway database. A fresh database must carry
 * exactly the expected ascending one-column indexes and the program's version, and an old database
 * stripped back to its unversioned shape must be upgraded step by step. expectedIndexes builds the
 * wanted "TABLE.COLUMN" set and ascendingIndexes reads the real set from the system tables, so
 * each test compares the two sets whole. UpgradeTest's SetUp strips the schema before it connects,
 * so every upgrade test starts at version 1. Failed or refused upgrades are detected through
 * DatabaseError, the reported version and the number of rows in VERSAO_BANCO.
 */
#include "data/schema/SchemaVersion.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every table's id column (in the two detail tables, the master's id), which the
// write-back's row match and the detail reads go through.
const char* const kIdColumns[][2] = {
    {"ACESSO", "ID_SENHA"},
    {"LOGS", "ID"},
    {"PRESIDENTE", "CODIGO_PRESIDENTE"},
    {"ESCOLA", "ID_ESCOLA"},
    {"SERIE", "SERIE_ID"},
    {"TURNO", "TUNO_ID"},
    {"TURMAS", "ID"},
    {"VAGAS", "VAGA_CODIGO"},
    {"ENCAMINHAMENTO", "CODIGO"},
    {"CAD_ESCOLAR_CRON", "ID"},
    {"ALUNOS_GERAL", "ID"},
    {"CAD_ESCOLAR_ANUAL", "CODIGO"},
    {"ENTURMACAO", "ID"},
    {"ENTURMACAO_DETALHES", "ID"},
    {"FUNCIONARIO", "ID"},
    {"RH_FREQ", "ID"},
    {"RH_FREQ_CABECA", "ID"},
    {"RH_FREQ_CORPO", "ID"},
    {"PATRIMONIO", "ID"},
    {"C_TRANSPORTE", "ID"},
};

// The look-ups a save makes: children by CPF and by birth date.
const char* const kLookupColumns[][2] = {
    {"ENCAMINHAMENTO", "CPF"},          {"ENCAMINHAMENTO", "DATA_NASC"}, {"CAD_ESCOLAR_ANUAL", "CPF"},
    {"CAD_ESCOLAR_ANUAL", "DATA_NASC"}, {"ALUNOS_GERAL", "CPF"},         {"ALUNOS_GERAL", "DN"},
};

// Builds the set an up-to-date database must match exactly: one entry per kIdColumns pair, one per
// kLookupColumns pair, and HISTORICO.ID, which is in neither table and is added only here. Because
// it is a set, a repeated pair would collapse into one entry instead of being reported.
QSet<QString> expectedIndexes()
{
    QSet<QString> columns;
    for (const auto& [table, column] : kIdColumns)
        columns << QString::fromLatin1(table) + u'.' + QString::fromLatin1(column);
    for (const auto& [table, column] : kLookupColumns)
        columns << QString::fromLatin1(table) + u'.' + QString::fromLatin1(column);
    return columns << QStringLiteral("HISTORICO.ID");
}

// "TABLE.COLUMN" of every ascending one-column index of our tables.
QSet<QString> ascendingIndexes(db::Connection& connection)
{
    // The filter keeps user indexes only. A NULL system flag counts as 0 through COALESCE. Index
    // type 0 keeps ascending indexes, so the descending IX_RH_FREQ_ID_DESC is never listed. A
    // segment count of 1 keeps one-column indexes.
    db::Transaction transaction(connection);
    db::Statement select(
        transaction,
        QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME) || '.' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_TYPE, 0) = 0 "
                       "AND I.RDB$SEGMENT_COUNT = 1"));
    QSet<QString> indexes;
    // Each fetched row names one index, so two indexes on the same column show up as a single
    // entry.
    while (select.fetch())
        indexes << select.text(0);
    return indexes;
}

// The tests read this count as one row per applied upgrade step, as the comparisons with
// upgradeSteps().size() show.
int recordedSteps(const TestDatabase& database)
{
    return static_cast<int>(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSAO_BANCO")));
}

// A database made by TestDatabase is already current: every step is recorded and no upgrade is
// needed.
TEST(SchemaVersion, ANewDatabaseHasTheIdIndexesAndTheProgramsVersion)
{
    TestDatabase database;
    auto connection = database.connect();
    EXPECT_EQ(ascendingIndexes(*connection), expectedIndexes());
    EXPECT_EQ(db::Schema::databaseVersion(*connection), db::Schema::programVersion());
    EXPECT_EQ(recordedSteps(database), static_cast<int>(db::Schema::upgradeSteps().size()));
}

// A database made before versions were recorded: the tables, without the indexes, the
// attendance history's sequence, the change history and the version table; its
// attendance history holds rows up to id 41.
class UpgradeTest : public ::testing::Test {
protected:
    // The DROP INDEX names follow the IX_TABLE_COLUMN pattern built from the same tables that
    // expectedIndexes uses. The connection is opened last so that it starts on the stripped
    // schema.
    void SetUp() override
    {
        for (const auto& [table, column] : kIdColumns)
            database.execute(
                QStringLiteral("DROP INDEX IX_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(column)));
        for (const auto& [table, column] : kLookupColumns)
            database.execute(
                QStringLiteral("DROP INDEX IX_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(column)));
        // This descending index is dropped too, although ascendingIndexes would never list it.
        database.execute(QStringLiteral("DROP INDEX IX_RH_FREQ_ID_DESC"));
        database.execute(QStringLiteral("DROP SEQUENCE GEN_RH_FREQ_ID"));
        removeChangeHistory(database);
        database.execute(QStringLiteral("DROP TABLE VERSAO_BANCO"));
        // Row 41 is inserted after the sequence is gone, so the upgrade must seed the new sequence
        // from the rows already held (checked as 42 below).
        database.execute(QStringLiteral("INSERT INTO RH_FREQ (ID, MES) VALUES (41, 'JANEIRO')"));
        connection = database.connect();
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
};

TEST_F(UpgradeTest, BringsAnOldDatabaseToTheProgramsVersionOnce)
{
    // With no version table, databaseVersion reports 1.
    ASSERT_EQ(db::Schema::databaseVersion(*connection), 1);
    ASSERT_TRUE(ascendingIndexes(*connection).isEmpty());

    // A workstation keeps the requests open meanwhile, as clerks do.
    auto workstation = database.connect();
    // A second connection holds an open data set on ENCAMINHAMENTO, whose CPF and DATA_NASC
    // columns gain indexes during the upgrade, so the upgrade must succeed while another
    // attachment reads that table.
    db::ClientDataSet requests(QStringLiteral("cdsaluno"));
    requests.setConnection(workstation.get());
    requests.setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
    requests.setTableName(QStringLiteral("ENCAMINHAMENTO"));
    for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
        requests.addField(field);
    requests.open();

    // upgrade returns the steps it applied. The first one is version 2, so the steps start just
    // above the unversioned 1.
    const auto applied = db::Schema::upgrade(*connection);
    ASSERT_EQ(applied.size(), db::Schema::upgradeSteps().size());
    EXPECT_EQ(applied.front().version, 2);
    EXPECT_EQ(ascendingIndexes(*connection), expectedIndexes());
    EXPECT_EQ(db::Schema::databaseVersion(*connection), db::Schema::programVersion());
    // The other connection sees the new version too, so the version rows were committed.
    EXPECT_EQ(db::Schema::databaseVersion(*workstation), db::Schema::programVersion());
    // RH_FREQ holds ids up to 41, so the recreated sequence must hand out 42 next.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT NEXT VALUE FOR GEN_RH_FREQ_ID FROM RDB$DATABASE")), 42)
        << "the history's new ids follow the ones it holds";

    EXPECT_TRUE(db::Schema::upgrade(*connection).empty()) << "a second upgrade has nothing to do";
    // The second upgrade added no rows, so the row count still equals the steps applied the first
    // time.
    EXPECT_EQ(recordedSteps(database), static_cast<int>(applied.size()));
}

// With IX_LOGS_ID already present, creating it again fails. Only LOGS.ID, the hand-made index,
// remains afterwards, and the version stays 1: the step's other indexes and its version row were
// undone with it.
TEST_F(UpgradeTest, AStepThatFailsLeavesNothingOfItselfBehind)
{
    // Someone made one of the step's indexes by hand: the step fails as a whole.
    database.execute(QStringLiteral("CREATE INDEX IX_LOGS_ID ON LOGS (ID)"));
    EXPECT_THROW(db::Schema::upgrade(*connection), db::DatabaseError);
    EXPECT_EQ(ascendingIndexes(*connection), QSet<QString>{QStringLiteral("LOGS.ID")});
    EXPECT_EQ(db::Schema::databaseVersion(*connection), 1);

    // Once the clash is removed, every step applies, so nothing of the failed attempt counted as
    // done.
    database.execute(QStringLiteral("DROP INDEX IX_LOGS_ID"));
    EXPECT_EQ(db::Schema::upgrade(*connection).size(), db::Schema::upgradeSteps().size());
    EXPECT_EQ(ascendingIndexes(*connection), expectedIndexes());
}

TEST(SchemaVersion, ADatabaseNewerThanTheProgramIsLeftAlone)
{
    TestDatabase database;
    // The newer version is recorded before connecting, and databaseVersion reports that value
    // rather than the row count.
    const int newer = db::Schema::programVersion() + 1;
    database.execute(QStringLiteral("INSERT INTO VERSAO_BANCO (VERSAO) VALUES (%1)").arg(newer));
    auto connection = database.connect();
    ASSERT_EQ(db::Schema::databaseVersion(*connection), newer);
    try {
        db::Schema::upgrade(*connection);
        FAIL() << "an older program must not touch a newer database";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("mais nova"))) << error.what();
    }
    // Steps plus the one inserted row: the refused upgrade wrote nothing.
    EXPECT_EQ(recordedSteps(database), static_cast<int>(db::Schema::upgradeSteps().size()) + 1);
}

} // namespace
