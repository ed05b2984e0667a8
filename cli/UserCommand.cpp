/*
 * Handles "user add" and "user passwd": the first positional word picks the action and the second
 * is the login. Both check their arguments before reading the new password, keep it under a wipe
 * guard until they return, and only then open the database as the administration tool. As a
 * result, a usage error never prompts for a password, while a connection failure comes after the
 * prompt.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/AdminConnection.h"
#include "cli/PasswordInput.h"

#include "common/PasswordMemory.h"
#include "data/ConnectionSettings.h"
#include "data/UserAccounts.h"
#include "data/firebird/Connection.h"

#include <cstdio>

namespace {

db::ConnectionParams settingsOf(const AdminArguments& arguments)
{
    return db::readConnectionSettings(arguments.configPath());
}

int addUser(const AdminArguments& arguments)
{
    // Two positional words are needed because word 0 is the action itself ("add").
    if (arguments.positional().size() != 2)
        throw UsageError("user add precisa de exatamente um LOGIN");
    if (!arguments.has(QStringLiteral("name")) || !arguments.has(QStringLiteral("level")))
        throw UsageError("user add precisa de --name e --level");
    const int level = arguments.intValue(QStringLiteral("level"), 0);
    // The range is inclusive: 0 and 10 are accepted, 11 or -1 is a usage error.
    if (level < 0 || level > 10)
        throw UsageError("--level vai de 0 a 10");
    const QString login = arguments.positional()[1];
    QString password = readNewPassword();
    // The guard lives until the function returns, so it also covers the connection and insert
    // steps and the unwinding from any exception they throw.
    const PasswordMemory::ScopedWipe wipe(password);
    db::Connection connection;
    openAsAdministrationTool(connection, settingsOf(arguments));
    const qint64 id = db::UserAccounts::addUser(connection, login, arguments.value(QStringLiteral("name")), level,
                                                password);
    std::printf("Usuário %s criado com o código %lld.\n", qPrintable(login), static_cast<long long>(id));
    return 0;
}

int changePassword(const AdminArguments& arguments)
{
    if (arguments.positional().size() != 2)
        throw UsageError("user passwd precisa de exatamente um LOGIN");
    const QString login = arguments.positional()[1];
    QString password = readNewPassword();
    const PasswordMemory::ScopedWipe wipe(password);
    db::Connection connection;
    openAsAdministrationTool(connection, settingsOf(arguments));
    db::UserAccounts::changePassword(connection, login, password);
    std::printf("Senha de %s alterada.\n", qPrintable(login));
    return 0;
}

} // namespace

int AdminCommands::user(const QStringList& words)
{
    // --name and --level are accepted for both actions, but passwd never reads them.
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("name"), QStringLiteral("level")});
    const QString action = arguments.positional().value(0);
    if (action == QLatin1String("add"))
        return addUser(arguments);
    if (action == QLatin1String("passwd"))
        return changePassword(arguments);
    // Reached when the action is empty or is any word other than add or passwd.
    throw UsageError("user precisa de add ou passwd");
}
