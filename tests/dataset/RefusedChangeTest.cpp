/*
 * Checks what happens when the clerk's save of VAGAS rows is refused. applyUpdates reports each
 * refusal as a Failure, and its record handle then feeds databaseRecord, pendingRecord and
 * reloadRecord. Each test first changes rows through execute, as another workstation would, then
 * edits the open dataset, saves, and inspects or reloads the refused row. Reloading drops only
 * that row's pending change, so the next applyUpdates stores the rest. Handles belong to the rows
 * as read: after refresh or reopen they throw DatabaseError, and so do table lookups in a dataset
 * without key fields.
 */
#include "tests/dataset/DataSetFixture.h"

#include "data/firebird/DatabaseError.h"

#include <functional>

namespace {

using Kind = db::ApplyResult::FailureKind;
using Pending = db::ClientDataSet::PendingRecord::Kind;

// A clerk's vacancies (VAGA_CODIGO 1 to 3, read before another workstation changes
// them) and that other workstation, writing straight to the table.
class RefusedChangeTest : public DataSetFixture {
protected:
    // Opens VAGAS once per test and caches the column index of QTD_VAGAS. Assertions use it to
    // index the value vectors of StoredRecord and PendingRecord directly.
    void SetUp() override
    {
        DataSetFixture::SetUp();
        vacancies = dataSet(QStringLiteral("VAGAS"));
        vacancies->open();
        quantity = vacancies->fieldIndex(QStringLiteral("QTD_VAGAS"));
    }

    // Moves to the row by its code and posts a new count, which leaves one pending modification.
    // ASSERT_TRUE returns only from this helper, so a failed locate skips the edit but the calling
    // test goes on.
    void editCount(qint64 code, qint64 count)
    {
        ASSERT_TRUE(vacancies->locate(QStringLiteral("VAGA_CODIGO"), code));
        vacancies->edit();
        vacancies->setValue(QStringLiteral("QTD_VAGAS"), count);
        vacancies->post();
    }

    // Same as editCount, but leaves a pending deletion instead of a modification.
    void removeRow(qint64 code)
    {
        ASSERT_TRUE(vacancies->locate(QStringLiteral("VAGA_CODIGO"), code));
        vacancies->remove();
    }

    // Saves, expecting exactly one refusal, and hands it over.
    db::ApplyResult::Failure saveRefused()
    {
        const db::ApplyResult result = vacancies->applyUpdates(0);
        EXPECT_EQ(result.failures, 1) << result.message().toStdString();
        // When no reason was reported, a default Failure is returned so the caller can carry on;
        // the EXPECT_EQ above has already recorded the mismatch.
        return result.reasons.isEmpty() ? db::ApplyResult::Failure{} : result.reasons.front();
    }

    qint64 currentCode() const { return vacancies->asInteger(QStringLiteral("VAGA_CODIGO")); }

    std::unique_ptr<db::ClientDataSet> vacancies;
    // Stays -1 until SetUp looks the column up.
    int quantity = -1;
};

TEST_F(RefusedChangeTest, ARefusedChangeNamesItsDataSetAndRowWithBothVersions)
{
    // The other workstation changes both the count and USUARIO of row 1 after the dataset read it,
    // so the clerk's edit of that row now rests on stale values.
    execute(QStringLiteral("UPDATE VAGAS SET QTD_VAGAS = 4, USUARIO = 'OUTRA' WHERE VAGA_CODIGO = 1"));
    editCount(1, 2);
    editCount(3, 9); // unrelated, saved or kept with the rest
    const db::ApplyResult::Failure failure = saveRefused();
    // A Conflict, as opposed to the Refused kind that a constraint violation gives in
    // ARefusedNewRowIsDroppedOnReload.
    EXPECT_EQ(failure.kind, Kind::Conflict);
    EXPECT_EQ(failure.dataSet, vacancies.get());
    EXPECT_EQ(failure.row, QStringLiteral("VAGAS VAGA_CODIGO = 1"));

    // databaseRecord reads the row as it is in the table now: count 4 and USUARIO 'OUTRA', both
    // written by the other workstation.
    const db::ClientDataSet::StoredRecord stored = vacancies->databaseRecord(failure.record);
    ASSERT_FALSE(stored.gone);
    EXPECT_EQ(stored.values[static_cast<size_t>(quantity)], db::Value(qint64{4}));
    EXPECT_EQ(stored.values[static_cast<size_t>(vacancies->fieldIndex(QStringLiteral("USUARIO")))],
              db::Value(QStringLiteral("OUTRA")));

    // pendingRecord gives the clerk's side: the new count 2 together with 5, the count the row
    // held when it was read.
    const db::ClientDataSet::PendingRecord pending = vacancies->pendingRecord(failure.record);
    EXPECT_EQ(pending.kind, Pending::Modified);
    EXPECT_EQ(pending.values[static_cast<size_t>(quantity)], db::Value(qint64{2}));
    EXPECT_EQ(pending.original[static_cast<size_t>(quantity)], db::Value(qint64{5}));
    // Rows 1 and 3 both remain pending after the failed save, and neither lookup removed or
    // altered them.
    EXPECT_EQ(vacancies->changeCount(), 2) << "looking at a refusal changes nothing";
}

// One pairing of what the other workstation and the clerk did to row 1. name becomes the suffix of
// the test name.
struct ReloadCase {
    const char* name;
    const char* elsewhere; // what the other workstation stored, for row 1
    bool deleteHere;       // the clerk deleted row 1 (else changed its count to 2)
    // Whether the other workstation deleted row 1, in which case databaseRecord reports it gone.
    bool goneThere;
    qint64 countAfter; // of row 1 after the reload; -1 when it is not there
};

// Parameterised over ReloadCase while reusing RefusedChangeTest's SetUp and helpers.
class ReloadTest : public RefusedChangeTest, public ::testing::WithParamInterface<ReloadCase> {};

// Whatever the two workstations did to the row, reloading it drops only the clerk's
// change of that row, and the next save stores the rest.
TEST_P(ReloadTest, ReloadingARefusedRowLetsTheOtherChangesBeSaved)
{
    const ReloadCase& c = GetParam();
    // Runs the other workstation's statement before the clerk edits anything, so the values the
    // clerk read for row 1 are already stale.
    execute(QString::fromUtf8(c.elsewhere));
    c.deleteHere ? removeRow(1) : editCount(1, 2);
    editCount(3, 9);
    const db::ApplyResult::Failure failure = saveRefused();
    EXPECT_EQ(vacancies->pendingRecord(failure.record).kind, c.deleteHere ? Pending::Deleted : Pending::Modified);
    EXPECT_EQ(vacancies->databaseRecord(failure.record).gone, c.goneThere);

    // Counts the signals that reloadRecord emits. They are connected only after the save, so that
    // only the reload is counted.
    int layouts = 0, moves = 0;
    QObject::connect(vacancies.get(), &db::ClientDataSet::layoutChanged, [&] { ++layouts; });
    QObject::connect(vacancies.get(), &db::ClientDataSet::currentChanged, [&] { ++moves; });
    ASSERT_TRUE(vacancies->locate(QStringLiteral("VAGA_CODIGO"), qint64{3}));
    // locate may itself fire currentChanged; resetting the counter here keeps only the moves that
    // the reload causes.
    moves = 0;
    vacancies->reloadRecord(failure.record);
    EXPECT_GT(layouts, 0);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(currentCode(), 3) << "the clerk's current row stays current";
    // Only row 3's change remains: the reload removed row 1's pending change, whether it was an
    // edit or a delete.
    EXPECT_EQ(vacancies->changeCount(), 1);
    // When row 1 is gone from the table (countAfter -1), it also leaves the dataset. For example,
    // DeletedThereChangedHere ends with the codes 2|3.
    EXPECT_EQ(column(*vacancies, QStringLiteral("VAGA_CODIGO")),
              QString::fromLatin1(c.countAfter < 0 ? "2|3" : "1|2|3"));
    if (c.countAfter >= 0) {
        ASSERT_TRUE(vacancies->locate(QStringLiteral("VAGA_CODIGO"), qint64{1}));
        EXPECT_EQ(vacancies->asInteger(QStringLiteral("QTD_VAGAS")), c.countAfter);
    }
    EXPECT_THROW(vacancies->pendingRecord(failure.record), db::DatabaseError) << "nothing is pending for it";

    const db::ApplyResult saved = vacancies->applyUpdates(0);
    EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), 9);
    // Where row 1 still exists, it keeps the other workstation's count 4, because the clerk's
    // change was dropped rather than saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), c.countAfter);
}

// Covers all four pairings of changing or deleting on each side; the lambda names each instance
// after ReloadCase::name.
INSTANTIATE_TEST_SUITE_P(
    BothWorkstations, ReloadTest,
    ::testing::Values(
        ReloadCase{"ChangedThereChangedHere", "UPDATE VAGAS SET QTD_VAGAS = 4 WHERE VAGA_CODIGO = 1", false, false, 4},
        ReloadCase{"DeletedThereChangedHere", "DELETE FROM VAGAS WHERE VAGA_CODIGO = 1", false, true, -1},
        ReloadCase{"ChangedThereDeletedHere", "UPDATE VAGAS SET QTD_VAGAS = 4 WHERE VAGA_CODIGO = 1", true, false, 4},
        ReloadCase{"DeletedThereDeletedHere", "DELETE FROM VAGAS WHERE VAGA_CODIGO = 1", true, true, -1}),
    [](const ::testing::TestParamInfo<ReloadCase>& test) { return std::string(test.param.name); });

TEST_F(RefusedChangeTest, ARefusedNewRowIsDroppedOnReload)
{
    // A check constraint added only for this test makes the server refuse a negative count. That
    // yields a Refused failure instead of a Conflict.
    execute(QStringLiteral("ALTER TABLE VAGAS ADD CONSTRAINT VAGAS_NAO_NEGATIVAS CHECK (QTD_VAGAS >= 0)"));
    vacancies->append();
    vacancies->setValue(QStringLiteral("VAGA_CODIGO"), qint64{4});
    vacancies->setValue(QStringLiteral("QTD_VAGAS"), qint64{-1});
    vacancies->post();
    const db::ApplyResult::Failure failure = saveRefused();
    EXPECT_EQ(failure.kind, Kind::Refused);
    EXPECT_TRUE(failure.reason.contains(QStringLiteral("VAGAS_NAO_NEGATIVAS"))) << failure.reason.toStdString();
    // An inserted row has no original values to report.
    EXPECT_EQ(vacancies->pendingRecord(failure.record).kind, Pending::Inserted);
    EXPECT_TRUE(vacancies->pendingRecord(failure.record).original.empty());
    EXPECT_TRUE(vacancies->databaseRecord(failure.record).gone) << "a new row was never stored";

    // Reloading a row that was never stored removes it from the dataset entirely, which leaves
    // 1|2|3 and no pending changes.
    vacancies->reloadRecord(failure.record);
    EXPECT_EQ(column(*vacancies, QStringLiteral("VAGA_CODIGO")), QStringLiteral("1|2|3"));
    EXPECT_EQ(vacancies->changeCount(), 0);
    EXPECT_EQ(currentCode(), 3) << "the row before the dropped one becomes current";
}

TEST_F(RefusedChangeTest, AReloadedRowTakesItsPlaceInTheFilterAndSortOrder)
{
    // Sorting by count while row 1 is edited to 2, then filtering to CMEI schools, shows only the
    // rows that already pass the filter.
    vacancies->setIndexFieldNames(QStringLiteral("QTD_VAGAS"));
    editCount(1, 2);
    vacancies->setFilter(QStringLiteral("ESCOLA like 'CMEI%'"));
    vacancies->setFiltered(true);
    ASSERT_EQ(column(*vacancies, QStringLiteral("VAGA_CODIGO")), QStringLiteral("3|2"));
    // Makes row 2 current, so the test can check that the reload leaves it current.
    vacancies->last();
    // Gives row 1 a CMEI school and count 1 behind the dataset's back. This refuses the clerk's
    // edit and, once reloaded, lets the row pass the filter.
    execute(QStringLiteral("UPDATE VAGAS SET ESCOLA = 'CMEI NOVO', QTD_VAGAS = 1 WHERE VAGA_CODIGO = 1"));
    const db::ApplyResult::Failure failure = saveRefused();

    vacancies->reloadRecord(failure.record);
    // The reload re-applies filter and sort to the fresh values: row 1 now appears and is placed
    // by its count 1, between rows 3 and 2.
    EXPECT_EQ(column(*vacancies, QStringLiteral("VAGA_CODIGO")), QStringLiteral("3|1|2"));
    EXPECT_EQ(currentCode(), 2);
}

TEST_F(RefusedChangeTest, WithoutKeyFieldsTheRowCannotBeFoundAndNothingChanges)
{
    // With no key fields, the dataset has nothing to find a row in the table by.
    vacancies->setKeyFields({});
    execute(QStringLiteral("UPDATE VAGAS SET QTD_VAGAS = 4 WHERE VAGA_CODIGO = 1"));
    editCount(1, 2);
    const db::ApplyResult::Failure failure = saveRefused();
    // Both lookups that must reach the table have to throw the same not-found error. Each attempt
    // that returns normally is a failure.
    for (const auto& attempt : std::initializer_list<std::function<void()>>{
             [&] { vacancies->databaseRecord(failure.record); }, [&] { vacancies->reloadRecord(failure.record); }}) {
        try {
            attempt();
            ADD_FAILURE() << "a dataset without a key cannot find a row";
        } catch (const db::DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("não pode ser localizado"))) << error.what();
        }
    }
    // The failed attempts leave the pending change, count 2, exactly as it was.
    EXPECT_EQ(vacancies->changeCount(), 1);
    EXPECT_EQ(vacancies->pendingRecord(failure.record).values[static_cast<size_t>(quantity)], db::Value(qint64{2}));
}

TEST_F(RefusedChangeTest, AHandleNamesNothingOnceTheRowsAreReadAgain)
{
    execute(QStringLiteral("UPDATE VAGAS SET QTD_VAGAS = 4 WHERE VAGA_CODIGO = 1"));
    editCount(1, 2);
    const db::ApplyResult::Failure failure = saveRefused();
    // cancelUpdates followed by refresh rereads the rows, so the old handle no longer names any of
    // them.
    vacancies->cancelUpdates();
    vacancies->refresh();
    EXPECT_THROW(vacancies->databaseRecord(failure.record), db::DatabaseError);
    EXPECT_THROW(vacancies->reloadRecord(failure.record), db::DatabaseError);
    // Closing and reopening invalidates the handle for pendingRecord too, and a
    // default-constructed handle is refused as well.
    vacancies->close();
    vacancies->open();
    EXPECT_THROW(vacancies->pendingRecord(failure.record), db::DatabaseError);
    EXPECT_THROW(vacancies->pendingRecord(db::RecordHandle()), db::DatabaseError);
}

// The server dropped the workstation's link (as when it restarts) while changes waited:
// the write-back makes the link again and writes every change.
TEST_F(RefusedChangeTest, AWriteBackAfterALostConnectionMakesItAgainAndWritesEveryChange)
{
    editCount(1, 2);
    editCount(3, 9);
    // Reads this connection's server attachment id inside its own transaction, or -1 if nothing is
    // fetched.
    const qint64 attachment = [&] {
        db::Transaction transaction(*connection);
        db::Statement current(transaction, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        return current.fetch() ? current.intValue(0) : -1;
    }();
    // Sum of the rows the test leaves alone, so the final total can be checked without knowing the
    // old counts of rows 1 and 3.
    const qint64 others = scalar(QStringLiteral("SELECT SUM(QTD_VAGAS) FROM VAGAS WHERE VAGA_CODIGO NOT IN (1, 3)"));
    // Deleting the attachment from the monitoring table makes the server drop that connection
    // while the two changes are still waiting.
    execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(attachment));
    const int before = connection->reconnections();
    EXPECT_TRUE(vacancies->applyUpdates(0).ok());
    // Exactly one reconnection happened, and it happened inside applyUpdates.
    EXPECT_EQ(connection->reconnections(), before + 1);
    EXPECT_EQ(vacancies->changeCount(), 0);
    // Both changes were written: the table now sums to others + 2 + 9.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(QTD_VAGAS) FROM VAGAS")), others + 2 + 9);
}

} // namespace
