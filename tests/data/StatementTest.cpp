/*
 * Checks Statement, Transaction and Connection against an embedded TestDatabase. Values round-trip
 * unchanged, named parameters bind, engine errors reach the caller as DatabaseError, and
 * transactions show read-committed visibility and lock waiting. The fixture opens one connection
 * per test. A Statement is always built on a Transaction, and a Transaction that goes out of scope
 * uncommitted leaves nothing behind. The lock test drives a second connection from another thread.
 */
#include "data/firebird/Statement.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override { connection = database.connect(); }

    // Stores one value in a column of a fresh FUNCIONARIO row and reads it back.
    db::Value roundTrip(const char* column, const db::Value& value)
    {
        {
            db::Transaction transaction(*connection);
            db::Statement insert(transaction,
                                 QStringLiteral("INSERT INTO FUNCIONARIO (ID, %1) VALUES (:id, :v)").arg(column));
            insert.setValue(QStringLiteral("id"), ++lastId);
            insert.setValue(QStringLiteral("v"), value);
            insert.execute();
            transaction.commit();
        }
        db::Transaction transaction(*connection);
        db::Statement select(transaction, QStringLiteral("SELECT %1 FROM FUNCIONARIO WHERE ID = :id").arg(column));
        select.setValue(QStringLiteral("id"), lastId);
        EXPECT_TRUE(select.fetch());
        return select.value(0);
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
    qint64 lastId = 0;
};

TEST_F(StatementTest, ValuesComeBackAsStored)
{
    // 300 KiB where byte i holds i*7 mod 256 (byte 37 holds 259 mod 256 = 3), so a misplaced or
    // dropped chunk changes the bytes read back.
    const QByteArray photo = [] {
        QByteArray bytes(300 * 1024, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 % 256);
        return bytes;
    }();
    const struct {
        const char* column;
        db::Value value;
    } cases[] = {
        {"NOME", QStringLiteral("JOSÉ DA CONCEIÇÃO ÁVILA")},
        {"NOME", QString(100, QChar(0x00C7))}, // the full width in two-byte characters
        {"NOME", QString()},                   // empty text is not NULL
        {"NOME", db::Value()},
        {"CONTATO", QStringLiteral("(11)91234-5678")},
        {"DN", QDate(2024, 2, 29)},
        {"DN", QDate(1900, 1, 1)},
        {"DATA_ADMISSAO", db::Value()},
        {"FOTO", photo},
        {"FOTO", QByteArray()},
        {"FOTO", db::Value()},
    };
    // Values are compared as db::Value, so empty text, an empty byte array and NULL must each come
    // back as themselves.
    for (const auto& c : cases) {
        const db::Value back = roundTrip(c.column, c.value);
        EXPECT_EQ(back, c.value) << c.column;
    }
}

TEST_F(StatementTest, FixedWidthColumnsKeepTheirPadding)
{
    // CHAR columns come back space-padded to their width: AB gains eight spaces. Two two-byte
    // characters also gain eight spaces, so the width counts characters, not bytes.
    EXPECT_EQ(roundTrip("CNH_CAT", QStringLiteral("AB")), db::Value(QStringLiteral("AB        ")));
    EXPECT_EQ(roundTrip("TITULO_ZONA", QStringLiteral("ÇÃ")), db::Value(QStringLiteral("ÇÃ        ")));
}

TEST_F(StatementTest, TimesKeepTheirSeconds)
{
    // The select runs in the same transaction and sees the uncommitted insert. text() formats
    // dates as dd/MM/yyyy and times with their seconds.
    db::Transaction transaction(*connection);
    db::Statement insert(transaction, QStringLiteral("INSERT INTO LOGS (ID, DATA, HORA) VALUES (1, :data, :hora)"));
    insert.setValue(QStringLiteral("data"), QDate(2026, 12, 13));
    insert.setValue(QStringLiteral("hora"), QTime(23, 59, 58));
    insert.execute();
    db::Statement select(transaction, QStringLiteral("SELECT DATA, HORA FROM LOGS"));
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.date(0), QDate(2026, 12, 13));
    EXPECT_EQ(select.time(1), QTime(23, 59, 58));
    EXPECT_EQ(select.text(0), QStringLiteral("13/12/2026"));
    EXPECT_EQ(select.text(1), QStringLiteral("23:59:58"));
}

TEST_F(StatementTest, ANameUsedTwiceIsBoundEverywhere)
{
    roundTrip("NOME", QStringLiteral("ANA"));
    db::Transaction transaction(*connection);
    db::Statement select(transaction, QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIO "
                                                     "WHERE NOME = :nome OR MAE = :nome OR ':nome' = :outro"));
    // parameterNames lists every occurrence in order, upper-cased, so NOME appears twice. The
    // quoted ':nome' is not a parameter.
    EXPECT_EQ(select.parameterNames(), (QStringList{"NOME", "NOME", "OUTRO"}));
    // Names match without regard to case, and one setValue binds both NOME occurrences. The count
    // of 1 is the row stored above.
    select.setValue(QStringLiteral("Nome"), QStringLiteral("ANA"));
    select.setValue(QStringLiteral("outro"), QStringLiteral("x"));
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.intValue(0), 1);
    // Binding a name the statement does not use throws.
    EXPECT_THROW(select.setValue(QStringLiteral("senha"), QStringLiteral("x")), db::DatabaseError);
}

TEST_F(StatementTest, EngineErrorsReachTheCallerWithTheirText)
{
    db::Transaction transaction(*connection);
    try {
        // Preparing happens in the constructor, so the error comes from constructing the
        // Statement. Its message names the missing table and its code is non-zero.
        db::Statement select(transaction, QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
        FAIL() << "prepare should have failed";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << error.what();
        EXPECT_NE(error.code(), 0);
    }
    db::Statement tooLong(transaction, QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, :e)"));
    // 101 characters is wider than the column, so execute must refuse it with the engine's
    // truncation text.
    tooLong.setValue(QStringLiteral("e"), QString(101, u'X'));
    try {
        tooLong.execute();
        FAIL() << "a value wider than its column must be refused";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("truncation"))) << error.what();
    }
    db::Statement noId(transaction, QStringLiteral("INSERT INTO ESCOLA (ESCOLA) VALUES ('A')"));
    EXPECT_THROW(noId.execute(), db::DatabaseError);
}

// affectedRows reports 1 inside the transaction, but leaving the scope without commit rolls the
// insert back, so the later count is 0.
TEST_F(StatementTest, UncommittedWorkIsRolledBack)
{
    {
        db::Transaction transaction(*connection);
        db::Statement insert(transaction, QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'A')"));
        insert.execute();
        EXPECT_EQ(insert.affectedRows(), 1u);
    }
    db::Transaction transaction(*connection);
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM TURMAS"));
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.intValue(0), 0);
}

TEST_F(StatementTest, ReadCommittedSeesOtherWorkstationsCommits)
{
    auto other = database.connect();
    // The reader starts before the other connection commits, yet its later statement sees the row:
    // read committed.
    db::Transaction reader(*connection);
    {
        db::Transaction writer(*other);
        db::Statement(writer, QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'A')")).execute();
        writer.commit();
    }
    db::Statement count(reader, QStringLiteral("SELECT COUNT(*) FROM TURMAS"));
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.intValue(0), 1);
}

TEST_F(StatementTest, AWriterWaitsForTheLockInsteadOfFailing)
{
    {
        db::Transaction setup(*connection);
        db::Statement(setup, QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'A')")).execute();
        setup.commit();
    }
    auto other = database.connect();
    db::Transaction first(*connection);
    db::Statement(first, QStringLiteral("UPDATE TURMAS SET TURMA = 'B' WHERE ID = 1")).execute();

    // The second connection's update runs on another thread and must block on the row locked by
    // first's uncommitted update. If it failed at once, the future would be ready before 300 ms.
    auto second = std::async(std::launch::async, [&] {
        db::Transaction transaction(*other);
        db::Statement update(transaction, QStringLiteral("UPDATE TURMAS SET TURMA = 'C' WHERE ID = 1"));
        update.execute();
        transaction.commit();
        return update.affectedRows();
    });
    EXPECT_EQ(second.wait_for(300ms), std::future_status::timeout) << "the second writer did not wait";
    // The rollback must come before get(); otherwise get() would wait on a lock that this same
    // thread holds.
    first.rollback();
    EXPECT_EQ(second.get(), 1u);
}

TEST(Connection, FailuresNameTheDatabaseAndTheCause)
{
    TestDatabase database;
    db::Connection connection;
    const QString missing = database.folder() + QStringLiteral("/nao-existe.fdb");
    try {
        // Opening a file that does not exist must fail with a message that starts with the
        // Portuguese phrase and names the full path.
        connection.open({{}, missing, QStringLiteral("SYSDBA"), {}});
        FAIL() << "opening a missing file must fail";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.what();
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível conectar"))) << error.what();
    }
    // Empty parameters also throw, and a failed open leaves the connection closed.
    EXPECT_THROW(connection.open({}), db::DatabaseError);
    EXPECT_FALSE(connection.isOpen());
}

// Two embedded connections can hold the same file open at once.
TEST(Connection, TwoEmbeddedConnectionsShareOneFile)
{
    TestDatabase database;
    auto first = database.connect();
    auto second = database.connect();
    EXPECT_TRUE(first->isOpen());
    EXPECT_TRUE(second->isOpen());
}

} // namespace
