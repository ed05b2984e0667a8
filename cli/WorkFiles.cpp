/*
 * Names, cleans up and finishes the temporary work files of backup, restore and verify runs.
 * temporaryPath builds a hidden name that ends in this process's id. removeAbandoned later matches
 * that pattern and deletes the entries whose process no longer exists. renameWithoutReplacing
 * moves a finished file to its real name without overwriting another.
 */
#include "cli/WorkFiles.h"

#include "cli/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace WorkFiles {

namespace {

QString verb(Kind kind)
{
    switch (kind) {
    case Kind::Backup:
        return QStringLiteral("gravando");
    case Kind::Restore:
        return QStringLiteral("restaurando");
    case Kind::Verify:
        return QStringLiteral("verificando");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

bool processGone(qint64 pid)
{
    // Signal 0 only tests whether the process exists. Only ESRCH counts as gone, so EPERM (a
    // process of another user) counts as alive, and so do pid 0 and negative pids.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString temporaryPath(const QString& folder, const QString& name, Kind kind)
{
    // Folder /b, name copia.fbk, Backup and pid 4321 give /b/.copia.fbk.gravando-4321.
    return QDir(folder).filePath(
        QStringLiteral(".%1.%2-%3").arg(name, verb(kind)).arg(QCoreApplication::applicationPid()));
}

int removeAbandoned(const QString& folder)
{
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.(gravando|restaurando|verificando)-(\\d+)$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = temporary.match(entry.fileName());
        // Skips names that do not match, entries whose process still runs, and symbolic links even
        // when their process is gone.
        if (!match.hasMatch() || !processGone(match.captured(2).toLongLong()) || entry.isSymLink())
            continue;
        const bool gone = entry.isDir() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                        : QFile::remove(entry.absoluteFilePath());
        // Only entries actually removed are counted; a failed removal is passed over silently.
        removed += gone ? 1 : 0;
    }
    return removed;
}

void renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // Only EINVAL or ENOSYS lead to the link fallback; any other error, such as EEXIST for a taken
    // name, goes straight to the throw.
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that kind of rename: a hard link refuses a taken name too.
        result = ::link(source.constData(), target.constData());
        if (result == 0)
            ::unlink(source.constData());
    }
    // errno here comes from whichever call failed last: renameat2, or link in the fallback.
    if (result != 0)
        throw std::runtime_error(QStringLiteral("não foi possível dar o nome \"%1\" ao arquivo pronto: %2")
                                     .arg(to, systemErrorText(errno))
                                     .toStdString());
}

} // namespace WorkFiles
