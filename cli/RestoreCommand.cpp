#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupRestore.h"
#include "cli/WorkFiles.h"

#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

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
    std::printf("Banco de dados restaurado em %s a partir de %s (%lld tabelas, %lld linhas)%s.\n", qPrintable(database),
                qPrintable(backup), static_cast<long long>(report.tables), static_cast<long long>(report.totalRows()),
                report.checksumChecked ? "" : "; a cópia não tinha soma SHA-256 ao lado para conferir");
    return 0;
}

int AdminCommands::verify(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("work-dir")});
    if (arguments.positional().size() != 1)
        throw UsageError("verify precisa do ARQUIVO da cópia");
    const QString backup = arguments.positional().front();
    // The trial database needs as much room as the real one: beside the backup, whose
    // disk was chosen to hold such files, unless the administrator names another folder.
    const QString workFolder =
        QFileInfo(arguments.value(QStringLiteral("work-dir"), QFileInfo(backup).absolutePath())).absoluteFilePath();
    if (!QFileInfo(workFolder).isDir())
        throw failure(QStringLiteral("a pasta de trabalho \"%1\" não existe").arg(workFolder));
    WorkFiles::removeAbandoned(workFolder);
    const QString folder = WorkFiles::temporaryPath(workFolder, QFileInfo(backup).fileName(), WorkFiles::Kind::Verify);
    if (!QDir().mkdir(folder))
        throw failure(QStringLiteral("não foi possível criar a pasta de trabalho \"%1\"").arg(folder));
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString trial = QDir(folder).filePath(QStringLiteral("verificacao.fdb"));
    const RestoreReport report = restoreBackup(backup, trial);
    QStringList found;
    {
        db::Connection connection;
        connection.open({{}, trial, QStringLiteral("SYSDBA"), {}});
        found = differences(connection, report);
    }
    if (!found.isEmpty())
        throw failure(QStringLiteral("a cópia \"%1\" não confere: %2").arg(backup, found.join(QStringLiteral("; "))));
    std::printf("Cópia verificada: %s (%lld tabelas, %lld linhas, cada tabela confere com o relatório da "
                "restauração; %s).\n",
                qPrintable(backup), static_cast<long long>(report.tables), static_cast<long long>(report.totalRows()),
                report.checksumChecked ? "soma SHA-256 confere" : "sem soma SHA-256 ao lado para conferir");
    return 0;
}
