// What start-up costs before the main window shows: the data module connected with its
// standing registers read, then the documents kept for the whole run made. Each of
// those documents is also timed on its own, so what one more of them adds is known.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "documents/DocumentRegistry.h"
#include "records/UnitCadastroEnturmacao.h"
#include "report/ReportForm.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StartUp(benchmark::State& state)
{
    const db::ConnectionParams database = benchDatabase();
    for (auto _ : state) {
        TDM dataModule(database);
        documents::Registry::of(dataModule).makeStartUpDocuments();
        benchmark::DoNotOptimize(dataModule.cds_cad_escolar_anual->recordCount());
    }
    state.counters["requests"] = benchScale();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_MakeStartUpDocument(benchmark::State& state)
{
    std::vector<const documents::Document*> kept;
    for (const documents::Document& document : documents::Registry::all())
        if (document.madeAtStartUp)
            kept.push_back(&document);
    const documents::Document& document = *kept.at(static_cast<size_t>(state.range(0)));
    static TDM dataModule(benchDatabase()); // the documents print its datasets
    QObject owner;
    for (auto _ : state) {
        std::unique_ptr<report::ReportForm> made(document.make(&owner));
        benchmark::DoNotOptimize(made.get());
    }
    state.SetLabel(document.name.toStdString());
}
BENCHMARK(BM_MakeStartUpDocument)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The class enrolment screen, made hidden at start-up and kept for the run.
void BM_MakeEnrolmentScreen(benchmark::State& state)
{
    static TDM dataModule(benchDatabase());
    for (auto _ : state) {
        auto screen = std::make_unique<TFormCadastroEnturmacao>();
        benchmark::DoNotOptimize(screen.get());
    }
}
BENCHMARK(BM_MakeEnrolmentScreen)->Unit(benchmark::kMillisecond);

} // namespace
