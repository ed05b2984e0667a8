// Speed and memory of the client datasets on a register of placement requests, each
// next to a peer doing the same work: a bare fbclient fetch loop, SQLite's in-memory
// engine, a raw prepared-insert loop.
#include "bench/BenchDatabase.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdApi.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The plain select that every requests dataset starts from; writtenBackRequests appends a where
// clause to it.
const QString kSelect = QStringLiteral("select * from ENCAMINHAMENTO");

// Opened on first use and kept for the whole run, so every benchmark shares this one connection to
// the database benchDatabase() names.
db::Connection& connection()
{
    static db::Connection instance;
    if (!instance.isOpen())
        instance.open(benchDatabase());
    return instance;
}

// A new dataset, not yet opened, over ENCAMINHAMENTO with its fields declared from tableFields in
// that order. Callers may change the command text before calling open.
std::unique_ptr<db::ClientDataSet> requestsDataSet()
{
    auto dataSet = std::make_unique<db::ClientDataSet>(QStringLiteral("cdsaluno"));
    dataSet->setConnection(&connection());
    dataSet->setCommandText(kSelect);
    dataSet->setTableName(QStringLiteral("ENCAMINHAMENTO"), true);
    for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
        dataSet->addField(field);
    return dataSet;
}

// One open dataset shared by the benchmarks that only read it.
db::ClientDataSet& openRequests()
{
    // The lambda runs once, on the first call, and later calls get the same open dataset. A
    // benchmark that changes its filter or index must put it back.
    static std::unique_ptr<db::ClientDataSet> dataSet = [] {
        auto d = requestsDataSet();
        d->open();
        return d;
    }();
    return *dataSet;
}

// The same rows in SQLite's in-memory engine: code and name, the columns the searches use.
sqlite3* sqliteRequests()
{
    // Filled once from openRequests, so the first call also opens the client dataset if no earlier
    // benchmark has. All inserts run inside one BEGIN and COMMIT, and case_sensitive_like makes
    // 'MAR%' match case exactly.
    static sqlite3* database = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE ENCAMINHAMENTO (CODIGO INTEGER, NOME_ALUNO TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ENCAMINHAMENTO VALUES (?, ?)", -1, &insert, nullptr);
        db::ClientDataSet& requests = openRequests();
        const int code = requests.fieldIndex(QStringLiteral("CODIGO"));
        const int name = requests.fieldIndex(QStringLiteral("NOME_ALUNO"));
        for (int i = 0; i < requests.recordCount(); ++i) {
            // std::get throws bad_variant_access if the value holds any other alternative.
            const QByteArray text = std::get<QString>(requests.valueAt(i, name)).toUtf8();
            sqlite3_bind_int64(insert, 1, std::get<qint64>(requests.valueAt(i, code)));
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
            // destroyed at the end of each pass.
            sqlite3_bind_text(insert, 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return db;
    }();
    return database;
}

// Collects column 0 of every row, which is the rowid in the queries here, so the timing includes
// stepping through the whole result.
std::vector<int64_t> sqliteQuery(const char* sql)
{
    std::vector<int64_t> rowids;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(sqliteRequests(), sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return rowids;
}

// The peer of opening: the client library alone, fetching every row into one buffer.
void BM_FetchLoop_Bare(benchmark::State& state)
{
    using namespace Firebird;
    // Each iteration opens its own transaction and cursor and counts rows into one reused buffer,
    // converting nothing. This is the floor that the dataset open is measured against.
    for (auto _ : state) {
        db::Transaction transaction(connection());
        ThrowStatusWrapper status(db::fb::master()->getStatus());
        IResultSet* cursor = connection().handle()->openCursor(&status, transaction.handle(), 0,
                                                               "select * from ENCAMINHAMENTO", SQL_DIALECT_V6, nullptr,
                                                               nullptr, nullptr, nullptr, 0);
        IMessageMetadata* metadata = cursor->getMetadata(&status);
        std::vector<unsigned char> buffer(metadata->getMessageLength(&status));
        int64_t rows = 0;
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK)
            ++rows;
        cursor->close(&status);
        metadata->release();
        // Frees the status object taken from master()->getStatus().
        status.dispose();
        state.counters["rows"] = static_cast<double>(rows);
    }
}
BENCHMARK(BM_FetchLoop_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Open_cdsaluno(benchmark::State& state)
{
    for (auto _ : state) {
        // The dataset is built inside the timed loop as well, so the time covers its construction
        // as well as the fetch.
        auto dataSet = requestsDataSet();
        dataSet->open();
        state.counters["rows"] = dataSet->recordCount();
    }
}
BENCHMARK(BM_Open_cdsaluno)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Filter_LikePrefix(benchmark::State& state)
{
    db::ClientDataSet& requests = openRequests();
    // Clears any index first, so the filter runs on the unsorted rows.
    requests.setIndexFieldNames(QString());
    requests.setFiltered(true);
    for (auto _ : state) {
        // Only setting the filter is timed. Clearing it runs paused, so each iteration starts
        // unfiltered, and recordCount reads what the filter kept.
        requests.setFilter(QStringLiteral("NOME_ALUNO like 'MAR%'"));
        state.counters["kept"] = requests.recordCount();
        state.PauseTiming();
        requests.setFilter(QString());
        state.ResumeTiming();
    }
    // Filtering is switched off afterwards, leaving the shared dataset as it was found.
    requests.setFiltered(false);
}
BENCHMARK(BM_Filter_LikePrefix)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A longer search: more than the eight leading bytes kept per row, so the candidate
// rows are read to finish the test.
void BM_Filter_LikeLongPrefix(benchmark::State& state)
{
    db::ClientDataSet& requests = openRequests();
    requests.setIndexFieldNames(QString());
    requests.setFiltered(true);
    for (auto _ : state) {
        // The prefix has 13 characters.
        requests.setFilter(QStringLiteral("NOME_ALUNO like 'MARIA SILVA S%'"));
        state.counters["kept"] = requests.recordCount();
        state.PauseTiming();
        requests.setFilter(QString());
        state.ResumeTiming();
    }
    requests.setFiltered(false);
}
BENCHMARK(BM_Filter_LikeLongPrefix)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Filter_LikePrefix_SQLite(benchmark::State& state)
{
    // Built before the loop, so copying the rows into SQLite stays outside the timing.
    sqliteRequests();
    for (auto _ : state) {
        const auto rows = sqliteQuery("SELECT rowid FROM ENCAMINHAMENTO WHERE NOME_ALUNO LIKE 'MAR%'");
        state.counters["kept"] = static_cast<double>(rows.size());
    }
}
BENCHMARK(BM_Filter_LikePrefix_SQLite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Sort_ByName(benchmark::State& state)
{
    db::ClientDataSet& requests = openRequests();
    for (auto _ : state) {
        // Only building the name order is timed. Dropping it runs paused, so each pass sorts from
        // scratch.
        requests.setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
        state.PauseTiming();
        requests.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sort_ByName)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sort_ByName_SQLite(benchmark::State& state)
{
    sqliteRequests();
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteQuery("SELECT rowid FROM ENCAMINHAMENTO ORDER BY NOME_ALUNO"));
}
BENCHMARK(BM_Sort_ByName_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);

// payload counts each set value that is not text as 4 bytes, whatever its real width. ratio is
// memoryUsed divided by payload: 100 bytes used for 40 bytes of payload gives 2.5.
void BM_Memory_PerRow(benchmark::State& state)
{
    db::ClientDataSet& requests = openRequests();
    for (auto _ : state) {
        // The payload: each text's UTF-8 bytes and four bytes per set number, date or time.
        double payload = 0;
        for (int i = 0; i < requests.recordCount(); ++i) {
            for (size_t f = 0; f < requests.fields().size(); ++f) {
                const db::Value v = requests.valueAt(i, static_cast<int>(f));
                if (const auto* text = std::get_if<QString>(&v))
                    payload += static_cast<double>(text->toUtf8().size());
                else if (!db::isNull(v))
                    payload += 4;
            }
        }
        const double rows = requests.recordCount();
        state.counters["bytes_per_row"] = static_cast<double>(requests.memoryUsed()) / rows;
        state.counters["payload_per_row"] = payload / rows;
        state.counters["ratio"] = static_cast<double>(requests.memoryUsed()) / payload;
    }
}
BENCHMARK(BM_Memory_PerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rows per insert benchmark; benchRow gives them the codes -1 to -10000.
constexpr int kInserted = 10000;

// Each run inserts its rows with fresh codes and deletes them afterwards, untimed.
// The engine clears deleted rows away when a later statement reads them, and writes the
// pages it cleared with the next commit that writes: both happen here, untimed, rather
// than inside whichever benchmark comes next.
void sweep(const QString& condition)
{
    // The SELECT reads the rows that match condition. The UPDATE sets CODIGO to its own value on
    // code 2, a write that changes no data.
    db::Transaction transaction(connection());
    db::Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO WHERE ") + condition).fetch();
    db::Statement(transaction, QStringLiteral("UPDATE ENCAMINHAMENTO SET CODIGO = CODIGO WHERE CODIGO = 2")).execute();
    transaction.commit();
}

void deleteBenchRows()
{
    db::Transaction transaction(connection());
    // Removes every row with a negative code, which is where benchRow places its rows.
    db::Statement(transaction, QStringLiteral("DELETE FROM ENCAMINHAMENTO WHERE CODIGO < 0")).execute();
    transaction.commit();
    sweep(QStringLiteral("CODIGO < 0"));
}

// A new request as a clerk would type it; the other columns stay unset.
std::vector<db::Value> benchRow(int i)
{
    // Sized to the table's field count; the entries not assigned below keep their
    // default-constructed value.
    std::vector<db::Value> row(db::tableFields(QStringLiteral("ENCAMINHAMENTO")).size());
    // i = 0 gives -1 and i = 9999 gives -10000, so no two rows share a code.
    row[0] = qint64{-1 - i};
    row[1] = QDate(2026, 3, 1);
    row[2] = QStringLiteral("ALUNO DE TESTE %1").arg(i);
    row[4] = QStringLiteral("MAE DE TESTE");
    row[7] = QStringLiteral("(11)91234-5678");
    row[11] = QStringLiteral("AGUARDANDO");
    return row;
}

// The peer: the same rows, every column, through one prepared INSERT in one transaction.
void BM_Insert_RawPreparedLoop(benchmark::State& state)
{
    // Every column is bound whether set or not, unlike BM_ApplyUpdates_Inserts, which sets only
    // the values that are not null.
    const auto fields = db::tableFields(QStringLiteral("ENCAMINHAMENTO"));
    QStringList columns, markers;
    for (size_t c = 0; c < fields.size(); ++c) {
        columns << fields[c].name;
        markers << QStringLiteral(":p%1").arg(c);
    }
    const QString sql = QStringLiteral("INSERT INTO ENCAMINHAMENTO (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    for (auto _ : state) {
        db::Transaction transaction(connection());
        db::Statement insert(transaction, sql);
        for (int i = 0; i < kInserted; ++i) {
            auto row = benchRow(i);
            for (size_t c = 0; c < row.size(); ++c)
                insert.setValueAt(static_cast<int>(c), std::move(row[c]));
            insert.execute();
        }
        transaction.commit();
        state.PauseTiming();
        // Deleting and sweeping run paused, so only the insert loop and its commit are timed.
        deleteBenchRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Insert_RawPreparedLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ApplyUpdates_Inserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dataSet = requestsDataSet();
        // Opens only the rows with negative codes, which deleteBenchRows clears after each run.
        dataSet->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO where CODIGO < 0"));
        dataSet->open();
        for (int i = 0; i < kInserted; ++i) {
            dataSet->append();
            const auto row = benchRow(i);
            for (size_t c = 0; c < row.size(); ++c)
                if (!db::isNull(row[c]))
                    dataSet->setValue(static_cast<int>(c), row[c]);
            dataSet->post();
        }
        state.ResumeTiming();
        // Only applyUpdates is timed; building the 10,000 pending inserts happened while paused.
        const db::ApplyResult result = dataSet->applyUpdates(0);
        if (!result.ok())
            state.SkipWithError(result.message().toUtf8().constData());
        state.PauseTiming();
        deleteBenchRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyUpdates_Inserts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving edits and deletions among a million requests: 100 requests edited (a new
// status) and 100 deleted, spread over the register, written back with ApplyUpdates,
// next to the same work done through prepared statements that find each row by its
// code alone. Each run puts the requests back afterwards, untimed.
constexpr int kWrittenBack = 100;

qint64 editedCode(int i)
{
    // Spreads the edits evenly. At scale 1,000,000 the step is 10,000, so i = 0 to 99 gives 1,
    // 10001 and so on up to 990001.
    return 1 + qint64{i} * (benchScale() / kWrittenBack);
}

qint64 deletedCode(int i)
{
    // Half a step past each edited code: 1,000,000 / 200 = 5,000, so i = 0 gives 5001. This keeps
    // the edited codes and the deleted codes apart.
    return editedCode(i) + benchScale() / (2 * kWrittenBack);
}

QString writtenBackCodes()
{
    QStringList codes;
    for (int i = 0; i < kWrittenBack; ++i)
        codes << QString::number(editedCode(i)) << QString::number(deletedCode(i));
    // One IN list of all 200 codes, for example "CODIGO in (1,5001,10001,...)".
    return QStringLiteral("CODIGO in (%1)").arg(codes.join(u','));
}

// The 200 requests as they are before a run, read through a client dataset.
std::unique_ptr<db::ClientDataSet> writtenBackRequests()
{
    auto dataSet = requestsDataSet();
    // CODIGO is declared as the key; locate below finds rows by it.
    dataSet->setKeyFields({QStringLiteral("CODIGO")});
    dataSet->setCommandText(kSelect + QStringLiteral(" where ") + writtenBackCodes());
    dataSet->open();
    return dataSet;
}

QString changedStatus(const QString& status)
{
    // Flips between two statuses so that each run makes a real change: ENCAMINHADO becomes
    // AGUARDANDO, and anything else becomes ENCAMINHADO.
    return status == QLatin1String("ENCAMINHADO") ? QStringLiteral("AGUARDANDO") : QStringLiteral("ENCAMINHADO");
}

// Puts the 200 requests back as `before` holds them.
void restoreRequests(db::ClientDataSet& before)
{
    // The fields of before were added from tableFields in this same order, so value c matches
    // parameter c. STATUS is set back on the edited rows and the deleted rows are reinserted
    // whole, in one transaction, followed by a sweep over the same 200 codes.
    const auto fields = db::tableFields(QStringLiteral("ENCAMINHAMENTO"));
    QStringList columns, markers;
    for (size_t c = 0; c < fields.size(); ++c) {
        columns << fields[c].name;
        markers << QStringLiteral(":p%1").arg(c);
    }
    db::Transaction transaction(connection());
    db::Statement status(transaction,
                         QStringLiteral("UPDATE ENCAMINHAMENTO SET STATUS = :status WHERE CODIGO = :codigo"));
    db::Statement insert(transaction, QStringLiteral("INSERT INTO ENCAMINHAMENTO (%1) VALUES (%2)")
                                          .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
    for (int i = 0; i < kWrittenBack; ++i) {
        before.locate(QStringLiteral("CODIGO"), editedCode(i));
        status.setValue(QStringLiteral("status"), before.value(QStringLiteral("STATUS")));
        status.setValue(QStringLiteral("codigo"), editedCode(i));
        status.execute();
        before.locate(QStringLiteral("CODIGO"), deletedCode(i));
        for (size_t c = 0; c < fields.size(); ++c)
            insert.setValueAt(static_cast<int>(c), before.value(static_cast<int>(c)));
        insert.execute();
    }
    transaction.commit();
    sweep(writtenBackCodes());
}

void BM_WriteBack_RawByKey(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto before = writtenBackRequests();
        // The new statuses are worked out before timing starts, so the timed part is just the SQL.
        std::vector<QString> statuses;
        for (int i = 0; i < kWrittenBack; ++i) {
            before->locate(QStringLiteral("CODIGO"), editedCode(i));
            statuses.push_back(changedStatus(before->asString(QStringLiteral("STATUS"))));
        }
        state.ResumeTiming();
        db::Transaction transaction(connection());
        db::Statement update(transaction,
                             QStringLiteral("UPDATE ENCAMINHAMENTO SET STATUS = :status WHERE CODIGO = :codigo"));
        db::Statement remove(transaction, QStringLiteral("DELETE FROM ENCAMINHAMENTO WHERE CODIGO = :codigo"));
        for (int i = 0; i < kWrittenBack; ++i) {
            // Parameters bind by position: :status first, then :codigo.
            update.setValueAt(0, statuses[static_cast<size_t>(i)]);
            update.setValueAt(1, editedCode(i));
            update.execute();
            remove.setValueAt(0, deletedCode(i));
            remove.execute();
        }
        transaction.commit();
        state.PauseTiming();
        restoreRequests(*before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteBack_RawByKey)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

void BM_WriteBack_ApplyUpdates(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Two reads of the same rows: before stays untouched for restoring, and dataSet takes the
        // edits and deletions.
        const auto before = writtenBackRequests();
        auto dataSet = writtenBackRequests();
        for (int i = 0; i < kWrittenBack; ++i) {
            dataSet->locate(QStringLiteral("CODIGO"), editedCode(i));
            dataSet->edit();
            dataSet->setValue(QStringLiteral("STATUS"), changedStatus(dataSet->asString(QStringLiteral("STATUS"))));
            dataSet->post();
            dataSet->locate(QStringLiteral("CODIGO"), deletedCode(i));
            dataSet->remove();
        }
        state.ResumeTiming();
        // Only applyUpdates is timed; the edits and deletions in the dataset were made while
        // paused.
        const db::ApplyResult result = dataSet->applyUpdates(0);
        state.PauseTiming();
        if (!result.ok())
            state.SkipWithError(result.message().toUtf8().constData());
        restoreRequests(*before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteBack_ApplyUpdates)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the sample database, if it is missing, before any benchmark runs, so its creation is
    // never timed.
    benchDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
