/*
 * Exercises the database's id procedures through Connection::executeIdProcedure, each test on a
 * fresh TestDatabase. Values must be unique across two connections. A value taken and then used in
 * an uncommitted insert must not be handed out again. The chair, asset and transport registers
 * draw consecutive values from one procedure. Names that are not plain identifiers, or that do not
 * exist, raise DatabaseError. A last test checks the seed rows the schema creates, including that
 * the attendance sheets took their ids from their procedure.
 */
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every id procedure the schema must provide; the first test walks all of them in this order.
const char* const kProcedures[] = {"SP_GEN_USUARIO_ID",
                                   "SP_GEN_LOGS_ID",
                                   "SP_GEN_PRESIDENTE_ID",
                                   "SP_GEN_ESCOLA_ID",
                                   "SP_GEN_SERIE_ID",
                                   "SP_GEN_TURNO_ID",
                                   "SP_GEN_TURMAS_ID",
                                   "SP_GEN_VAGAS_ID",
                                   "SP_GEN_ENCAMINHAMENTO_ID",
                                   "SP_GEN_ALUNOS_GERAL_ID",
                                   "SP_GEN_CAD_ESCOLAR_ANUAL_ID",
                                   "SP_GEN_ENTURMACAO_ID",
                                   "SP_GEN_FUNCIONARIO_ID",
                                   "SP_GEN_RH_FREQ_CABECA_ID"};

// Five calls on each of two connections per procedure give ten values; any repeat, on one
// connection or across both, leaves the set smaller than 10, and the procedure name is printed on
// failure.
TEST(IdProcedures, NeverReturnTheSameValueTwiceEvenAcrossConnections)
{
    TestDatabase database;
    auto first = database.connect();
    auto second = database.connect();
    for (const char* name : kProcedures) {
        const QString procedure = QString::fromLatin1(name);
        QSet<qint64> seen;
        for (int i = 0; i < 5; ++i) {
            seen << first->executeIdProcedure(procedure);
            seen << second->executeIdProcedure(procedure);
        }
        EXPECT_EQ(seen.size(), 10) << name;
    }
}

TEST(IdProcedures, AnIdTakenForARowNeverSavedIsNotReused)
{
    TestDatabase database;
    auto connection = database.connect();
    // The value is taken first, then used by an insert in a Transaction that leaves scope without
    // commit.
    const qint64 taken = connection->executeIdProcedure(QStringLiteral("SP_GEN_SERIE_ID"));
    {
        db::Transaction abandoned(*connection);
        db::Statement insert(abandoned, QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (:id, 'X')"));
        insert.setValue(QStringLiteral("id"), taken);
        insert.execute();
    } // rolled back
    // The next value must still exceed the one taken, so a rolled-back use does not return it to
    // the sequence.
    EXPECT_GT(connection->executeIdProcedure(QStringLiteral("SP_GEN_SERIE_ID")), taken);
}

TEST(IdProcedures, ChairAssetAndTransportShareOneSequence)
{
    TestDatabase database;
    auto connection = database.connect();
    // The chair, asset and transport registers each call the chair's procedure in turn.
    const qint64 chair = connection->executeIdProcedure(QStringLiteral("SP_GEN_PRESIDENTE_ID"));
    const qint64 asset = connection->executeIdProcedure(QStringLiteral("SP_GEN_PRESIDENTE_ID"));
    const qint64 transport = connection->executeIdProcedure(QStringLiteral("SP_GEN_PRESIDENTE_ID"));
    // Three calls in a row must give n, n+1 and n+2, so nothing else draws from this sequence
    // between them.
    EXPECT_EQ(asset, chair + 1);
    EXPECT_EQ(transport, asset + 1);
}

TEST(IdProcedures, RejectsNamesThatAreNotIdentifiers)
{
    TestDatabase database;
    auto connection = database.connect();
    // A name with a second statement appended must throw DatabaseError rather than run, and so
    // must a well-formed name of a procedure that does not exist.
    EXPECT_THROW(connection->executeIdProcedure(QStringLiteral("SP_GEN_SERIE_ID; DROP TABLE SERIE")),
                 db::DatabaseError);
    EXPECT_THROW(connection->executeIdProcedure(QStringLiteral("SP_NAO_EXISTE")), db::DatabaseError);
}

// The schema seeds exactly one CAD_ESCOLAR_CRON row, with ID 1 and every other column null, and
// twelve RH_FREQ_CABECA rows whose months, read in id order, run from January to December.
TEST(SeedRows, OneCalendarRowAndOneAttendanceSheetPerMonth)
{
    TestDatabase database;
    auto connection = database.connect();
    db::Transaction transaction(*connection);
    db::Statement calendar(transaction, QStringLiteral("SELECT * FROM CAD_ESCOLAR_CRON"));
    ASSERT_TRUE(calendar.fetch());
    EXPECT_EQ(calendar.intValue(0), 1);
    // Column 0 is ID, so the null check starts at 1; the column name is printed for any column
    // that is not null.
    for (int column = 1; column < calendar.columnCount(); ++column)
        EXPECT_TRUE(calendar.isNull(column)) << calendar.column(column).name.toStdString();
    EXPECT_FALSE(calendar.fetch());

    db::Statement sheets(transaction, QStringLiteral("SELECT ID, MES FROM RH_FREQ_CABECA ORDER BY ID"));
    QStringList months;
    QSet<qint64> ids;
    while (sheets.fetch()) {
        ids << sheets.intValue(0);
        months << sheets.text(1);
    }
    EXPECT_EQ(months.join(u','), QStringLiteral("JANEIRO,FEVEREIRO,MARCO,ABRIL,MAIO,JUNHO,JULHO,AGOSTO,SETEMBRO,"
                                                "OUTUBRO,NOVEMBRO,DEZEMBRO"));
    // Twelve distinct ids confirm that no two month sheets share one.
    EXPECT_EQ(ids.size(), 12);
    // The sheets took their ids from the procedure, so the next one is new.
    EXPECT_FALSE(ids.contains(connection->executeIdProcedure(QStringLiteral("SP_GEN_RH_FREQ_CABECA_ID"))));
}

} // namespace
