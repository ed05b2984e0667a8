#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"

#include "data/ConnectionSettings.h"
#include "data/firebird/Connection.h"
#include "data/schema/SchemaVersion.h"
#include "data/schema/WorkstationRights.h"

#include <cstdio>

int AdminCommands::upgrade(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")});
    if (!arguments.positional().isEmpty())
        throw UsageError("upgrade não recebe argumentos além de --config");
    const db::ConnectionParams params = db::readConnectionSettings(arguments.configPath());
    db::Connection connection;
    connection.open(params);
    const int from = db::Schema::databaseVersion(connection);
    const std::vector<db::Schema::UpgradeStep> applied = db::Schema::upgrade(connection);
    db::Schema::grantWorkstationRights(connection);
    if (applied.empty()) {
        std::printf("O banco de dados já está na versão %d: %s\n", from, qPrintable(params.attachString()));
        return 0;
    }
    QStringList steps;
    for (const db::Schema::UpgradeStep& step : applied)
        steps << step.description;
    std::printf("Banco de dados atualizado da versão %d para a %d (%s): %s\n", from, applied.back().version,
                qPrintable(steps.join(QStringLiteral("; "))), qPrintable(params.attachString()));
    return 0;
}
