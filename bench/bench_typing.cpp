// What a clerk waits for at each keystroke of a name search on 1,000,000 requests: the
// new filter on the request dataset and the grid showing its first screenful of rows.
#include "bench/BenchDatabase.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/dataset/DataSource.h"
#include "data/firebird/Connection.h"
#include "widgets/DataGridModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Thirty rows stands for one screenful, so each keystroke reads at most 30 rows of cells.
constexpr int kVisibleRows = 30;

// Stands in for the request screen with a connection, the request dataset, a data source over it
// and a grid model. The declaration order matters because members are destroyed in reverse: the
// grid goes before its source, the source before the dataset, and the dataset before the
// connection it reads through.
struct Screen {
    db::Connection connection;
    db::ClientDataSet requests{QStringLiteral("cdsaluno")};
    std::unique_ptr<db::DataSource> source;
    std::unique_ptr<ui::DataGridModel> grid;

    Screen()
    {
        connection.open(benchDatabase());
        requests.setConnection(&connection);
        requests.setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
        requests.setTableName(QStringLiteral("ENCAMINHAMENTO"), true);
        for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
            requests.addField(field);
        // Ordering by DATA_ATENDIMENTO makes the grid's first rows those with the earliest
        // attendance dates, as on the screen.
        requests.setIndexFieldNames(QStringLiteral("DATA_ATENDIMENTO"));
        requests.open();
        // Filtering is switched on once here, so each keystroke in type() only has to change the
        // expression.
        requests.setFiltered(true);
        source = std::make_unique<db::DataSource>(&requests);
        grid = std::make_unique<ui::DataGridModel>();
        grid->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), {}},
                          {QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME"), {}},
                          {QStringLiteral("DATA_NASC"), QStringLiteral("DATA NASC"), {}},
                          {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO 1"), {}}});
        grid->setSource(source.get());
    }

    // One keystroke: the filter, then the cells the grid paints.
    void type(const QString& text)
    {
        // Typing "MAR" gives NOME_ALUNO like 'MAR%', which keeps the names that begin with MAR.
        requests.setFilter(QStringLiteral("NOME_ALUNO like '") + text + QStringLiteral("%'"));
        // Only the rows a grid would paint are read, for example 12 rows × 4 columns when the
        // filter keeps 12 requests.
        const int rows = std::min(kVisibleRows, grid->rowCount());
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                benchmark::DoNotOptimize(grid->index(row, column).data());
    }
};

Screen& screen()
{
    // The screen is built on the first call and shared by all eight arguments, so the open of
    // 1,000,000 requests is never inside a timed loop.
    static Screen instance;
    return instance;
}

void BM_Keystroke_NameSearch(benchmark::State& state)
{
    static const QString typed[] = {QStringLiteral("M"),       QStringLiteral("MA"),      QStringLiteral("MAR"),
                                    QStringLiteral("MARI"),    QStringLiteral("MARIA"),   QStringLiteral("MARIA "),
                                    QStringLiteral("MARIA S"), QStringLiteral("MARIA SI")};
    // DenseRange(0, 7) picks one of the eight prefixes; argument 4 types "MARIA".
    const QString& text = typed[state.range(0)];
    Screen& s = screen();
    for (auto _ : state) {
        s.type(text);
        // The grid's row count after this filter becomes the "rows" counter.
        state.counters["rows"] = s.grid->rowCount();
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_Keystroke_NameSearch)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
