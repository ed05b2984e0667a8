/*
 * Creates a new database from the --config connection settings, accepting no other arguments, and
 * prints the attach string it was created at.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"

#include "data/ConnectionSettings.h"
#include "data/schema/Schema.h"

#include <cstdio>

int AdminCommands::init(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")});
    if (!arguments.positional().isEmpty())
        throw UsageError("init não recebe argumentos além de --config");
    const db::ConnectionParams params = db::readConnectionSettings(arguments.configPath());
    db::Schema::createDatabase(params);
    std::printf("Banco de dados criado: %s\n", qPrintable(params.attachString()));
    return 0;
}
