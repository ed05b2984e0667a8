// Placement requests read across an office network: a private Firebird server on a
// loopback limited to 100 Mbit/s, inside a network namespace the benchmark makes for
// itself (it says so and stops where namespaces cannot be made). Wire compression is
// what the program's configuration says: run once as is and once with
// QUADRIVIO_WIRE_COMPRESSION=0 to compare.
#include "bench/BenchDatabase.h"
#include "data/TableFields.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const char* const kInsideVariable = "QUADRIVIO_BENCH_NETNS";

db::ConnectionParams g_server; // the server's settings; its data folder holds requests-N.fdb

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An Ethernet-sized loopback, 100 Mbit/s shared by both directions.
bool limitLoopback()
{
    return run(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                                      QStringLiteral("mtu"), QStringLiteral("1500"), QStringLiteral("up")}) &&
           run(QStringLiteral("tc"),
               QStringLiteral("qdisc add dev lo root tbf rate 100mbit burst 32kb latency 100ms").split(u' '));
}

db::ConnectionParams serverDatabase(int requests)
{
    db::ConnectionParams params = g_server;
    params.database = QDir(g_server.database).filePath(QStringLiteral("requests-%1.fdb").arg(requests));
    return params;
}

std::unique_ptr<db::ClientDataSet> requests(db::Connection& connection)
{
    auto dataSet = std::make_unique<db::ClientDataSet>(QStringLiteral("cdsaluno"));
    dataSet->setConnection(&connection);
    dataSet->setCommandText(QStringLiteral("select * from ENCAMINHAMENTO"));
    dataSet->setTableName(QStringLiteral("ENCAMINHAMENTO"), true);
    for (const db::Field& field : db::tableFields(QStringLiteral("ENCAMINHAMENTO")))
        dataSet->addField(field);
    dataSet->setKeyFields({QStringLiteral("CODIGO")});
    return dataSet;
}

bool wireCompressed(const db::ConnectionParams& params)
{
    db::Connection connection;
    connection.open(params);
    db::Transaction transaction(connection);
    db::Statement statement(transaction,
                            QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_COMPRESSED') FROM RDB$DATABASE"));
    return statement.fetch() && statement.text(0) == QLatin1String("TRUE");
}

void BM_Open(benchmark::State& state)
{
    db::Connection connection;
    connection.open(serverDatabase(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto dataSet = requests(connection);
        dataSet->open();
        state.counters["rows"] = dataSet->recordCount();
    }
}
// 100,000 rows five times over, as the time varies with what else the machine does.
BENCHMARK(BM_Open)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_Open)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Another workstation changes one row in `everyNth`, spread over the whole table.
void changeRows(db::Connection& connection, int everyNth, int round)
{
    db::Transaction transaction(connection);
    db::Statement update(transaction, QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = :obs WHERE MOD(CODIGO, :n) = "
                                                     ":resto"));
    update.setValue(QStringLiteral("obs"), QStringLiteral("ALTERADO NA RODADA %1").arg(round));
    update.setValue(QStringLiteral("n"), qint64{everyNth});
    update.setValue(QStringLiteral("resto"), qint64{round % everyNth});
    update.execute();
    transaction.commit();
}

// The server clears the record versions an update left behind on the first read that
// meets them, whoever reads: a full open would pay it as much as a refresh.
void clearOldVersions(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM ENCAMINHAMENTO"));
    count.fetch();
    transaction.commit();
}

// Refresh of 1,000,000 requests, unchanged (0) or with one row in range(0) changed;
// range(1) says whether the refresh is the first read after the change, clearing the old
// versions itself, or comes after another read did.
void BM_Refresh(benchmark::State& state)
{
    const auto params = serverDatabase(1000000);
    db::Connection connection, other;
    connection.open(params);
    other.open(params);
    auto dataSet = requests(connection);
    dataSet->open();
    int round = 0;
    for (auto _ : state) {
        if (state.range(0) > 0) {
            state.PauseTiming();
            changeRows(other, static_cast<int>(state.range(0)), ++round);
            if (state.range(1) == 0)
                clearOldVersions(other);
            state.ResumeTiming();
        }
        dataSet->refresh();
        if (dataSet->lastRead() != db::ClientDataSet::ReadKind::Changes)
            state.SkipWithError("the refresh read every row");
    }
    state.counters["rows"] = dataSet->recordCount();
}
BENCHMARK(BM_Refresh)
    ->ArgNames({"changed_one_in", "first_read"})
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Runs the benchmarks against a private server started here, inside the namespace.
int runInside(int argc, char** argv)
{
    if (!limitLoopback()) {
        std::fprintf(stderr, "bench_network: the loopback could not be limited with tc; skipped.\n");
        return 0;
    }
    QTemporaryDir folder;
    const QString script = QStringLiteral(QUADRIVIO_SERVER_SCRIPT);
    if (!run(script, {QStringLiteral("start"), folder.path()}) || !QFile::exists(folder.filePath("server.env"))) {
        std::fprintf(stderr, "bench_network: no Firebird server could be started; skipped.\n");
        return 0;
    }
    const QSettings env(folder.filePath(QStringLiteral("server.env")), QSettings::IniFormat);
    g_server = {env.value(QStringLiteral("HOST")).toString(), env.value(QStringLiteral("DATA")).toString(),
                env.value(QStringLiteral("USER")).toString(), env.value(QStringLiteral("PASSWORD")).toString()};
    for (const int count : {100000, 1000000})
        QFile::copy(requestsDatabase(count).database, serverDatabase(count).database);
    std::fprintf(stderr, "bench_network: 100 Mbit/s loopback, wire compression %s\n",
                 wireCompressed(serverDatabase(100000)) ? "on" : "off");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    run(script, {QStringLiteral("stop"), folder.path()});
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kInsideVariable))
        return runInside(argc, argv);
    // The sample databases are made here, outside the namespace, before anything is timed.
    for (const int count : {100000, 1000000})
        requestsDatabase(count);
    if (!run(QStringLiteral("unshare"), {QStringLiteral("--net"), QStringLiteral("true")})) {
        std::fprintf(stderr, "bench_network: network namespaces cannot be made here (unshare --net); skipped.\n");
        return 0;
    }
    qputenv(kInsideVariable, "1");
    QStringList arguments = {QStringLiteral("--net"), QStringLiteral("--"), QCoreApplication::applicationFilePath()};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QProcess inside;
    inside.setProcessChannelMode(QProcess::ForwardedChannels);
    inside.start(QStringLiteral("unshare"), arguments);
    inside.waitForFinished(-1);
    return inside.exitCode();
}
