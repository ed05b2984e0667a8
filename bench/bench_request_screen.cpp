// What a clerk waits for when the placement request screen opens: the screen made,
// shown and ready, its requests, vacancies and chair read. Beside it, the same opening
// followed by "Filtro", the second read of the requests the screen used to make.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "placement/UnitCadastroEncaminhamento.h"
#include "tests/fixtures/Scripted.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TDM& dataModule()
{
    static ScriptedSeams seams; // no message box may wait for a person
    static TDM instance(benchDatabase());
    return instance;
}

void openAndClose(bool readAgain)
{
    auto screen = std::make_unique<TFormCadastroEncaminhamento>();
    screen->show();
    if (readAgain)
        screen->bntfiltrarClick();
    benchmark::DoNotOptimize(DM->cdsaluno->recordCount());
    screen->bntsairClick();
}

void BM_OpenRequestScreen(benchmark::State& state)
{
    dataModule();
    for (auto _ : state)
        openAndClose(false);
    state.counters["requests"] = benchScale();
}
BENCHMARK(BM_OpenRequestScreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_OpenRequestScreenThenFiltro(benchmark::State& state)
{
    dataModule();
    for (auto _ : state)
        openAndClose(true);
    state.counters["requests"] = benchScale();
}
BENCHMARK(BM_OpenRequestScreenThenFiltro)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
