#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupRestore.h"

#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

QStringList userTables(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Statement select(transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                     "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL "
                                                     "ORDER BY 1"));
    QStringList tables;
    while (select.fetch())
        tables << select.text(0);
    return tables;
}

qint64 rowsIn(db::Connection& connection, const QString& table)
{
    db::Transaction transaction(connection);
    QString quoted = table;
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted.replace(u'"', "\"\"")));
    count.fetch();
    return count.intValue(0);
}

// Each table of the restored database against the rows the restore said it put there;
// a table it did not mention must be empty.
QStringList differences(db::Connection& connection, const RestoreReport& report)
{
    QStringList found;
    for (const QString& table : userTables(connection)) {
        const qint64 reported = report.rows.value(table, 0);
        const qint64 present = rowsIn(connection, table);
        if (present != reported)
            found << QStringLiteral("%1 tem %2 linha(s), a restauração registrou %3")
                         .arg(table)
                         .arg(present)
                         .arg(reported);
    }
    return found;
}

} // namespace

int AdminCommands::restore(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("to")});
    if (arguments.positional().size() != 1 || !arguments.has(QStringLiteral("to")))
        throw UsageError("restore precisa do ARQUIVO da cópia e de --to BANCO");
    const QString backup = arguments.positional().front();
    const QString database = QFileInfo(arguments.value(QStringLiteral("to"))).absoluteFilePath();
    const RestoreReport report = restoreBackup(backup, database);
    std::printf("Banco de dados restaurado em %s a partir de %s (%lld tabelas, %lld linhas).\n", qPrintable(database),
                qPrintable(backup), static_cast<long long>(report.tables), static_cast<long long>(report.totalRows()));
    return 0;
}

int AdminCommands::verify(const QStringList& words)
{
    const AdminArguments arguments(words, {});
    if (arguments.positional().size() != 1)
        throw UsageError("verify precisa do ARQUIVO da cópia");
    const QString backup = arguments.positional().front();
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw failure(QStringLiteral("não foi possível criar uma pasta temporária: %1").arg(folder.errorString()));
    const RestoreReport report = restoreBackup(backup, folder.filePath(QStringLiteral("verificacao.fdb")));
    db::Connection connection;
    connection.open({{}, folder.filePath(QStringLiteral("verificacao.fdb")), QStringLiteral("SYSDBA"), {}});
    const QStringList found = differences(connection, report);
    if (!found.isEmpty())
        throw failure(QStringLiteral("a cópia \"%1\" não confere: %2").arg(backup, found.join(QStringLiteral("; "))));
    std::printf("Cópia verificada: %s (%lld tabelas, %lld linhas, cada tabela confere com o relatório da "
                "restauração).\n",
                qPrintable(backup), static_cast<long long>(report.tables), static_cast<long long>(report.totalRows()));
    return 0;
}
