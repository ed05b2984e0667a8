/*
 * Runs against a real Firebird server reached over loopback. testServer gives no parameters when
 * no server is available, and each test then skips. Tests that create a database use a fresh
 * UUID-named file, create it with Schema::createDatabase and then open Connections on it. They
 * cover two connections sharing one database, wire compression, and the Portuguese wording of a
 * refused password.
 */
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "tests/fixtures/TestDatabase.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(Server, TwoWorkstationsShareADatabaseOverLoopback)
{
    // A random file name keeps repeated or parallel runs from meeting an existing database, which
    // createDatabase refuses (checked at the end).
    const auto params = testServer(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
    if (!params)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    db::Schema::createDatabase(*params);
    db::Connection first, second;
    first.open(*params);
    second.open(*params);
    // Two connections calling SP_GEN_ESCOLA_ID must get different ids, so workstations can insert
    // at the same time without clashing.
    const qint64 id = first.executeIdProcedure(QStringLiteral("SP_GEN_ESCOLA_ID"));
    EXPECT_NE(second.executeIdProcedure(QStringLiteral("SP_GEN_ESCOLA_ID")), id);
    {
        // The inner scope commits and destroys the writer's transaction before the second
        // connection reads.
        db::Transaction transaction(first);
        db::Statement insert(transaction, QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (:id, :e)"));
        insert.setValue(QStringLiteral("id"), id);
        // Accented text checks that non-ASCII characters cross the wire and come back unchanged.
        insert.setValue(QStringLiteral("e"), QStringLiteral("E.M. SÃO JOÃO"));
        insert.execute();
        transaction.commit();
    }
    db::Transaction transaction(second);
    db::Statement select(transaction, QStringLiteral("SELECT ESCOLA FROM ESCOLA WHERE ID_ESCOLA = :id"));
    select.setValue(QStringLiteral("id"), id);
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.text(0), QStringLiteral("E.M. SÃO JOÃO"));

    // A second createDatabase on the same path must throw instead of overwriting the file.
    EXPECT_THROW(db::Schema::createDatabase(*params), db::DatabaseError) << "init must refuse an existing database";
}

TEST(Server, ConnectionsCompressWhatCrossesTheNetwork)
{
    const auto params = testServer(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
    if (!params)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    // When this variable is set, compression follows the environment, so the TRUE expected below
    // could not be relied on.
    if (qEnvironmentVariableIsSet("QUADRIVIO_WIRE_COMPRESSION"))
        GTEST_SKIP() << "compression is set by the environment";
    db::Schema::createDatabase(*params);
    db::Connection connection;
    connection.open(*params);
    db::Transaction transaction(connection);
    // The WIRE_COMPRESSED context variable reports, as the text TRUE or FALSE, whether this
    // attachment compresses its traffic.
    db::Statement statement(transaction,
                            QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_COMPRESSED') FROM RDB$DATABASE"));
    ASSERT_TRUE(statement.fetch());
    EXPECT_EQ(statement.text(0), QStringLiteral("TRUE"));
}

TEST(Server, AWrongPasswordIsRefusedSayingSoInPortuguese)
{
    // This file is never created, so the test relies on the password being refused before the
    // missing file is noticed.
    auto params = testServer(QStringLiteral("qualquer.fdb"));
    if (!params)
        GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
    params->password += QStringLiteral("-errada");
    db::Connection connection;
    try {
        connection.open(*params);
        FAIL() << "a wrong password must be refused";
    } catch (const db::DatabaseError& error) {
        // The message must be the Portuguese text and must not contain the word password in any
        // case, so the engine's English wording is not passed through.
        EXPECT_TRUE(error.message().contains(QStringLiteral("a senha do banco de dados não conferem"))) << error.what();
        EXPECT_FALSE(error.message().contains(QStringLiteral("password"), Qt::CaseInsensitive)) << error.what();
    }
}

} // namespace
