// The duplicate question and the queue place on a register of placement requests
// (QUADRIVIO_BENCH_SCALE of them, 1,000,000 unless set): what building each index costs
// once, and what one save's question or one row move costs after that.
#include "bench/BenchDatabase.h"
#include "data/DuplicateIndex.h"
#include "data/DuplicateLookup.h"
#include "data/TableFields.h"
#include "data/WaitingQueue.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

db::Connection& benchConnection()
{
    static db::Connection connection;
    if (!connection.isOpen())
        connection.open(benchDatabase());
    return connection;
}

db::ClientDataSet& openRequests()
{
    static std::unique_ptr<db::ClientDataSet> dataSet = [] {
        db::Connection& connection = benchConnection();
        auto d = std::make_unique<db::ClientDataSet>(QStringLiteral("cdsaluno"));
        d->setConnection(&connection);
        d->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
        d->setTableName(QStringLiteral("ENCAMINHAMENTO"), true);
        for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
            d->addField(field);
        d->open();
        return d;
    }();
    return *dataSet;
}

struct Typed {
    QString cpf;
    QString name;
    QDate birth;
    WaitingQueue::Request request;
};

// Requests as a clerk would type them again: existing rows' CPF, name and birth date,
// and their school, grade and shift, read from rows spread over the whole register.
std::vector<Typed> retyped(size_t count)
{
    db::ClientDataSet& rows = openRequests();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, rows.recordCount() - 1);
    auto text = [&rows](int row, const char* field) {
        const db::Value value = rows.valueAt(row, rows.fieldIndex(QString::fromLatin1(field)));
        return std::holds_alternative<QString>(value) ? std::get<QString>(value) : QString();
    };
    auto date = [&rows](int row, const char* field) {
        const db::Value value = rows.valueAt(row, rows.fieldIndex(QString::fromLatin1(field)));
        return std::holds_alternative<QDate>(value) ? std::get<QDate>(value) : QDate();
    };
    std::vector<Typed> typed;
    for (size_t i = 0; i < count; ++i) {
        const int row = pick(random);
        typed.push_back({text(row, "CPF"),
                         u' ' + text(row, "NOME_ALUNO").toLower() + u' ',
                         date(row, "DATA_NASC"),
                         {std::get<qint64>(rows.valueAt(row, rows.fieldIndex(QStringLiteral("CODIGO")))),
                          QStringLiteral("AGUARDANDO"), text(row, "NOME_ESCOLAS"), text(row, "NOMES_SERIES"),
                          text(row, "NOMES_TURNOS"), date(row, "DATA_ATENDIMENTO"), rows.recordAt(row)}});
    }
    return typed;
}

const DuplicateFields& requestFields()
{
    static const DuplicateFields fields = *DuplicateFields::of(QStringLiteral("ENCAMINHAMENTO"));
    return fields;
}

// Building the index over every request: paid on the first save after the rows are read.
void BM_DuplicateIndex_Build(benchmark::State& state)
{
    db::ClientDataSet& rows = openRequests();
    for (auto _ : state) {
        DuplicateIndex index(&rows, requestFields());
        index.rebuild();
        benchmark::DoNotOptimize(&index);
    }
    state.counters["rows"] = rows.recordCount();
}
BENCHMARK(BM_DuplicateIndex_Build)->Unit(benchmark::kMillisecond)->Iterations(3);

// One save's question: the typed CPF, name and birth date against every request.
void BM_DuplicateIndex_CheckPerSave(benchmark::State& state)
{
    db::ClientDataSet& rows = openRequests();
    DuplicateIndex index(&rows, requestFields());
    index.rebuild();
    const std::vector<Typed> typed = retyped(1000);
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        const Typed& t = typed[next++ % typed.size()];
        found += index.matches(t.cpf, t.name, t.birth, 5).size();
    }
    state.counters["matches_per_save"] = benchmark::Counter(static_cast<double>(found),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DuplicateIndex_CheckPerSave)->Unit(benchmark::kMicrosecond);

// The same question put to the database, for what other workstations stored: the
// indexed look-up by CPF and by birth date one save makes, names compared in the program.
void BM_DuplicateLookup_StoredPerSave(benchmark::State& state)
{
    db::Connection& connection = benchConnection();
    const std::vector<Typed> typed = retyped(1000);
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        const Typed& t = typed[next++ % typed.size()];
        found += duplicates::storedMatches(connection, requestFields(), t.cpf, t.name, t.birth, 5).size();
    }
    state.counters["matches_per_save"] = benchmark::Counter(static_cast<double>(found),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DuplicateLookup_StoredPerSave)->Unit(benchmark::kMillisecond);

// Ordering every waiting request per school, grade and shift: paid on the first row
// move after a save or a read.
void BM_WaitingQueue_Rebuild(benchmark::State& state)
{
    db::ClientDataSet& rows = openRequests();
    const std::vector<Typed> typed = retyped(1);
    for (auto _ : state) {
        WaitingQueue queue(&rows);
        benchmark::DoNotOptimize(queue.placeOf(typed.front().request));
    }
}
BENCHMARK(BM_WaitingQueue_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// One row move's label once the queue is ordered.
void BM_WaitingQueue_PlacePerRowMove(benchmark::State& state)
{
    db::ClientDataSet& rows = openRequests();
    WaitingQueue queue(&rows);
    const std::vector<Typed> typed = retyped(1000);
    queue.placeOf(typed.front().request);
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(queue.placeOf(typed[next++ % typed.size()].request));
}
BENCHMARK(BM_WaitingQueue_PlacePerRowMove)->Unit(benchmark::kMicrosecond);

} // namespace
