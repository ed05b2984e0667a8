// What start-up costs before the main window shows: the data module connected with its
// standing registers read, then the documents kept for the whole run made.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "documents/DocumentRegistry.h"

#include <benchmark/benchmark.h>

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

} // namespace
