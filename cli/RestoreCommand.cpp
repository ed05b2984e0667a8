#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupChecksum.h"
#include "cli/BackupRestore.h"
#include "cli/WorkFiles.h"

#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QDir>
#include <QFile>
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

// After a failed restore, says plainly when the file was not a backup the engine can read,
// rather than the engine's account of where it stopped reading. A backup
// starts with the backup program's own record (0, 2 = format, 4 = its length, then the
// format, little-endian); a database file starts with its header page, whose type is 1
// and whose on-disk structure version at byte 18 carries the flag 0x8000 (major 12 for
// this engine, 11 and below for 2.5 and older). An empty or shorter file, and a backup
// cut short, keep the restore's own reason: damaged.
void refuseUnreadable(const QString& backup)
{
    QFile file(backup);
    if (!QFileInfo(backup).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = file.read(20);
    if (head.size() < 3)
        return;
    const auto byte = [&](int i) { return static_cast<unsigned char>(head[i]); };
    const QString nothing = QStringLiteral("; nada foi restaurado");
    if (byte(0) == 0 && byte(1) == 2 && byte(2) == 4) {
        if (head.size() >= 7) {
            const unsigned format = byte(3) | byte(4) << 8 | byte(5) << 16 | static_cast<unsigned>(byte(6)) << 24;
            if (format > 10)
                throw failure(QStringLiteral("\"%1\" é uma cópia de uma versão mais nova do Firebird (formato %2), "
                                             "que este programa não lê")
                                  .arg(backup)
                                  .arg(format) +
                              nothing);
        }
        return;
    }
    const QString oldBackup = QStringLiteral("; uma cópia .fbk feita pelo gbak do Firebird 2.5 serve, e um arquivo "
                                             "de banco de dados do Firebird 2.5 precisa antes de uma cópia feita "
                                             "com o gbak do sistema antigo (gbak -b)");
    if (head.size() == 20 && byte(0) == 1 && (byte(19) & 0x80) != 0) {
        const int ods = byte(18) | (byte(19) & 0x7f) << 8;
        if (ods < 12)
            throw failure(QStringLiteral("\"%1\" é um arquivo de banco de dados do formato antigo (Firebird 2.5 ou "
                                         "anterior), não uma cópia de segurança; faça dele uma cópia com o gbak do "
                                         "sistema antigo (gbak -b) e restaure o .fbk")
                              .arg(backup) +
                          nothing);
        throw failure(QStringLiteral("\"%1\" é um arquivo de banco de dados, não uma cópia de segurança; ele pode ser "
                                     "usado como está (DATABASE= no config.ini)")
                          .arg(backup) +
                      nothing);
    }
    throw failure(QStringLiteral("\"%1\" não é uma cópia de segurança que este programa consiga ler").arg(backup) +
                  nothing + oldBackup);
}

RestoreReport restoreReadable(const QString& backup, const QString& database)
{
    try {
        return restoreBackup(backup, database);
    } catch (const std::runtime_error&) {
        // A backup that differs from its SHA-256 was refused for that, whatever its first
        // bytes look like.
        bool matchesItsChecksum = true;
        try {
            BackupChecksum::verify(backup);
        } catch (const std::runtime_error&) {
            matchesItsChecksum = false;
        }
        if (matchesItsChecksum)
            refuseUnreadable(backup);
        throw;
    }
}

} // namespace

int AdminCommands::restore(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("to")});
    if (arguments.positional().size() != 1 || !arguments.has(QStringLiteral("to")))
        throw UsageError("restore precisa do ARQUIVO da cópia e de --to BANCO");
    const QString backup = arguments.positional().front();
    const QString database = QFileInfo(arguments.value(QStringLiteral("to"))).absoluteFilePath();
    const RestoreReport report = restoreReadable(backup, database);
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
    const RestoreReport report = restoreReadable(backup, trial);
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
