// What a clerk waits for when the class-enrolment screen moves to another class group,
// on 1,000 groups holding 100,000 lines: the group's row in the upper grid, the lines of
// the new group in the lower grid (each naming its student and birth date through the
// registrations) and the total of students.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "widgets/DataGridModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kVisibleRows = 30;

struct Screen {
    TDM dataModule{enrolmentDatabase()};
    ui::DataGridModel groups;
    ui::DataGridModel lines;

    Screen()
    {
        groups.setColumns({{QStringLiteral("NOME_TURMA"), QStringLiteral("TURMA"), {}},
                           {QStringLiteral("NOME_ESCOLA"), QStringLiteral("ESCOLA"), {}},
                           {QStringLiteral("NOME_SERIE"), QStringLiteral("SERIE"), {}},
                           {QStringLiteral("NOME_TURNO"), QStringLiteral("TURNO"), {}}});
        groups.setSource(dataModule.dscabeca);
        lines.setColumns({{QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ALUNO"), {}},
                          {QStringLiteral("DATA_NASC"), QStringLiteral("DATA_NASC"), {}}});
        lines.setSource(dataModule.dscorpo);
        // The first lookup into the registrations builds their index by code; a screen
        // pays that once, on its first group, not on every move.
        paint();
    }

    // What the screen paints after a move: the current group's row, the first
    // screenful of its lines and the total.
    void paint()
    {
        const int groupRow = groups.currentGridRow();
        for (int column = 0; column < groups.columnCount(); ++column)
            benchmark::DoNotOptimize(groups.index(groupRow, column).data());
        const int rows = std::min(kVisibleRows, lines.rowCount());
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < lines.columnCount(); ++column)
                benchmark::DoNotOptimize(lines.index(row, column).data());
        benchmark::DoNotOptimize(dataModule.cdscorpo->aggregate(QStringLiteral("qtd")));
    }

    db::ClientDataSet& classGroups() { return *dataModule.cdscabeca; }
};

Screen& screen()
{
    static Screen instance;
    return instance;
}

void report(benchmark::State& state, Screen& s)
{
    state.counters["lines"] = s.lines.rowCount();
    state.counters["groups"] = s.classGroups().recordCount();
}

// The next class group, as the grid's arrow down or the navigator's next button does.
void BM_Move_NextClassGroup(benchmark::State& state)
{
    Screen& s = screen();
    for (auto _ : state) {
        if (s.classGroups().recNo() + 1 >= s.classGroups().recordCount()) {
            state.PauseTiming();
            s.classGroups().first();
            state.ResumeTiming();
        }
        s.classGroups().next();
        s.paint();
    }
    report(state, s);
}
BENCHMARK(BM_Move_NextClassGroup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A click on a group far down the list: a stride that reaches every group in turn.
void BM_Move_FarClassGroup(benchmark::State& state)
{
    constexpr int kStride = 397;
    Screen& s = screen();
    for (auto _ : state) {
        s.classGroups().moveTo((s.classGroups().recNo() + kStride) % s.classGroups().recordCount());
        s.paint();
    }
    report(state, s);
}
BENCHMARK(BM_Move_FarClassGroup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
