#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "tests/fixtures/TestDatabase.h"

#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Two workstations on the loopback server: one holds an unsaved change of a vacancy row
// while the other saves its own change of that row.
class RowInUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        params = testServer(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
        if (!params)
            GTEST_SKIP() << "no Firebird test server: install firebird3.0-server and run through ctest";
        db::Schema::createDatabase(*params);
        holder.open(*params);
        saver.open(*params);
        saver.setLockTimeout(1); // the program waits 10 s; the test need not
        {
            db::Transaction transaction(holder);
            db::Statement(transaction, QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, QTD_VAGAS) "
                                                      "VALUES (1, 'CMEI GIRASSOL', 5)"))
                .execute();
            transaction.commit();
        }
        vacancies.setConnection(&saver);
        vacancies.setCommandText(QStringLiteral("select * from VAGAS"));
        vacancies.setTableName(QStringLiteral("VAGAS"), true);
        for (const db::Field& field : db::tableFields(QStringLiteral("VAGAS")))
            vacancies.addField(field);
        vacancies.setKeyFields({QStringLiteral("VAGA_CODIGO")});
        vacancies.open();
        vacancies.edit();
        vacancies.setValue(QStringLiteral("QTD_VAGAS"), qint64{2});
        vacancies.post();
    }

    // What the other workstation's unsaved change does: the same number again, or a new one.
    std::unique_ptr<db::Transaction> holdRow(const char* assignment)
    {
        auto transaction = std::make_unique<db::Transaction>(holder);
        db::Statement(*transaction, QStringLiteral("UPDATE VAGAS SET %1 WHERE VAGA_CODIGO = 1").arg(assignment))
            .execute();
        return transaction;
    }

    qint64 storedCount()
    {
        db::Transaction transaction(holder);
        db::Statement select(transaction, QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1"));
        return select.fetch() ? select.intValue(0) : -1;
    }

    std::optional<db::ConnectionParams> params;
    db::Connection holder, saver;
    db::ClientDataSet vacancies{QStringLiteral("cdsvagas")};
};

TEST_F(RowInUseTest, ASaveGivesUpAfterTheLockTimeOutAndKeepsTheChangePending)
{
    const auto held = holdRow("QTD_VAGAS = QTD_VAGAS");
    saver.setLockTimeout(2);
    QElapsedTimer clock;
    clock.start();
    const db::ApplyResult result = vacancies.applyUpdates(0);
    // The engine looks at its lock time-outs once a second, so a wait of 2 s ends after 1 to 2 s.
    EXPECT_GE(clock.elapsed(), 900) << "the save did not wait for the row";
    EXPECT_LT(clock.elapsed(), 8000) << "the save kept waiting for the row";
    ASSERT_EQ(result.failures, 1);
    const db::ApplyResult::Failure& failure = result.reasons.front();
    EXPECT_EQ(failure.kind, db::ApplyResult::FailureKind::RowInUse);
    EXPECT_EQ(failure.reason, QStringLiteral("Registro em uso por outra estação; tente de novo."));
    EXPECT_EQ(failure.row, QStringLiteral("VAGAS VAGA_CODIGO = 1"));
    EXPECT_EQ(failure.dataSet, &vacancies);
    EXPECT_EQ(vacancies.changeCount(), 1);
    EXPECT_EQ(vacancies.asInteger(QStringLiteral("QTD_VAGAS")), 2);
}

// Once the other workstation lets go, the save that was refused is tried again: it goes
// through unless the other workstation stored a change of its own, which is then a
// conflict like any other.
TEST_F(RowInUseTest, ARetryAfterTheOtherWorkstationLetsGoSeesWhatItStored)
{
    struct Case {
        const char* name;
        const char* otherChange;
        bool commit;
        bool saved;
    };
    const Case cases[] = {
        {"rolled back", "QTD_VAGAS = 9", false, true},
        {"committed without changing the row", "QTD_VAGAS = QTD_VAGAS", true, true},
        {"committed a new count", "QTD_VAGAS = 9", true, false},
    };
    qint64 typed = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (vacancies.changeCount() == 0) {
            vacancies.edit();
            vacancies.setValue(QStringLiteral("QTD_VAGAS"), ++typed);
            vacancies.post();
        }
        auto held = holdRow(c.otherChange);
        EXPECT_EQ(vacancies.applyUpdates(0).failures, 1);
        c.commit ? held->commit() : held->rollback();
        const db::ApplyResult result = vacancies.applyUpdates(0);
        if (c.saved) {
            EXPECT_TRUE(result.ok()) << result.message().toStdString();
            EXPECT_EQ(storedCount(), typed);
        } else {
            ASSERT_EQ(result.failures, 1);
            EXPECT_EQ(result.reasons.front().kind, db::ApplyResult::FailureKind::Conflict);
            EXPECT_EQ(storedCount(), 9);
        }
        EXPECT_EQ(vacancies.changeCount(), c.saved ? 0 : 1);
    }
}

} // namespace
