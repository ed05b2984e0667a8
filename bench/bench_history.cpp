// What the change history costs the write-back: 10,000 requests inserted, then each
// edited in one column, through the client dataset, with the history's trigger on the
// requests table active and inactive; and a single request saved as a clerk saves it.

#include "data/ChangeHistory.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Every write-back benchmark types this many requests, with codes 1 to kRequests;
// BM_WriteBack_OneRequest starts its codes above that range.
constexpr int kRequests = 10000;

db::Connection& connection()
{
    static QTemporaryDir folder;
    // Runs once per process: creates a fresh database from the schema in a temporary folder that
    // lives until exit, opens it, and calls history::identify before any benchmark writes.
    static db::Connection* opened = [] {
        const db::ConnectionParams params{
            {}, folder.filePath(QStringLiteral("history.fdb")), QStringLiteral("SYSDBA"), {}};
        db::Schema::createDatabase(params);
        auto* made = new db::Connection;
        made->open(params);
        history::identify(*made, QStringLiteral("BENCH"), QStringLiteral("127.0.0.1"));
        return made;
    }();
    return *opened;
}

void setHistory(bool on)
{
    // The change stays in effect for every later benchmark until the next call; each benchmark
    // calls this first with range(0), 0 making the trigger INACTIVE and any other value ACTIVE.
    connection().executeImmediate(QStringLiteral("ALTER TRIGGER HISTORICO_ENCAMINHAMENTO %1")
                                      .arg(on ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

std::unique_ptr<db::ClientDataSet> openRequests()
{
    // Each call returns a new dataset owned by the caller, keyed on CODIGO, so a benchmark can
    // discard one and read the stored rows afresh.
    auto requests = std::make_unique<db::ClientDataSet>(QStringLiteral("cdsaluno"));
    requests->setConnection(&connection());
    requests->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
    requests->setTableName(QStringLiteral("ENCAMINHAMENTO"));
    for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
        requests->addField(field);
    requests->setKeyFields({QStringLiteral("CODIGO")});
    requests->open();
    return requests;
}

// A request as a clerk types it: the usual dozen columns.
void typeRequest(db::ClientDataSet& requests, int i)
{
    requests.append();
    // Codes run from i + 1, so i = 0 writes CODIGO 1; service dates repeat every 200 requests,
    // e.g. i = 205 gives 2026-03-06, and birth dates repeat every 1500.
    requests.setValue(QStringLiteral("CODIGO"), qint64{i + 1});
    requests.setValue(QStringLiteral("DATA_ATENDIMENTO"), QDate(2026, 3, 1).addDays(i % 200));
    requests.setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("ALUNO DE TESTE %1").arg(i));
    requests.setValue(QStringLiteral("DATA_NASC"), QDate(2019, 1, 1).addDays(i % 1500));
    requests.setValue(QStringLiteral("RESPONSAVEL_1"), QStringLiteral("MAE DE TESTE %1").arg(i));
    requests.setValue(QStringLiteral("ENDERECO"), QStringLiteral("RUA DAS FLORES, %1").arg(i));
    requests.setValue(QStringLiteral("CONTATO_1"), QStringLiteral("(11)91234-5678"));
    requests.setValue(QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"));
    requests.setValue(QStringLiteral("STATUS"), QStringLiteral("AGUARDANDO"));
    requests.setValue(QStringLiteral("NOME_ESCOLAS"), QStringLiteral("CMEI GIRASSOL"));
    requests.setValue(QStringLiteral("NOMES_TURNOS"), QStringLiteral("MATUTINO"));
    requests.setValue(QStringLiteral("NOMES_SERIES"), QStringLiteral("INFANTIL II"));
    requests.setValue(QStringLiteral("CPF"), QStringLiteral("123.456.789-09"));
    requests.setValue(QStringLiteral("USUARIO"), QStringLiteral("BENCH"));
    requests.post();
}

void emptyTables()
{
    // Called with timing paused at the start of every iteration, so each one types its codes into
    // empty tables and finds no duplicate keys.
    connection().executeImmediate(QStringLiteral("DELETE FROM ENCAMINHAMENTO"));
    connection().executeImmediate(QStringLiteral("DELETE FROM HISTORICO"));
    // The engine clears deleted rows away when a later statement reads them: here, untimed.
    db::Transaction transaction(connection());
    for (const QString& table : {QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("HISTORICO")})
        db::Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM ") + table).fetch();
    transaction.commit();
}

void BM_WriteBack_NewRequests(benchmark::State& state)
{
    // Only applyUpdates is timed; emptying, opening and typing all happen while paused, and a
    // failed write-back marks the run as skipped.
    setHistory(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        auto requests = openRequests();
        for (int i = 0; i < kRequests; ++i)
            typeRequest(*requests, i);
        state.ResumeTiming();
        if (!requests->applyUpdates(0).ok())
            state.SkipWithError("write-back failed");
    }
}
BENCHMARK(BM_WriteBack_NewRequests)->ArgName("history")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteBack_EditedRequests(benchmark::State& state)
{
    setHistory(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        {
            auto requests = openRequests();
            for (int i = 0; i < kRequests; ++i)
                typeRequest(*requests, i);
            requests->applyUpdates(0);
        }
        auto requests = openRequests();
        // Every stored row gets one column changed, so the timed write-back sends kRequests
        // updates, and the trigger, when active, fires once for each.
        for (requests->first(); !requests->eof(); requests->next()) {
            requests->edit();
            requests->setValue(QStringLiteral("STATUS"), QStringLiteral("MATRICULADO"));
            requests->post();
        }
        state.ResumeTiming();
        if (!requests->applyUpdates(0).ok())
            state.SkipWithError("write-back failed");
    }
}
BENCHMARK(BM_WriteBack_EditedRequests)
    ->ArgName("history")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A clerk's save: one new request written back on its own, as the request screen does,
// into a register that already holds the requests of the benchmarks above.
void BM_WriteBack_OneRequest(benchmark::State& state)
{
    setHistory(state.range(0) != 0);
    auto requests = openRequests();
    // The codes of the two arguments stay apart: with history off they start at 100000, with it on
    // at 101000, and 200 iterations use at most 100000–100199 and 101000–101199, above the 1–10000
    // of the benchmarks before.
    int next = 10 * kRequests + static_cast<int>(state.range(0)) * 1000;
    for (auto _ : state) {
        state.PauseTiming();
        // The same dataset is kept across iterations, so each write-back sends only the one
        // request typed just before it.
        typeRequest(*requests, next++);
        state.ResumeTiming();
        if (!requests->applyUpdates(0).ok())
            state.SkipWithError("write-back failed");
    }
}
BENCHMARK(BM_WriteBack_OneRequest)->ArgName("history")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
