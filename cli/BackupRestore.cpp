#include "cli/BackupRestore.h"

#include "cli/ServiceManager.h"
#include "cli/TerminalProgress.h"

#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Gives the finished database its name, unless something took that name meanwhile.
void renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that kind of rename: a hard link refuses a taken name too.
        result = ::link(source.constData(), target.constData());
        if (result == 0)
            ::unlink(source.constData());
    }
    if (result != 0)
        throw failure(QStringLiteral("não foi possível dar o nome \"%1\" ao banco restaurado: %2")
                          .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

// Root restoring into the Firebird server's folder: the server must own what it serves.
void giveToFolderOwner(const QString& file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    if (::geteuid() != 0 || folder.ownerId() == 0)
        return;
    if (::chown(QFile::encodeName(file).constData(), folder.ownerId(), folder.groupId()) != 0)
        throw failure(QStringLiteral("não foi possível passar \"%1\" ao dono da pasta: %2")
                          .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
}

qint64 tableCount(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                    "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
    count.fetch();
    return count.intValue(0);
}

QString percent(qint64 part, qint64 whole)
{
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
    if (!target.absoluteDir().exists())
        throw failure(QStringLiteral("a pasta \"%1\" não existe").arg(target.absolutePath()));
    if (target.exists() || target.isSymLink())
        throw failure(QStringLiteral("\"%1\" já existe; a restauração nunca grava sobre um banco de dados")
                          .arg(target.absoluteFilePath()));
    if (!QFileInfo::exists(backup))
        throw failure(QStringLiteral("a cópia \"%1\" não existe").arg(backup));
    if (QFileInfo(backup).isDir())
        throw failure(QStringLiteral("\"%1\" é uma pasta, não uma cópia de segurança").arg(backup));
    QFile source(backup);
    if (!source.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, source.errorString()));

    const QString temporary = target.absoluteDir().filePath(
        QStringLiteral(".%1.restaurando-%2").arg(target.fileName()).arg(QCoreApplication::applicationPid()));
    RestoreReport report;
    ReportReader reader(report);
    QString readError;
    try {
        TerminalProgress progress;
        ServiceManager service({{}, {}, QStringLiteral("SYSDBA"), {}});
        service.restore(
            temporary,
            [&](char* buffer, qint64 wanted) {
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
        check.open({{}, temporary, QStringLiteral("SYSDBA"), {}});
        report.tables = tableCount(check);
    } catch (const db::DatabaseError& error) {
        QFile::remove(temporary);
        if (!readError.isEmpty())
            throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, readError));
        if (damagedBackup(error))
            throw failure(QStringLiteral("a cópia \"%1\" está incompleta ou danificada; nada foi restaurado "
                                         "(Firebird: %2)")
                              .arg(backup, error.message()));
        throw failure(QStringLiteral("a restauração de \"%1\" falhou; nada foi restaurado (Firebird: %2)")
                          .arg(backup, error.message()));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    try {
        giveToFolderOwner(temporary);
        renameWithoutReplacing(temporary, target.absoluteFilePath());
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    return report;
}
