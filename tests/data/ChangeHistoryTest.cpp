/*
 * Tests the change history: each insert, edit and delete on the audited tables is written to
 * HISTORICO with the user and workstation given to history::identify on the connection that made
 * it. Writes go through a ClientDataSet from tableDataSet and applyUpdates. history::recordHistory
 * then returns one record's entries, newest first, each with per-field before and after texts.
 * Other tests cover edits that change nothing, failed write-backs, two identified connections,
 * masked passwords and photos, the fallback to the database user, the schema upgrade that adds the
 * history to a version 3 database, and that PUBLIC may only select from HISTORICO.
 */
#include "data/ChangeHistory.h"
#include "data/firebird/DatabaseError.h"
#include "data/schema/SchemaVersion.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using history::Entry;
using history::FieldChange;

// For each audited table, a column the test writes: the changes a clerk would make.
struct AuditedColumn {
    const char* table;
    const char* column;
    // first is written on insert and second on edit. firstText and secondText are how the history
    // shows them: dates as day/month/year, and an empty Value as empty text.
    db::Value first;
    db::Value second;
    const char* firstText;
    const char* secondText;
};

// One column per audited table. C_TRANSPORTE's second value is null, so clearing a field is also
// checked.
const AuditedColumn kAudited[] = {
    {"ENCAMINHAMENTO", "NOME_ALUNO", u"ANA LIMA"_s, u"ANA LIMA SOUZA"_s, "ANA LIMA", "ANA LIMA SOUZA"},
    {"VAGAS", "QTD_VAGAS", qint64{3}, qint64{2}, "3", "2"},
    {"CAD_ESCOLAR_ANUAL", "DATA_NASC", QDate(2019, 3, 4), QDate(2019, 4, 3), "04/03/2019", "03/04/2019"},
    {"ALUNOS_GERAL", "NOME", u"BRUNO"_s, u"BRUNO DIAS"_s, "BRUNO", "BRUNO DIAS"},
    {"ENTURMACAO", "ID_TURMAS", qint64{1}, qint64{4}, "1", "4"},
    {"ENTURMACAO_DETALHES", "ID_ALUNO", qint64{15}, qint64{16}, "15", "16"},
    {"FUNCIONARIO", "CNH_CAT", u"B"_s, u"AB"_s, "B", "AB"},
    {"C_TRANSPORTE", "DN", QDate(2015, 12, 31), db::Value(), "31/12/2015", ""},
    {"ACESSO", "USUARIO", u"ana"_s, u"ana.lima"_s, "ana", "ana.lima"},
};

class ChangeHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = database.connect();
        // Writes made on connection are expected to appear under this user and workstation.
        history::identify(*connection, u"maria"_s, u"10.0.0.5"_s);
    }

    // Opens a table as a data set on the given connection, so each test chooses which workstation
    // writes.
    std::unique_ptr<db::ClientDataSet> openTable(const QString& table, db::Connection& on)
    {
        auto rows = tableDataSet(on, table);
        rows->open();
        return rows;
    }

    // The history rows' changes, all of them, as "ACTION|USER|TEXT" for a text search.
    QString everything() const
    {
        // LIST joins all history rows with '#'. COALESCE keeps a row with null ALTERACOES from
        // turning its whole concatenation null.
        return database.text(u"SELECT LIST(ACAO || '|' || USUARIO || '|' || COALESCE(ALTERACOES, ''), '#') "
                             "FROM HISTORICO"_s);
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
};

// Gives a field's change as "before -> after", or "(none)" when the entry does not mention the
// field. An insert shows an empty before and a delete an empty after.
QString changeOf(const Entry& entry, const QString& field)
{
    for (const FieldChange& change : entry.changes)
        if (change.field == field)
            return change.before + u" -> "_s + change.after;
    return u"(none)"_s;
}

TEST_F(ChangeHistoryTest, EachActionOnEachAuditedTableIsRecordedWithTheSignedInUser)
{
    // For each table: insert key 7 with first, edit it to second, then delete it. Each step is
    // applied separately, so each makes its own entry.
    for (const AuditedColumn& audited : kAudited) {
        SCOPED_TRACE(audited.table);
        const QString table = QLatin1String(audited.table);
        const QString column = QLatin1String(audited.column);
        // keyColumnOf gives the column that identifies a row, so one loop serves tables keyed by
        // different names.
        const QString key = history::keyColumnOf(table);
        auto rows = openTable(table, *connection);
        rows->append();
        rows->setValue(key, qint64{7});
        rows->setValue(column, audited.first);
        rows->post();
        ASSERT_TRUE(rows->applyUpdates(0).ok());
        rows->edit();
        rows->setValue(column, audited.second);
        rows->post();
        ASSERT_TRUE(rows->applyUpdates(0).ok());
        rows->remove();
        ASSERT_TRUE(rows->applyUpdates(0).ok());

        // Entries come newest first: the delete, then the edit, then the insert.
        const std::vector<Entry> entries = history::recordHistory(*connection, table, u"7"_s);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].action, u"exclusão"_s);
        EXPECT_EQ(entries[1].action, u"alteração"_s);
        EXPECT_EQ(entries[2].action, u"inclusão"_s);
        const QString first = QString::fromUtf8(audited.firstText);
        const QString second = QString::fromUtf8(audited.secondText);
        EXPECT_EQ(changeOf(entries[2], key), u" -> 7"_s);
        EXPECT_EQ(changeOf(entries[2], column), u" -> "_s + first);
        // The edit entry lists only the changed column, not the unchanged key.
        EXPECT_EQ(entries[1].changes.size(), 1u) << "only what changed";
        EXPECT_EQ(changeOf(entries[1], column), first + u" -> "_s + second);
        EXPECT_EQ(changeOf(entries[0], key), u"7 -> "_s);
        // When second is empty, as for C_TRANSPORTE, the delete has nothing to show for the
        // column.
        EXPECT_EQ(changeOf(entries[0], column), second.isEmpty() ? u"(none)"_s : second + u" -> "_s);
        for (const Entry& entry : entries) {
            EXPECT_EQ(entry.user, u"maria"_s);
            EXPECT_EQ(entry.workstation, u"10.0.0.5"_s);
            EXPECT_LE(qAbs(entry.when.secsTo(QDateTime::currentDateTime())), 60);
        }
    }
}

TEST_F(ChangeHistoryTest, AnEditThatChangesNothingLeavesNoHistory)
{
    // An insert made outside the data set already gives one entry.
    database.execute(u"INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"_s);
    auto rows = openTable(u"ENCAMINHAMENTO"_s, *connection);
    // Setting the same value still posts an edit, but applying it should record nothing.
    rows->edit();
    rows->setValue(u"NOME_ALUNO"_s, u"ANA"_s);
    rows->post();
    ASSERT_TRUE(rows->applyUpdates(0).ok());
    EXPECT_EQ(history::recordHistory(*connection, u"ENCAMINHAMENTO"_s, u"1"_s).size(), 1u)
        << "only the other workstation's insert";
}

TEST_F(ChangeHistoryTest, AWriteBackThatFailsLeavesNoHistory)
{
    database.execute(u"INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"_s);
    database.execute(u"INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (2, 'BIA')"_s);
    auto rows = openTable(u"ENCAMINHAMENTO"_s, *connection);
    // Both rows are edited locally. Row 2 is then deleted elsewhere, so applying the updates fails
    // on it.
    for (int row = 0; row < 2; ++row) {
        rows->moveTo(row);
        rows->edit();
        rows->setValue(u"OBS"_s, u"LIGAR DEPOIS"_s);
        rows->post();
    }
    database.execute(u"DELETE FROM ENCAMINHAMENTO WHERE CODIGO = 2"_s); // another workstation
    // The failed apply leaves neither a history row for maria nor the first row's OBS. The first
    // row's update and its history are undone together.
    EXPECT_FALSE(rows->applyUpdates(0).ok());
    EXPECT_EQ(database.scalar(u"SELECT COUNT(*) FROM HISTORICO WHERE USUARIO = 'maria'"_s), 0);
    EXPECT_EQ(database.text(u"SELECT OBS FROM ENCAMINHAMENTO WHERE CODIGO = 1"_s), QString());
}

TEST_F(ChangeHistoryTest, TwoWorkstationsAreEachRecordedWithTheirOwnUser)
{
    database.execute(u"INSERT INTO VAGAS (VAGA_CODIGO, QTD_VAGAS) VALUES (1, 10)"_s);
    auto other = database.connect();
    history::identify(*other, u"joao"_s, u"10.0.0.9"_s);
    // maria sets 9 first, then joao sets 8 on his own connection.
    for (db::Connection* workstation : {connection.get(), other.get()}) {
        auto rows = openTable(u"VAGAS"_s, *workstation);
        rows->edit();
        rows->setValue(u"QTD_VAGAS"_s, qint64{workstation == other.get() ? 8 : 9});
        rows->post();
        ASSERT_TRUE(rows->applyUpdates(0).ok());
    }
    const auto entries = history::recordHistory(*connection, u"VAGAS"_s, u"1"_s);
    // The setup insert plus the two edits; entries[0] is joao's, the newest.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].user + u' ' + entries[0].workstation + u' ' + changeOf(entries[0], u"QTD_VAGAS"_s),
              u"joao 10.0.0.9 9 -> 8"_s);
    EXPECT_EQ(entries[1].user + u' ' + entries[1].workstation + u' ' + changeOf(entries[1], u"QTD_VAGAS"_s),
              u"maria 10.0.0.5 10 -> 9"_s);
}

TEST_F(ChangeHistoryTest, APasswordOrItsHashNeverReachesTheHistory)
{
    const QString hash = u"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNoaGFzaA"_s;
    auto users = openTable(u"ACESSO"_s, *connection);
    users->append();
    users->setValue(u"ID_SENHA"_s, qint64{3});
    users->setValue(u"USUARIO"_s, u"ana"_s);
    users->setValue(u"SENHA"_s, hash);
    users->post();
    ASSERT_TRUE(users->applyUpdates(0).ok());
    users->edit();
    users->setValue(u"SENHA"_s, u"Segredo123"_s); // as an old installation kept it
    users->post();
    ASSERT_TRUE(users->applyUpdates(0).ok());
    users->remove();
    ASSERT_TRUE(users->applyUpdates(0).ok());

    const auto entries = history::recordHistory(*connection, u"ACESSO"_s, u"3"_s);
    ASSERT_EQ(entries.size(), 3u);
    // Every action records SENHA only as the fixed "senha alterada" text, with an empty before
    // even on the delete.
    EXPECT_EQ(changeOf(entries[2], u"SENHA"_s), u" -> senha alterada"_s);
    EXPECT_EQ(changeOf(entries[1], u"SENHA"_s), u" -> senha alterada"_s);
    EXPECT_EQ(changeOf(entries[0], u"SENHA"_s), u" -> senha alterada"_s);
    // Searching all stored history text, not only the parsed entries, catches the value in any
    // column.
    const QString stored = everything();
    EXPECT_FALSE(stored.contains(u"argon2"_s)) << qPrintable(stored);
    EXPECT_FALSE(stored.contains(u"Segredo"_s)) << qPrintable(stored);
}

TEST_F(ChangeHistoryTest, APhotoIsNamedButNotCopied)
{
    auto staff = openTable(u"FUNCIONARIO"_s, *connection);
    staff->append();
    staff->setValue(u"ID"_s, qint64{5});
    // A binary FOTO value: the history names the field as changed but stores none of its bytes.
    staff->setValue(u"FOTO"_s, QByteArray("\x89PNG-photo-bytes", 16));
    staff->post();
    ASSERT_TRUE(staff->applyUpdates(0).ok());
    const auto entries = history::recordHistory(*connection, u"FUNCIONARIO"_s, u"5"_s);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(changeOf(entries[0], u"FOTO"_s), u" -> conteúdo alterado"_s);
    EXPECT_FALSE(everything().contains(u"photo-bytes"_s));
}

TEST_F(ChangeHistoryTest, WithoutASignedInUserTheDatabaseUserIsRecorded)
{
    // Inserted on an unidentified connection, so the entry carries the database user name,
    // upper-cased.
    database.execute(u"INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO) VALUES (1, 'ANA')"_s);
    const auto entries = history::recordHistory(*connection, u"C_TRANSPORTE"_s, u"1"_s);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].user, database.params().userName.toUpper());
}

// A database made by the program before the change history: version 3.
TEST_F(ChangeHistoryTest, TheUpgradeAddsTheHistoryToAnOlderDatabaseOnce)
{
    // The connection is closed before the history is removed and the database is stepped back to
    // version 3.
    connection.reset();
    removeChangeHistory(database);
    // Nor the steps after it.
    for (const char* index :
         {"IX_ENCAMINHAMENTO_CPF", "IX_ENCAMINHAMENTO_DATA_NASC", "IX_CAD_ESCOLAR_ANUAL_CPF",
          "IX_CAD_ESCOLAR_ANUAL_DATA_NASC", "IX_ALUNOS_GERAL_CPF", "IX_ALUNOS_GERAL_DN", "IX_RH_FREQ_ID_DESC"})
        database.execute(u"DROP INDEX "_s + QString::fromLatin1(index));
    // Removing the version rows from 4 upward makes databaseVersion report 3, matching the objects
    // dropped above.
    database.execute(u"DELETE FROM VERSAO_BANCO WHERE VERSAO >= 4"_s);
    // A row that exists before the upgrade and has no history of its own.
    database.execute(u"INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"_s);
    connection = database.connect();
    ASSERT_EQ(db::Schema::databaseVersion(*connection), 3);

    // upgrade returns the steps it applied, starting at 4; a second call finds none left to apply.
    const auto applied = db::Schema::upgrade(*connection);
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.front().version, 4);
    EXPECT_TRUE(db::Schema::upgrade(*connection).empty()) << "the second time does nothing";

    // Identifies a user with no workstation.
    history::identify(*connection, u"maria"_s, {});
    auto rows = openTable(u"ENCAMINHAMENTO"_s, *connection);
    rows->edit();
    rows->setValue(u"NOME_ALUNO"_s, u"ANA LIMA"_s);
    rows->post();
    ASSERT_TRUE(rows->applyUpdates(0).ok());
    const auto entries = history::recordHistory(*connection, u"ENCAMINHAMENTO"_s, u"1"_s);
    // Only the edit made after the upgrade appears, and its before value is the row's value from
    // before the upgrade.
    ASSERT_EQ(entries.size(), 1u) << "rows from before the upgrade have no history";
    EXPECT_EQ(changeOf(entries[0], u"NOME_ALUNO"_s), u"ANA -> ANA LIMA"_s);
    EXPECT_EQ(entries[0].user, u"maria"_s);
}

TEST_F(ChangeHistoryTest, WorkstationsMayReadTheHistoryButNotRewriteIt)
{
    database.execute(u"INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"_s);
    // Any PUBLIC privilege on HISTORICO other than 'S' (select) would let a workstation change the
    // history, so none may exist.
    EXPECT_EQ(database.scalar(u"SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = 'HISTORICO' "
                              "AND RDB$USER = 'PUBLIC' AND RDB$PRIVILEGE <> 'S'"_s),
              0);
}

} // namespace
