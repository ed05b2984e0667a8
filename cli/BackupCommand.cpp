/*
 * Runs quadrivio-admin backup. It checks the arguments and the target, then streams an online
 * backup from the service manager into a private temporary file while hashing it. It publishes the
 * SHA-256 file and then the backup under its final name, and may delete older copies of the same
 * series. With --check-age it instead reports the age of the newest *.fbk in a folder. Argument
 * mistakes throw UsageError; other failures throw std::runtime_error with a one-line reason.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupChecksum.h"
#include "cli/BackupRestore.h"
#include "cli/BackupRotation.h"
#include "cli/ServiceManager.h"
#include "cli/SystemError.h"
#include "cli/TerminalProgress.h"
#include "cli/WorkFiles.h"

#include "data/ConnectionSettings.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/EmbeddedFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

QString megabytes(qint64 bytes)
{
    // 1,572,864 bytes is 1.5 MiB and prints as "1,5 MB", with a decimal comma.
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u',') +
           QStringLiteral(" MB");
}

} // namespace

// Writes the backup under a temporary name beside `path`, then its SHA-256 file, and
// gives the backup its name only when the engine has sent all of it and both are on
// disk: a failed backup never leaves a file that looks like a good one. Returns the
// size written.
qint64 writeBackup(const db::ConnectionParams& params, const QString& path)
{
    const QFileInfo target(path);
    const QString temporary = WorkFiles::temporaryPath(target.absolutePath(), target.fileName(),
                                                       WorkFiles::Kind::Backup);
    const QByteArray name = QFile::encodeName(temporary);
    // The backup holds every register and the password hashes: for its owner's eyes only.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw failure(QStringLiteral("não foi possível criar \"%1\": %2").arg(path, systemErrorText(errno)));
    // This builds the same message for a failed write inside the callback and for a failed final
    // fsync.
    const auto writeFailure = [&](int error) {
        return failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(path, systemErrorText(error)));
    };
    bool done = false;
    // Runs on every way out, including an exception from the callback. It closes the descriptor
    // and, unless done was set after the rename, deletes the temporary file.
    const auto cleanUp = qScopeGuard([&] {
        if (descriptor >= 0)
            ::close(descriptor);
        if (!done)
            ::unlink(name.constData());
    });
    QCryptographicHash digest(QCryptographicHash::Sha256);
    qint64 written = 0;
    TerminalProgress progress;
    try {
        ServiceManager(params).backup(params.database, [&](const QByteArray& piece) {
            // write() may take fewer bytes than asked for, so the loop goes on from the new
            // offset. An EINTR retries at the same offset.
            for (qsizetype from = 0; from < piece.size();) {
                const ssize_t count = ::write(descriptor, piece.constData() + from, piece.size() - from);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0)
                    throw writeFailure(errno);
                from += count;
            }
            // The digest covers exactly the bytes sent, in order, so the SHA-256 file describes
            // the whole backup.
            digest.addData(piece);
            written += piece.size();
            progress.show(QStringLiteral("Copiando %1: %2").arg(params.attachString(), megabytes(written)));
        });
    } catch (const db::DatabaseError& error) {
        // An engine message that mentionsFullDisk recognises is reported as a lack of space on the
        // server's disk.
        if (mentionsFullDisk(error.message()))
            throw failure(QStringLiteral("a cópia de segurança de \"%1\" falhou: não há espaço livre no disco do "
                                         "servidor (Firebird: %2)")
                              .arg(params.attachString(), error.message()));
        throw failure(
            QStringLiteral("a cópia de segurança de \"%1\" falhou: %2").arg(params.attachString(), error.message()));
    }
    // The data is flushed to disk before the checksum and the rename, so a backup under its final
    // name is on disk whole.
    if (::fsync(descriptor) != 0)
        throw writeFailure(errno);
    // The checksum goes first, so a backup that has its final name already has its .sha256 beside
    // it.
    BackupChecksum::write(path, digest.result());
    try {
        WorkFiles::renameWithoutReplacing(temporary, path);
    } catch (...) {
        // If the rename fails, the SHA-256 file just written is removed so it does not sit beside
        // no backup, and the error is passed on.
        QFile::remove(BackupChecksum::pathFor(path));
        throw;
    }
    done = true;
    return written;
}

namespace {

// "--check-age HOURS FOLDER": for monitoring, fails when the newest backup in FOLDER is
// older than HOURS, or when there is none.
int checkAge(const AdminArguments& arguments)
{
    bool ok = false;
    // A decimal comma is accepted: "1,5" becomes 1.5 hours.
    const double hours = arguments.value(QStringLiteral("check-age")).replace(u',', u'.').toDouble(&ok);
    if (!ok || hours <= 0)
        throw UsageError("--check-age precisa de um número de HORAS maior que zero");
    if (arguments.positional().size() != 1)
        throw UsageError("--check-age precisa da PASTA das cópias");
    const QDir folder(arguments.positional().front());
    if (!folder.exists())
        throw failure(QStringLiteral("a pasta \"%1\" não existe").arg(folder.absolutePath()));
    // Finished backups only: a temporary name starts with a dot and is skipped.
    const QFileInfoList backups = folder.entryInfoList({QStringLiteral("*.fbk")}, QDir::Files, QDir::Time);
    if (backups.isEmpty())
        throw failure(QStringLiteral("não há cópia de segurança (*.fbk) em \"%1\"").arg(folder.absolutePath()));
    const QFileInfo& newest = backups.front();
    // A file modified 90 minutes ago gives 5400 / 3600 = 1.5 hours, printed as "1,5".
    const double age = static_cast<double>(newest.lastModified().secsTo(QDateTime::currentDateTime())) / 3600.0;
    const QString ageText = QString::number(age, 'f', 1).replace(u'.', u',');
    if (age > hours)
        throw failure(QStringLiteral("a cópia mais recente em \"%1\", %2, tem %3 horas; o limite é %4")
                          .arg(folder.absolutePath(), newest.fileName(), ageText,
                               QString::number(hours).replace(u'.', u',')));
    std::printf("%s\n", qPrintable(QStringLiteral("A cópia mais recente em %1, %2, tem %3 horas.")
                                       .arg(folder.absolutePath(), newest.fileName(), ageText)));
    return 0;
}

} // namespace

int AdminCommands::backup(const QStringList& words)
{
    // No flags are passed, so any option other than these three is a UsageError.
    const AdminArguments arguments(words,
                                   {QStringLiteral("config"), QStringLiteral("keep"), QStringLiteral("check-age")});
    if (arguments.has(QStringLiteral("check-age")))
        return checkAge(arguments);
    if (arguments.positional().size() != 1)
        throw UsageError("backup precisa do ARQUIVO da cópia");
    // A keep of 0 means no rotation; an explicit "--keep 0" is rejected on the next line.
    const int keep = arguments.intValue(QStringLiteral("keep"), 0);
    if (arguments.has(QStringLiteral("keep")) && keep < 1)
        throw UsageError("--keep precisa ser pelo menos 1");
    const QFileInfo target(arguments.positional().front());
    const QString path = target.absoluteFilePath();
    // These checks run before anything is written, so a bad call leaves no temporary file.
    if (keep > 0 && !BackupRotation::hasSeriesNumber(target.fileName()))
        throw UsageError("--keep precisa de um ARQUIVO com números no nome (a data, por exemplo), que separam as "
                         "cópias de uma série");
    if (!target.absoluteDir().exists())
        throw failure(QStringLiteral("a pasta \"%1\" não existe").arg(target.absolutePath()));
    // isSymLink() also catches a link whose target is missing, which exists() reports as false.
    if (target.exists() || target.isSymLink())
        throw failure(QStringLiteral("\"%1\" já existe; uma cópia nunca é gravada sobre outra").arg(path));
    WorkFiles::removeAbandoned(target.absolutePath());

    const db::ConnectionParams params = db::readConnectionSettings(arguments.configPath());
    if (params.isEmbedded())
        db::EmbeddedFile::check(params.database);
    QElapsedTimer clock;
    clock.start();
    const qint64 size = writeBackup(params, path);
    QString result = QStringLiteral("Cópia de segurança gravada em %1 (%2 em %3 s)")
                         .arg(path, megabytes(size),
                              QString::number(clock.elapsed() / 1000.0, 'f', 1).replace(u'.', u','));
    QStringList failures;
    if (keep > 0) {
        // Old copies are removed only after the new backup is in place. Names that could not be
        // deleted are collected in failures instead of stopping the loop.
        const QStringList removed = BackupRotation::removeOlder(path, keep, failures);
        if (!removed.isEmpty())
            result += QStringLiteral("; %1 cópia(s) antiga(s) apagada(s)").arg(removed.size());
    }
    std::printf("%s.\n", qPrintable(result));
    // The success line is printed first, so the operator learns the backup was written even when a
    // failed deletion makes the command fail.
    if (!failures.isEmpty())
        throw failure(QStringLiteral("não foi possível apagar %1").arg(failures.join(QStringLiteral(", "))));
    return 0;
}
