/*
 * Tests that a dataset over a plain table can read only what changed since its last read
 * (ReadKind::Changes) and still end up in the state a full read would give. A randomized test
 * drives two simulated workstations through their own connections, one of them holding its
 * transaction open across each read, and compares the dataset after every read with a twin that a
 * non-plain query forces to read in full. A parameterized test lists changes after which a full
 * read is expected instead, and a last test checks the incremental path on an unchanged table and
 * after a single update. expectSameState does every comparison, down to each stored value.
 */
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "tests/fixtures/TestDatabase.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>

namespace {

using db::ClientDataSet;
using db::Value;

// Both datasets show the same rows, values, order and current row.
void expectSameState(const ClientDataSet& read, const ClientDataSet& fresh, const std::string& when)
{
    // This is an ASSERT because the loops below index rows of both datasets by the same position.
    ASSERT_EQ(read.recordCount(), fresh.recordCount()) << when;
    EXPECT_EQ(read.recNo(), fresh.recNo()) << when;
    EXPECT_EQ(read.bof(), fresh.bof()) << when;
    EXPECT_EQ(read.eof(), fresh.eof()) << when;
    for (int row = 0; row < read.recordCount(); ++row)
        for (int f = 0; f < static_cast<int>(read.fields().size()); ++f)
            ASSERT_TRUE(read.storedValueAt(row, f) == fresh.storedValueAt(row, f))
                << when << ": row " << row << ", " << read.fields()[static_cast<size_t>(f)].name.toStdString() << " "
                << ClientDataSet::displayText(read.fields()[static_cast<size_t>(f)], read.storedValueAt(row, f))
                       .toStdString()
                << " against "
                << ClientDataSet::displayText(fresh.fields()[static_cast<size_t>(f)], fresh.storedValueAt(row, f))
                       .toStdString();
}

// Another workstation changing placement requests at random. Each works on its own
// keys, so two of them never wait for each other's rows; a key deleted may come back
// as a new row.
class Workstation {
public:
    // Both workstations share one generator by reference, so each seed gives one fixed
    // interleaving of their choices. residue fixes which remainder mod 3 their new keys take.
    Workstation(std::mt19937& random, int residue)
        : m_random(random)
        , m_residue(residue)
    {
    }

    // Random name, date, status, school (1 to 9) and time are bound, each NULL one time in five.
    // The key is recorded so that later changes update or delete only this workstation's rows.
    void insert(db::Transaction& transaction, qint64 key)
    {
        db::Statement statement(transaction, QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, "
                                                            "DATA_ATENDIMENTO, STATUS, ID_ESCOLA, HORA_ED) VALUES "
                                                            "(:codigo, :nome, :data, :status, :escola, :hora)"));
        statement.setValue(QStringLiteral("codigo"), key);
        bindValues(statement);
        statement.setValue(QStringLiteral("escola"), maybe(Value(qint64(pick(1, 9)))));
        statement.setValue(QStringLiteral("hora"), maybe(Value(QTime(pick(0, 23), pick(0, 59), pick(0, 59)))));
        statement.execute();
        m_keys.insert(key);
    }

    // A few random inserts, updates and deletes in `transaction`.
    void change(db::Transaction& transaction)
    {
        // Between zero and six actions. A draw of 0 to 2 inserts, 3 to 6 updates and 7 to 9
        // deletes, so about 30%, 40% and 30%. With no keys left, every action inserts.
        for (int n = pick(0, 6); n > 0; --n) {
            const int action = pick(0, 9);
            if (action < 3 || m_keys.empty()) {
                insert(transaction, newKey());
                continue;
            }
            // Stepping a random distance into the ordered set picks any owned key with equal
            // chance.
            auto at = m_keys.begin();
            std::advance(at, pick(0, static_cast<int>(m_keys.size()) - 1));
            const qint64 key = *at;
            if (action < 7) {
                db::Statement statement(transaction, QStringLiteral("UPDATE ENCAMINHAMENTO SET NOME_ALUNO = :nome, "
                                                                    "DATA_ATENDIMENTO = :data, STATUS = :status "
                                                                    "WHERE CODIGO = :codigo"));
                statement.setValue(QStringLiteral("codigo"), key);
                bindValues(statement);
                statement.execute();
            } else {
                db::Statement statement(transaction, QStringLiteral("DELETE FROM ENCAMINHAMENTO WHERE CODIGO = :c"));
                statement.setValue(QStringLiteral("c"), key);
                statement.execute();
                // The key was copied before erase, so losing the iterator here does not matter.
                // Deleted keys are kept so that newKey can reuse them.
                m_keys.erase(at);
                m_deleted.push_back(key);
            }
        }
    }

    // Both ends are included. It is public so the test can draw row positions from the same
    // generator, which also advances the workstations' sequence.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    // One time in four, when a key has been deleted, the most recent deleted key is reused, so a
    // deleted row can reappear as a new one. Otherwise m_next steps to the next number with the
    // given remainder: for residue 1 that is 1, 4, 7, and for residue 0 it is 3, 6, 9. The two
    // workstations therefore never make the same new key.
    qint64 newKey()
    {
        if (!m_deleted.empty() && pick(0, 3) == 0) {
            const qint64 key = m_deleted.back();
            m_deleted.pop_back();
            return key;
        }
        do
            ++m_next;
        while (m_next % 3 != m_residue);
        return m_next;
    }

    // NULL one time in five, otherwise the value given.
    Value maybe(Value value) { return pick(0, 4) == 0 ? Value() : value; }

    // Names include an empty string and a long accented one, and statuses include an empty one.
    // Days run only to 28, so every month gives a valid date.
    void bindValues(db::Statement& statement)
    {
        static const QStringList names = {QStringLiteral("ANA CLARA"),
                                          QStringLiteral("JOÃO PEDRO"),
                                          QStringLiteral("MARIA DA CONCEIÇÃO"),
                                          QStringLiteral("JOSÉ"),
                                          QStringLiteral("LÚCIA HELENA DE ALBUQUERQUE E SOUZA"),
                                          QString()};
        static const QStringList statuses = {QStringLiteral("A"), QStringLiteral("B"), QString()};
        statement.setValue(QStringLiteral("nome"), maybe(names[pick(0, static_cast<int>(names.size()) - 1)]));
        statement.setValue(QStringLiteral("data"), maybe(QDate(2026, pick(1, 12), pick(1, 28))));
        statement.setValue(QStringLiteral("status"), maybe(statuses[pick(0, static_cast<int>(statuses.size()) - 1)]));
    }

    // Refers to the generator in the test loop, which must outlive the workstation.
    std::mt19937& m_random;
    int m_residue;
    qint64 m_next = 0;
    std::set<qint64> m_keys;
    std::vector<qint64> m_deleted;
};

// Seeds vary the setup: even seeds sort by NOME_ALUNO, and multiples of 3 filter to STATUS 'A'.
// Over seeds 1 to 6 this gives neither, sorted, filtered, sorted, neither, and both.
std::unique_ptr<ClientDataSet> requests(db::Connection& connection, int seed)
{
    auto dataSet = tableDataSet(connection, QStringLiteral("ENCAMINHAMENTO"));
    if (seed % 2 == 0)
        dataSet->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    if (seed % 3 == 0) {
        dataSet->setFilter(QStringLiteral("STATUS = 'A'"));
        dataSet->setFiltered(true);
    }
    return dataSet;
}

TEST(IncrementalRead, ReadingOnlyWhatChangedLeavesWhatAFullReadWouldOverManyRounds)
{
    // A new file name for each run keeps runs apart; without a Firebird server the test is
    // skipped.
    const auto params = testServer(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
    if (!params)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    db::Schema::createDatabase(*params);
    // reader owns both datasets, writer commits the ordinary changes, and straddler holds a
    // transaction that stays open across a read.
    db::Connection reader, writer, straddler;
    for (db::Connection* connection : {&reader, &writer, &straddler})
        connection->open(*params);

    for (int seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        // other makes keys with remainder 1 and straddling keys with remainder 0.
        Workstation other(random, 1), straddling(random, 0);
        {
            // Each seed starts from 120 committed rows, one in three of them owned by straddling,
            // so both workstations have rows to update and delete.
            db::Transaction transaction(writer);
            transaction.connection().executeImmediate(transaction, QStringLiteral("DELETE FROM ENCAMINHAMENTO"));
            for (int i = 0; i < 120; ++i)
                (i % 3 == 0 ? straddling : other).insert(transaction, 100000 * seed + i);
            transaction.commit();
        }
        auto dataSet = requests(reader, seed);
        // The same dataset, but over a query that is not the plain table: read in full.
        auto fullRead = requests(reader, seed);
        // The extra where clause makes the query something other than the plain table, which is
        // what forces this twin to read every row (checked below).
        fullRead->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO where 1 = 1"));
        dataSet->open();
        fullRead->open();
        for (int round = 0; round < 12; ++round) {
            const std::string when = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
            // Open while the dataset reads, committed after: the next read must find it.
            db::Transaction straddle(straddler);
            straddling.change(straddle);
            db::Transaction transaction(writer);
            other.change(transaction);
            transaction.commit();

            // Both datasets are moved to the same random row so that position, bof and eof can be
            // compared after the read.
            if (dataSet->recordCount() > 0) {
                const int row = other.pick(0, dataSet->recordCount() - 1);
                dataSet->moveTo(row);
                fullRead->moveTo(row);
            }
            // Even rounds use refresh and odd rounds reopen, so both read paths are exercised.
            if (round % 2 == 0) {
                dataSet->refresh();
                fullRead->refresh();
            } else {
                dataSet->close();
                dataSet->open();
                fullRead->close();
                fullRead->open();
            }
            straddling.change(straddle);
            straddle.commit();
            EXPECT_EQ(dataSet->lastRead(), ClientDataSet::ReadKind::Changes) << when;
            ASSERT_EQ(fullRead->lastRead(), ClientDataSet::ReadKind::Full) << when;
            expectSameState(*dataSet, *fullRead, when);
            // An ASSERT inside expectSameState only leaves that helper, so the test stops here
            // after the first fatal mismatch.
            if (HasFatalFailure())
                return;
        }
    }
}

// Each case changes something between two reads of the schools after which only a full
// read can be trusted.
struct Fallback {
    // Used as the test's display name and, with spaces replaced, as its gtest name.
    const char* name;
    // Runs after the first open and before the close and reopen that the test checks.
    std::function<void(TestDatabase&, db::Connection&, ClientDataSet&)> between;
};

const Fallback kFallbacks[] = {
    {"a change pending when the dataset closed",
     [](TestDatabase&, db::Connection&, ClientDataSet& schools) {
         // A posted but unapplied edit is still pending when the test closes the dataset.
         schools.edit();
         schools.setValue(QStringLiteral("ESCOLA"), QStringLiteral("NÃO SALVA"));
         schools.post();
     }},
    {"no key of its own",
     [](TestDatabase&, db::Connection&, ClientDataSet& schools) {
         schools.close();
         // The key is widened to two columns, so ID_ESCOLA alone no longer identifies a row.
         schools.setKeyFields({QStringLiteral("ID_ESCOLA"), QStringLiteral("ESCOLA")});
     }},
    {"a query narrower than the table",
     [](TestDatabase&, db::Connection&, ClientDataSet& schools) {
         schools.close();
         schools.setCommandText(QStringLiteral("select * from ESCOLA where ID_ESCOLA > 1"));
     }},
    {"two rows with one key",
     [](TestDatabase& database, db::Connection&, ClientDataSet& schools) {
         // A second row with ID_ESCOLA 2 is inserted, and reopening reads both rows under one id
         // before the read the test checks.
         database.execute(QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'OUTRA')"));
         schools.close();
         schools.open();
     }},
    {"the table altered",
     [](TestDatabase& database, db::Connection&, ClientDataSet& schools) {
         schools.close();
         database.execute(QStringLiteral("ALTER TABLE ESCOLA DROP ENDERECO"));
         // ENDERECO is dropped and added back with a default, so every row's value changes without
         // any UPDATE.
         database.execute(QStringLiteral("ALTER TABLE ESCOLA ADD ENDERECO VARCHAR(100) DEFAULT 'RUA NOVA' NOT NULL"));
     }},
    {"the database put back from an earlier copy",
     [](TestDatabase& database, db::Connection& connection, ClientDataSet& schools) {
         schools.close();
         // The connection is closed before each file copy or swap.
         connection.close();
         const QString copy = database.folder() + QStringLiteral("/copia.fdb");
         ASSERT_TRUE(QFile::copy(database.path(), copy));
         // The copy is taken before this update, so it still has the old name for school 2.
         database.execute(QStringLiteral("UPDATE ESCOLA SET ESCOLA = 'DEPOIS' WHERE ID_ESCOLA = 2"));
         connection.open(database.params());
         // The dataset reads "DEPOIS" here, then the file is swapped back to the copy, where that
         // change never happened.
         schools.open();
         schools.close();
         connection.close();
         ASSERT_TRUE(QFile::remove(database.path()) && QFile::copy(copy, database.path()));
         // Work on the copy takes its counters past the last read's.
         for (int i = 0; i < 20; ++i)
             database.execute(QStringLiteral("UPDATE ESCOLA SET ENDERECO = 'RUA %1' WHERE ID_ESCOLA = 3").arg(i));
         // The connection reopens on the restored file.
         connection.open(database.params());
     }},
};

// gtest uses this to print the parameter in failure messages.
void PrintTo(const Fallback& fallback, std::ostream* out)
{
    *out << fallback.name;
}

class IncrementalFallback : public ::testing::TestWithParam<Fallback> {};

TEST_P(IncrementalFallback, ReadsEveryRow)
{
    TestDatabase database;
    // Three schools, each with an address.
    for (int id = 1; id <= 3; ++id)
        database.execute(QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA, ENDERECO) VALUES (%1, 'E.M. %1', "
                                        "'RUA %1')")
                             .arg(id));
    auto connection = database.connect();
    auto schools = tableDataSet(*connection, QStringLiteral("ESCOLA"));
    schools->open();
    GetParam().between(database, *connection, *schools);
    // This close and reopen is the read under test; after any of the changes above it must be a
    // full read.
    schools->close();
    schools->open();
    EXPECT_EQ(schools->lastRead(), ClientDataSet::ReadKind::Full);
    auto fresh = tableDataSet(*connection, QStringLiteral("ESCOLA"));
    // The same command text is used so that the narrowed query case compares the same subset of
    // rows.
    fresh->setCommandText(schools->commandText());
    fresh->open();
    expectSameState(*schools, *fresh, GetParam().name);
}

// Test names are built from the case names, with spaces replaced by underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementalFallback, ::testing::ValuesIn(kFallbacks), [](const auto& test) {
    std::string name = test.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(IncrementalRead, AnUnchangedTableAndAChangedRowComeWithoutReadingEveryRow)
{
    TestDatabase database;
    database.execute(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, '1º ANO')"));
    database.execute(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (2, '2º ANO')"));
    auto connection = database.connect();
    auto grades = tableDataSet(*connection, QStringLiteral("SERIE"));
    grades->open();
    // The first read of a dataset is always a full read.
    EXPECT_EQ(grades->lastRead(), ClientDataSet::ReadKind::Full);
    grades->close();
    grades->open();
    // Reopening with nothing changed takes the incremental path.
    EXPECT_EQ(grades->lastRead(), ClientDataSet::ReadKind::Changes);
    database.execute(QStringLiteral("UPDATE SERIE SET SERIE = '2º ANO A' WHERE SERIE_ID = 2"));
    grades->refresh();
    // A single updated row is also read incrementally, and the last row then shows its new name.
    EXPECT_EQ(grades->lastRead(), ClientDataSet::ReadKind::Changes);
    grades->last();
    EXPECT_EQ(grades->asString(QStringLiteral("SERIE")), QStringLiteral("2º ANO A"));
}

} // namespace
