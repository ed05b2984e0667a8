/*
 * Tests attendance::closeMonth. It copies the rows of one attendance sheet (RH_FREQ_CORPO rows
 * under an RH_FREQ_CABECA header) into the RH_FREQ history under "MONTH/YEAR", with school,
 * registration, name, role and admission date filled in, and then empties the sheet. The fixture
 * seeds schools, staff and rows on the JANEIRO and FEVEREIRO sheets, and reads tables back through
 * rows(). Refusal and failure tests compare bothTables() before and after to show nothing changed.
 * The last tests pair holdSheet and historyMark, which a writer calls before inserting rows, with
 * a close made on a second connection.
 */
#include "data/AttendanceMonths.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Two schools, three staff members and the sheets of January (two rows) and February
// (one row), as the attendance register leaves them.
class AttendanceMonthsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The third staff member has no admission date and a 16-character registration, which the
        // ABRIL refusal case relies on.
        for (const char* sql : {
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. LUZ')",
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI SOL')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO, DATA_ADMISSAO) "
                 "VALUES (1, 'ANA LIMA', '10001', 'PROFESSORA', '2010-03-01')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO, DATA_ADMISSAO) "
                 "VALUES (2, 'BRUNO DIAS', '10002', 'MERENDEIRO', '2019-08-15')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO) "
                 "VALUES (3, 'CARLA REIS', '1234567890123456', 'VIGIA')",
             })
            database.execute(QString::fromUtf8(sql));
        // Headers are not inserted here; their ids are looked up by month name in the test
        // database.
        january = sheetOf("JANEIRO");
        february = sheetOf("FEVEREIRO");
        // The values after the sheet id follow addRow's column list: school, staff member,
        // SITUACAO, the day and hour counts, the two 'S'/'N' flags, then OBSERVACAO.
        addRow(january, "1, 1, 'ATIVO', 2, 1, NULL, 5, 22, 40, 'S', 'N', 'SUBSTITUIU NA SALA 3'");
        addRow(january, "2, 2, 'FERIAS', 0, 0, 0, 30, 0, 0, 'N', 'S', NULL");
        addRow(february, "1, 1, 'ATIVO', 0, 0, 0, 0, 30, 44, 'S', 'N', NULL");
        // The connection under test is opened after seeding. rows() reads through a connection of
        // its own each time.
        connection = database.connect();
    }

    // Returns the id of the RH_FREQ_CABECA row whose MES equals month.
    qint64 sheetOf(const char* month) const
    {
        return database.scalar(QStringLiteral("SELECT ID FROM RH_FREQ_CABECA WHERE MES = '%1'").arg(month));
    }

    void addRow(qint64 sheet, const char* values) const
    {
        database.execute(QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO, SITUACAO, FALTAS, "
                                        "ATESTADO, LIC_GESTACAO, DIAS_FERIAS, DIAS_TRABALHADO, HORAS_AULA, "
                                        "ADICIONAL_ZONA_RURAL, ADICIONAL_NOTURNO, OBSERVACAO) VALUES (%1, %2)")
                             .arg(sheet)
                             .arg(QString::fromUtf8(values)));
    }

    // Every row of a query, its columns joined by "|", NULL as "-".
    QStringList rows(const QString& sql) const
    {
        // A fresh connection and transaction for each read, so the result shows only what other
        // connections have committed.
        auto reader = database.connect();
        db::Transaction transaction(*reader);
        db::Statement select(transaction, sql);
        QStringList found;
        while (select.fetch()) {
            QStringList columns;
            for (int i = 0; i < select.columnCount(); ++i)
                columns << (select.isNull(i) ? QStringLiteral("-") : select.text(i));
            found << columns.join(u'|');
        }
        return found;
    }

    // Both tables, to tell that a refused or failed close changed nothing.
    QStringList bothTables() const
    {
        // History rows by id, then sheet rows by id and staff id, in one list. Equal lists before
        // and after mean neither table changed.
        return rows(QStringLiteral("SELECT * FROM RH_FREQ ORDER BY ID")) +
               rows(QStringLiteral("SELECT * FROM RH_FREQ_CORPO ORDER BY ID, ID_FUNCIONARIO"));
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
    qint64 january = 0;
    qint64 february = 0;
};

TEST_F(AttendanceMonthsTest, RowsGoIntoTheHistoryWithTheirNamesAndTheSheetIsEmptied)
{
    // January's sheet holds two rows, closed as year 2026.
    const attendance::CloseResult result = attendance::closeMonth(*connection, january, 2026);
    EXPECT_EQ(result.refusal, QString());
    EXPECT_EQ(result.rows, 2);
    // Admission dates come out as day/month/year, and the null LIC_GESTACAO and OBSERVACAO stay
    // null.
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, LOCA_TRABALHO, MATRICULA, FUNCIONARIO, CARGO, DATA_ADM, SITUACAO, "
                                  "FALTAS, ATESTADO, LIC_GESTACAO, DIAS_FERIAS, DIAS_TRABALHADO, HORAS_AULA, "
                                  "ADICIONAL_ZONA_RURAL, ADICIONAL_NOTURNO, OBSERVACAO FROM RH_FREQ ORDER BY ID")),
              (QStringList{"JANEIRO/2026|E.M. LUZ|10001|ANA LIMA|PROFESSORA|01/03/2010|ATIVO|2|1|-|5|22|40|S|N|"
                           "SUBSTITUIU NA SALA 3",
                           "JANEIRO/2026|CMEI SOL|10002|BRUNO DIAS|MERENDEIRO|15/08/2019|FERIAS|0|0|0|30|0|0|N|S|-"}));
    // Two rows and two distinct ids: each copied row gets its own history id.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM RH_FREQ")), QStringList{"2"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, ID_FUNCIONARIO FROM RH_FREQ_CORPO")),
              QStringList{QStringLiteral("%1|1").arg(february)})
        << "January's sheet is empty, February's untouched";

    // The next year's January closes under its own name, with new ids.
    addRow(january, "1, 2, 'ATIVO', 0, 0, 0, 0, 30, 0, 'N', 'N', NULL");
    // Only the row added after the first close is moved.
    EXPECT_EQ(attendance::closeMonth(*connection, january, 2027).rows, 1);
    // Ids above the last JANEIRO/2026 id are the new ones, so the second close's rows come after
    // the first close's.
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, FUNCIONARIO FROM RH_FREQ WHERE ID > (SELECT MAX(ID) FROM RH_FREQ "
                                  "WHERE MES = 'JANEIRO/2026')")),
              QStringList{"JANEIRO/2027|BRUNO DIAS"});
    // A sheet without rows has nothing to close.
    EXPECT_EQ(attendance::closeMonth(*connection, sheetOf("MARCO"), 2026).rows, 0);
    // Closing an empty sheet leaves its header in place; sheetsOf still finds it under MARCO.
    EXPECT_EQ(attendance::sheetsOf(*connection, QStringLiteral("MARCO")), QList<qint64>{sheetOf("MARCO")});
}

TEST_F(AttendanceMonthsTest, RefusalsChangeNothing)
{
    // A history row for FEVEREIRO/2025 makes that month count as already closed.
    database.execute(QStringLiteral("INSERT INTO RH_FREQ (ID, MES) VALUES (7, 'FEVEREIRO/2025')"));
    // "AFASTADO POR LICENCA" has 20 characters and CARLA's registration has 16. Both are longer
    // than the history columns, and the refusals give both lengths.
    addRow(sheetOf("MARCO"), "1, 1, 'AFASTADO POR LICENCA', 0, 0, 0, 0, 30, 0, 'N', 'N', NULL");
    addRow(sheetOf("ABRIL"), "1, 3, 'ATIVO', 0, 0, 0, 0, 30, 0, 'N', 'N', NULL");
    const QStringList before = bothTables();
    // Each refusal must begin with its case text, also say that nothing was changed, and report
    // zero rows moved.
    const struct {
        qint64 sheet;
        int year;
        const char* refusal;
    } cases[] = {
        {999, 2026, "A folha de frequência 999 não existe"},
        {january, 26, "O ano 26 não tem quatro algarismos"},
        {february, 2025, "FEVEREIRO/2025 já foi fechado: o histórico já tem esse mês"},
        {sheetOf("MARCO"), 2026, "A linha de ANA LIMA não cabe no histórico: SITUACAO tem 20 caracteres e lá cabem 10"},
        {sheetOf("ABRIL"), 2026,
         "A linha de CARLA REIS não cabe no histórico: MATRICULA tem 16 caracteres e lá cabem 15"},
    };
    // Every case is compared with the same snapshot, so a refusal that left anything behind would
    // also break the cases after it.
    for (const auto& c : cases) {
        const attendance::CloseResult result = attendance::closeMonth(*connection, c.sheet, c.year);
        EXPECT_TRUE(result.refusal.startsWith(QString::fromUtf8(c.refusal))) << result.refusal.toStdString();
        EXPECT_TRUE(result.refusal.contains(QStringLiteral("nada foi alterado"))) << c.refusal;
        EXPECT_EQ(result.rows, 0) << c.refusal;
        EXPECT_EQ(bothTables(), before) << c.refusal;
    }
}

// A close that fails after its first row went into the history takes it back out.
TEST_F(AttendanceMonthsTest, AFailureHalfWayLeavesBothTablesAsTheyWere)
{
    // The first trigger case raises this exception; its message is what the caught error must
    // carry.
    database.execute(QStringLiteral("CREATE EXCEPTION E_SEGUNDA_LINHA 'segunda linha recusada'"));
    const QStringList before = bothTables();
    const struct {
        const char* trigger;
        const char* refusal; // null: the database's error comes out
    } cases[] = {
        // The database refuses the second row.
        {"CREATE TRIGGER T_FALHA FOR RH_FREQ BEFORE INSERT AS BEGIN "
         "IF (EXISTS (SELECT 1 FROM RH_FREQ WHERE MES = NEW.MES)) THEN EXCEPTION E_SEGUNDA_LINHA; END",
         nullptr},
        // Another workstation adds a row to the sheet while it is being closed.
        {"CREATE TRIGGER T_FALHA FOR RH_FREQ AFTER INSERT AS BEGIN "
         "INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO) SELECT ID, 3 FROM RH_FREQ_CABECA WHERE MES = 'JANEIRO'; END",
         "A folha de JANEIRO/2026 mudou enquanto era fechada"},
    };
    // Each case installs T_FALHA, closes January, then drops the trigger, so the next case starts
    // without it.
    for (const auto& c : cases) {
        database.execute(QString::fromUtf8(c.trigger));
        // A change to the sheet seen mid-close comes back as a refusal. A database error comes out
        // as a thrown db::DatabaseError instead.
        if (c.refusal) {
            const attendance::CloseResult result = attendance::closeMonth(*connection, january, 2026);
            EXPECT_TRUE(result.refusal.startsWith(QString::fromUtf8(c.refusal))) << result.refusal.toStdString();
        } else {
            try {
                attendance::closeMonth(*connection, january, 2026);
                ADD_FAILURE() << "the second row was refused";
            } catch (const db::DatabaseError& error) {
                EXPECT_TRUE(error.message().contains(QStringLiteral("segunda linha recusada"))) << error.what();
            }
        }
        // Whether refused or thrown, the history row already inserted is gone and January keeps
        // both of its rows.
        EXPECT_EQ(bothTables(), before) << c.trigger;
        database.execute(QStringLiteral("DROP TRIGGER T_FALHA"));
    }
}

} // namespace

namespace {

// Rows written into a sheet by one workstation and a close made by another: whichever
// order they come in, no row lands in a sheet emptied after it was read.
TEST_F(AttendanceMonthsTest, AWriteIntoASheetClosedSinceItWasReadIsRefused)
{
    // Acts as a workstation saving a row. holdSheet is called inside the write transaction with a
    // mark read earlier, and the row is inserted and committed only when holdSheet returns an
    // empty refusal.
    const auto writeRow = [&](db::Connection& station, qint64 sheet, qint64 mark) {
        db::Transaction transaction(station);
        const QString refusal = attendance::holdSheet(transaction, sheet, mark);
        if (refusal.isEmpty()) {
            db::Statement insert(transaction, QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO) "
                                                             "VALUES (:id, 2)"));
            insert.setValue(QStringLiteral("id"), sheet);
            insert.execute();
            transaction.commit();
        }
        return refusal;
    };
    auto other = database.connect();

    // Read, then a close elsewhere of another month, then of this one.
    const qint64 mark = attendance::historyMark(*connection);
    // The mark is taken before either close, as when the sheet was read on screen earlier.
    ASSERT_TRUE(attendance::closeMonth(*other, february, 2026).refusal.isEmpty());
    EXPECT_EQ(writeRow(*connection, january, mark), QString()) << "another month's close changes nothing here";
    const QString januaryClosed = attendance::closeMonth(*other, january, 2026).refusal;
    ASSERT_TRUE(januaryClosed.isEmpty()) << januaryClosed.toStdString();
    // After January is closed on the other connection, a write using the old mark is refused.
    EXPECT_TRUE(writeRow(*connection, january, mark)
                    .startsWith(QStringLiteral("O mês foi fechado em outra estação: "
                                               "as linhas de JANEIRO foram")));
    // Both January rows went into the history, so a count of zero shows the refused write added
    // none.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = %1").arg(january)), 0);
    // Read again after the close: the sheet is next year's and takes rows.
    EXPECT_EQ(writeRow(*connection, january, attendance::historyMark(*connection)), QString());

    // A close under way when the sheet is read commits after the read: still seen.
    const qint64 march = sheetOf("MARCO");
    // A close made by hand on other: the history insert and the sheet delete are done but not yet
    // committed.
    addRow(march, "1, 1, 'ATIVO', 0, 0, 0, 0, 30, 0, 'N', 'N', NULL");
    db::Transaction closing(*other);
    other->executeImmediate(closing, QStringLiteral("INSERT INTO RH_FREQ (ID, MES) VALUES (NEXT VALUE FOR "
                                                    "GEN_RH_FREQ_ID, 'MARCO/2026')"));
    other->executeImmediate(closing, QStringLiteral("DELETE FROM RH_FREQ_CORPO WHERE ID = %1").arg(march));
    // The mark is read while that close is still uncommitted; the write after the commit must
    // still be refused.
    const qint64 readWhileClosing = attendance::historyMark(*connection);
    closing.commit();
    EXPECT_FALSE(writeRow(*connection, march, readWhileClosing).isEmpty());
}

TEST_F(AttendanceMonthsTest, ACloseWhileASheetIsBeingWrittenIsRefusedInPortuguese)
{
    auto other = database.connect();
    // A lock timeout of 1 makes the close give up on the held sheet instead of waiting for the
    // save to end.
    other->setLockTimeout(1);
    const QStringList before = bothTables();
    db::Transaction saving(*connection);
    // saving holds January through holdSheet and stays open, so the close on the other connection
    // meets its lock.
    ASSERT_EQ(attendance::holdSheet(saving, january, attendance::historyMark(*connection)), QString());
    const attendance::CloseResult result = attendance::closeMonth(*other, january, 2026);
    EXPECT_EQ(result.refusal, QStringLiteral("A folha está sendo salva ou fechada em outra estação; nada foi alterado. "
                                             "Tente de novo em instantes."));
    // Committing saving releases the hold; the retry below then succeeds and empties the sheet.
    saving.commit();
    EXPECT_EQ(bothTables(), before);
    // The refused close moved nothing: January still has its two rows.
    EXPECT_EQ(attendance::sheetRowCount(*other, january), 2);
    EXPECT_TRUE(attendance::closeMonth(*other, january, 2026).refusal.isEmpty()) << "free again once the save ends";
    EXPECT_EQ(attendance::sheetRowCount(*other, january), 0);
}

} // namespace
