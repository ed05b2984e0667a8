// What a clerk waits for at each keystroke of the annual registration's name search on
// 1,000,000 registrations: the screen's own search (the box, its filter on the shared
// registrations) and the grid showing its first screenful of rows.
#include "bench/BenchDatabase.h"
#include "data/U_Modulo.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "tests/fixtures/Scripted.h"
#include "widgets/DBGrid.h"
#include "widgets/DataGridModel.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kVisibleRows = 30;

TFormCadastroAlunoAnual& screen()
{
    static ScriptedSeams seams; // no message box may wait for a person
    static TDM dataModule(registrationsDatabase());
    static auto instance = [] {
        auto made = std::make_unique<TFormCadastroAlunoAnual>();
        made->show();
        return made;
    }();
    return *instance;
}

void BM_Keystroke_RegistrationNameSearch(benchmark::State& state)
{
    static const QString typed[] = {QStringLiteral("M"),       QStringLiteral("MA"),      QStringLiteral("MAR"),
                                    QStringLiteral("MARI"),    QStringLiteral("MARIA"),   QStringLiteral("MARIA "),
                                    QStringLiteral("MARIA S"), QStringLiteral("MARIA SI")};
    const QString& text = typed[state.range(0)];
    TFormCadastroAlunoAnual& s = screen();
    ui::DataGridModel* grid = s.dbgrid_aluno->gridModel();
    for (auto _ : state) {
        s.Editbusca->setText(text);
        const int rows = std::min(kVisibleRows, grid->rowCount());
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                benchmark::DoNotOptimize(grid->index(row, column).data());
        state.counters["rows"] = grid->rowCount();
        // The next repetition types the same text again: empty the box without searching.
        const QSignalBlocker quiet(s.Editbusca);
        s.Editbusca->clear();
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_Keystroke_RegistrationNameSearch)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
