/*
 * Restores a backup into a new database file through the engine's restore service, which pulls the
 * backup's bytes from a callback that also redraws a terminal progress line. The engine's report
 * lines go through ReportReader into the RestoreReport's per-table row counts. The database is
 * built under a temporary name in the target folder, opened once to count its tables, handed to
 * the folder's owner when root runs it, and only then renamed. Every failure path removes the
 * temporary file and leaves as std::runtime_error.
 */
#include "cli/BackupRestore.h"

#include "cli/BackupChecksum.h"
#include "cli/ServiceManager.h"
#include "cli/SystemError.h"
#include "cli/TerminalProgress.h"
#include "cli/WorkFiles.h"

#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

// The engine's words for a backup file that ends too soon or is not a backup at all
// (its gbak messages: unexpected end of file, read error, expected record missing).
bool damagedBackup(const db::DatabaseError& error)
{
    // Compiled once and searched anywhere in the message, ignoring case; any one phrase is enough
    // to call the backup damaged.
    static const QRegularExpression reading(
        QStringLiteral("end of file|reading from backup|expected backup|backup file|invalid backup|"
                       "unexpected record|don't understand|expected data attribute"),
        QRegularExpression::CaseInsensitiveOption);
    return reading.match(error.message()).hasMatch();
}

// Reads the engine's account of a restore: "restoring data for table ESCOLA", then
// "12 records restored".
class ReportReader {
public:
    explicit ReportReader(RestoreReport& report)
        : m_report(report)
    {
    }

    // The table whose rows are being restored, for the progress line.
    const QString& table() const { return m_table; }

    // A table line makes that table current and records it with 0 rows, so a table with no count
    // line still appears. A count line replaces the current table's value, and one seen before any
    // table line is dropped. Example: "restoring data for table ESCOLA" then "12 records restored"
    // leaves rows["ESCOLA"] = 12.
    void read(const QString& line)
    {
        static const QRegularExpression tableLine(QStringLiteral("restoring data for table (.+)$"));
        static const QRegularExpression rowsLine(QStringLiteral("(\\d+) records restored$"));
        if (const QRegularExpressionMatch match = tableLine.match(line); match.hasMatch()) {
            m_table = match.captured(1).trimmed();
            m_report.rows.insert(m_table, 0);
        } else if (const QRegularExpressionMatch rows = rowsLine.match(line); rows.hasMatch() && !m_table.isEmpty()) {
            m_report.rows.insert(m_table, rows.captured(1).toLongLong());
        }
    }

private:
    RestoreReport& m_report;
    QString m_table;
};

// Root restoring into the Firebird server's folder: the server must own what it serves.
void giveToFolderOwner(const QString& file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    // Acts only when the effective user is root and the folder belongs to someone else; the file
    // then takes the folder's owner and group, and a failed chown throws with the system's reason.
    if (::geteuid() != 0 || folder.ownerId() == 0)
        return;
    if (::chown(QFile::encodeName(file).constData(), folder.ownerId(), folder.groupId()) != 0)
        throw failure(
            QStringLiteral("não foi possível passar \"%1\" ao dono da pasta: %2").arg(file, systemErrorText(errno)));
}

qint64 tableCount(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // User tables only: system relations are left out, and so are views, which carry view BLR.
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                    "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
    count.fetch();
    return count.intValue(0);
}

QString percent(qint64 part, qint64 whole)
{
    // Truncated integer percentage: 512 of 2048 bytes gives "25%"; a whole of 0 shows "100%"
    // rather than dividing by zero.
    return QString::number(whole > 0 ? part * 100 / whole : 100) + u'%';
}

} // namespace

qint64 RestoreReport::totalRows() const
{
    qint64 total = 0;
    for (const qint64 count : rows)
        total += count;
    return total;
}

RestoreReport restoreBackup(const QString& backup, const QString& database)
{
    const QFileInfo target(database);
    // Every precondition is checked before anything is touched; a symlink at the target counts as
    // taken even when it dangles.
    if (!target.absoluteDir().exists())
        throw failure(QStringLiteral("a pasta \"%1\" não existe").arg(target.absolutePath()));
    if (target.exists() || target.isSymLink())
        throw failure(QStringLiteral("\"%1\" já existe; a restauração nunca grava sobre um banco de dados")
                          .arg(target.absoluteFilePath()));
    if (!QFileInfo::exists(backup))
        throw failure(QStringLiteral("a cópia \"%1\" não existe").arg(backup));
    if (QFileInfo(backup).isDir())
        throw failure(QStringLiteral("\"%1\" é uma pasta, não uma cópia de segurança").arg(backup));
    WorkFiles::removeAbandoned(target.absolutePath());
    RestoreReport report;
    // Any result other than Matches leaves checksumChecked false here.
    report.checksumChecked = BackupChecksum::verify(backup) == BackupChecksum::Check::Matches;
    QFile source(backup);
    if (!source.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, source.errorString()));

    // Beside the target, so the final rename stays within one folder.
    const QString temporary = WorkFiles::temporaryPath(target.absolutePath(), target.fileName(),
                                                       WorkFiles::Kind::Restore);
    ReportReader reader(report);
    QString readError;
    try {
        TerminalProgress progress;
        ServiceManager service({{}, {}, QStringLiteral("SYSDBA"), {}});
        service.restore(
            temporary,
            [&](char* buffer, qint64 wanted) {
                // Each call redraws the progress line with the read position over the file size
                // and the table being restored.
                const qint64 got = source.read(buffer, wanted);
                if (got < 0) {
                    // Told as the end of the file, the engine stops; the reason is ours.
                    readError = source.errorString();
                    return qint64{0};
                }
                progress.show(QStringLiteral("Restaurando %1: %2 %3")
                                  .arg(target.fileName(), percent(source.pos(), source.size()), reader.table()));
                return got;
            },
            [&](const QString& line) { reader.read(line); });
        // The database must open before it takes its name.
        db::Connection check;
        // Declared inside the try, the connection is closed before the rename below.
        check.open({{}, temporary, QStringLiteral("SYSDBA"), {}});
        report.tables = tableCount(check);
    } catch (const db::DatabaseError& error) {
        // After removing the file, the cause is chosen in order: our own read error first, since
        // the engine only saw an early end; then a full disk; then damage phrases; then the
        // engine's message as it is.
        QFile::remove(temporary);
        if (!readError.isEmpty())
            throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, readError));
        if (mentionsFullDisk(error.message()))
            throw failure(QStringLiteral("não há espaço livre no disco para restaurar \"%1\" em \"%2\"; nada foi "
                                         "restaurado (Firebird: %3)")
                              .arg(backup, target.absolutePath(), error.message()));
        if (damagedBackup(error))
            throw failure(QStringLiteral("a cópia \"%1\" está incompleta ou danificada; nada foi restaurado "
                                         "(Firebird: %2)")
                              .arg(backup, error.message()));
        throw failure(QStringLiteral("a restauração de \"%1\" falhou; nada foi restaurado (Firebird: %2)")
                          .arg(backup, error.message()));
    } catch (...) {
        // Any other exception, from the progress line or the service included, still removes the
        // temporary file.
        QFile::remove(temporary);
        throw;
    }
    try {
        // Kept out of the try above, so a failed chown or rename is not reported as a Firebird
        // error.
        giveToFolderOwner(temporary);
        WorkFiles::renameWithoutReplacing(temporary, target.absoluteFilePath());
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    return report;
}
