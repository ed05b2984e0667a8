// Taking over a department's database: `quadrivio-admin check` reading a register of
// placement requests (QUADRIVIO_BENCH_SCALE of them, 1,000,000 unless set), and the open
// of cdsaluno on a database of character set NONE, its text in the old workstations'
// Windows-1252, against the same rows in a database of character set UTF8.
#include "bench/BenchDatabase.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <sys/resource.h>

namespace {

const AccentedDatabases& accentedDatabases()
{
    static const AccentedDatabases databases = accentedRequestsDatabases(benchScale());
    return databases;
}

db::Connection& connectionTo(const db::ConnectionParams& params)
{
    static std::map<QString, std::unique_ptr<db::Connection>> connections;
    auto& connection = connections[params.database];
    if (!connection) {
        connection = std::make_unique<db::Connection>();
        connection->open(params);
    }
    return *connection;
}

// The request screen's dataset over every request, as the data module declares it.
std::unique_ptr<db::ClientDataSet> requestsDataSet(db::Connection& connection)
{
    auto dataSet = std::make_unique<db::ClientDataSet>(QStringLiteral("cdsaluno"));
    dataSet->setConnection(&connection);
    dataSet->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
    dataSet->setTableName(QStringLiteral("ENCAMINHAMENTO"), true);
    for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
        dataSet->addField(field);
    return dataSet;
}

// The rows whose name holds a letter outside ASCII, of those open.
double accentedNames(const db::ClientDataSet& rows)
{
    const int name = rows.fieldIndex(QStringLiteral("NOME_ALUNO"));
    int accented = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const db::Value value = rows.valueAt(row, name);
        if (const auto* text = std::get_if<QString>(&value))
            for (const QChar c : *text)
                if (c.unicode() >= 0x80) {
                    ++accented;
                    break;
                }
    }
    return accented;
}

void openRequests(benchmark::State& state, const db::ConnectionParams& params, bool inCodePage)
{
    db::Connection& connection = connectionTo(params);
    if ((connection.legacyCodePage() != nullptr) != inCodePage) {
        state.SkipWithError("the database is not of the character set this benchmark is for");
        return;
    }
    std::unique_ptr<db::ClientDataSet> last;
    for (auto _ : state) {
        auto dataSet = requestsDataSet(connection);
        dataSet->open();
        state.PauseTiming();
        last = std::move(dataSet);
        state.ResumeTiming();
    }
    state.counters["rows"] = last->recordCount();
    state.counters["accented_names"] = accentedNames(*last);
}

// The program's own database: text in UTF-8, copied as the engine sends it.
void BM_Open_cdsaluno_UTF8(benchmark::State& state)
{
    openRequests(state, accentedDatabases().utf8, false);
}
BENCHMARK(BM_Open_cdsaluno_UTF8)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

// The old system's database: text in Windows-1252, turned into UTF-8 as it is read.
void BM_Open_cdsaluno_NONE(benchmark::State& state)
{
    openRequests(state, accentedDatabases().none, true);
}
BENCHMARK(BM_Open_cdsaluno_NONE)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

QString configFor(const db::ConnectionParams& params)
{
    const QString path = QFileInfo(params.database).absolutePath() + u'/' +
                         QFileInfo(params.database).completeBaseName() + QStringLiteral(".ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1\nUSER_NAME=SYSDBA\nPASSWORD=\n")
                   .arg(params.database)
                   .toUtf8());
    return path;
}

// The processor time of this process's children that have ended, in seconds.
double childrenSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// `quadrivio-admin check --csv`, from the command to its exit: start-up, every table's
// questions and the report. Argument 0: the sample database of the demo generator, every
// register filled; 1: the NONE database above (its requests alone). The check's own
// processor time (the embedded engine's included) is the counter check_cpu_s.
void BM_Check(benchmark::State& state)
{
    const db::ConnectionParams params = state.range(0) ? accentedDatabases().none : benchDatabase();
    const QString config = configFor(params);
    int findings = 0;
    const double cpuBefore = childrenSeconds();
    for (auto _ : state) {
        QProcess check;
        check.start(QStringLiteral(QUADRIVIO_ADMIN),
                    {QStringLiteral("check"), QStringLiteral("--csv"), QStringLiteral("--config"), config});
        check.waitForFinished(-1);
        if (check.exitStatus() != QProcess::NormalExit || check.exitCode() > 1) {
            state.SkipWithError(check.readAllStandardError().constData());
            return;
        }
        state.PauseTiming();
        findings = 0;
        for (const QByteArray& line : check.readAllStandardOutput().split('\n'))
            findings += !line.isEmpty() && !line.startsWith("TABELA,") && !line.contains(",LINHAS,") ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["findings"] = findings;
    state.counters["check_cpu_s"] = benchmark::Counter(childrenSeconds() - cpuBefore,
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Check)
    ->ArgName("none")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

} // namespace
