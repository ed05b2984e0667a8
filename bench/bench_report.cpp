// How long the request list takes to print 10,000 requests to PDF: the rows that pass a
// search's filter on the 1,000,000-request register, in attendance-date order.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "data/dataset/ClientDataSet.h"
#include "documents/U_RelPesquisaEncaminhamento.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_RequestList_10000Rows_Pdf(benchmark::State& state)
{
    static TDM dataModule(benchDatabase());
    static const bool opened = [] {
        DM->cdsaluno->open();
        DM->cdsaluno->setFilter(QStringLiteral("CODIGO <= '10000'"));
        DM->cdsaluno->setFiltered(true);
        return true;
    }();
    benchmark::DoNotOptimize(opened);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lista.pdf"));
    TRelPesquisaEncaminhamento list;
    for (auto _ : state)
        list.writePdf(path);
    state.counters["rows"] = DM->cdsaluno->recordCount();
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_RequestList_10000Rows_Pdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
