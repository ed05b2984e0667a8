/*
 * Fills a freshly created database with generated sample data. It needs --scale of at least 1 and
 * takes --seed, which defaults to 1. It refuses a database that already has a school row.
 * DemoData::fill then writes the tables while a terminal line shows each table and its row count,
 * and the elapsed time is printed last.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/AdminConnection.h"
#include "cli/TerminalProgress.h"

#include "data/ConnectionSettings.h"
#include "data/demo/DemoData.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QElapsedTimer>

#include <cstdio>
#include <stdexcept>

namespace {

bool holdsSampleData(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // One row is enough: fetch is true as soon as ESCOLA holds any school, and that marks a
    // database already in use.
    db::Statement statement(transaction, QStringLiteral("SELECT FIRST 1 ID_ESCOLA FROM ESCOLA"));
    return statement.fetch();
}

} // namespace

int AdminCommands::demo(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("scale"), QStringLiteral("seed")});
    if (!arguments.positional().isEmpty() || !arguments.has(QStringLiteral("scale")))
        throw UsageError("demo precisa de --scale N");
    const int scale = arguments.intValue(QStringLiteral("scale"), 0);
    if (scale < 1)
        throw UsageError("--scale precisa ser pelo menos 1");
    const int seed = arguments.intValue(QStringLiteral("seed"), 1);

    db::Connection connection;
    openAsAdministrationTool(connection, db::readConnectionSettings(arguments.configPath()));
    if (holdsSampleData(connection))
        throw std::runtime_error("o banco já tem escolas cadastradas; os dados de exemplo vão num banco recém-criado");
    QElapsedTimer clock;
    clock.start();
    {
        TerminalProgress progress;
        db::DemoData::fill(connection, scale, static_cast<quint64>(seed), [&progress](const char* table, int rows) {
            progress.show(QStringLiteral("%1 %2 linhas").arg(QLatin1String(table), -20).arg(rows, 10));
        });
    }
    std::printf("Dados de exemplo gravados em %.1f s (%d encaminhamentos).\n", clock.elapsed() / 1000.0, scale);
    return 0;
}
