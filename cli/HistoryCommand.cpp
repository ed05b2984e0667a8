/*
 * Prints the change history of one record of an audited table, newest first. Each action gets one
 * line, followed by an indented line per changed column. The table name is upper-cased and must
 * have a key column known to history::keyColumnOf, while the key is passed exactly as typed. A
 * record with no entries gets a single line saying so and still exits with 0.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"

#include "data/ChangeHistory.h"
#include "data/ConnectionSettings.h"
#include "data/firebird/Connection.h"

#include <cstdio>

namespace {

QString auditedTableNames()
{
    QStringList names;
    for (const history::AuditedTable& audited : history::auditedTables())
        names << QLatin1String(audited.table);
    return names.join(QStringLiteral(", "));
}

QString orDash(const QString& text)
{
    // An empty workstation, login or address prints as "-", so no field on the line is left blank.
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The action's line: when, the signed-in user, the workstation and the action; then what
// the server itself knew of the connection, which no workstation sets (history written
// before it was recorded has none); then a line per column changed.
void print(const history::Entry& entry)
{
    QString line = QStringLiteral("%1  %2  %3  %4")
                       .arg(entry.when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), entry.user,
                            orDash(entry.workstation), entry.action);
    // The parenthesis is added only when the server recorded at least one of the two values, so
    // older entries keep a short line.
    if (!entry.databaseUser.isEmpty() || !entry.address.isEmpty())
        line += QStringLiteral("  (login no banco: %1; endereço visto pelo servidor: %2)")
                    .arg(orDash(entry.databaseUser), orDash(entry.address));
    std::printf("%s\n", qPrintable(line));
    for (const history::FieldChange& change : entry.changes)
        std::printf("    %s\n", qPrintable(history::describe(change)));
}

} // namespace

int AdminCommands::history(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")});
    if (arguments.positional().size() != 2)
        throw UsageError("history precisa de TABELA e CHAVE");
    const QString table = arguments.positional()[0].toUpper();
    const QString key = arguments.positional()[1];
    // An empty key column marks a table that is not audited, and the error then lists the audited
    // ones.
    if (history::keyColumnOf(table).isEmpty())
        throw UsageError(("TABELA é uma destas: " + auditedTableNames()).toStdString());
    db::Connection connection;
    connection.open(db::readConnectionSettings(arguments.configPath()));
    const std::vector<history::Entry> entries = history::recordHistory(connection, table, key);
    if (entries.empty()) {
        std::printf("Nenhuma alteração registrada de %s %s.\n", qPrintable(table), qPrintable(key));
        return 0;
    }
    std::printf("Histórico de %s %s, o mais recente primeiro:\n", qPrintable(table), qPrintable(key));
    for (const history::Entry& entry : entries)
        print(entry);
    return 0;
}
