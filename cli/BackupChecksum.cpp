/*
 * Writes and checks the SHA-256 file beside a backup. write() builds one line of hex digest, two
 * spaces and the backup's file name, puts it in a new temporary file, syncs it and renames it into
 * place. verify() reads the hex back, hashes the whole backup and compares the two, throwing on
 * any difference.
 */
#include "cli/BackupChecksum.h"

#include "cli/SystemError.h"
#include "cli/WorkFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <stdexcept>

namespace BackupChecksum {

namespace {

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

} // namespace

QString pathFor(const QString& backup)
{
    return backup + QStringLiteral(".sha256");
}

void write(const QString& backup, const QByteArray& digest)
{
    const QString path = pathFor(backup);
    const QFileInfo info(path);
    const QString temporary = WorkFiles::temporaryPath(info.absolutePath(), info.fileName(), WorkFiles::Kind::Backup);
    const QByteArray name = QFile::encodeName(temporary);
    // Only the backup's file name goes in, not its folder; verify() reads only the leading hex and
    // ignores the name.
    const QByteArray text = digest.toHex() + "  " + QFile::encodeName(QFileInfo(backup).fileName()) + '\n';
    // O_EXCL makes the open fail if the temporary name already exists, and mode 0600 leaves the
    // file readable by its owner alone.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw failure(QStringLiteral("não foi possível criar \"%1\": %2").arg(path, systemErrorText(errno)));
    const bool written = ::write(descriptor, text.constData(), text.size()) == text.size() && ::fsync(descriptor) == 0;
    // errno is saved before close(), which may change it, so the reported reason stays that of the
    // write or fsync.
    const int error = errno;
    ::close(descriptor);
    if (!written || ::rename(name.constData(), QFile::encodeName(path).constData()) != 0) {
        // When the write succeeded, the failure came from rename() and errno is still its own;
        // otherwise the saved error is used.
        const int reason = written ? errno : error;
        ::unlink(name.constData());
        throw failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(path, systemErrorText(reason)));
    }
}

Check verify(const QString& backup)
{
    const QString path = pathFor(backup);
    if (!QFileInfo::exists(path))
        return Check::Missing;
    QFile sums(path);
    if (!sums.open(QIODevice::ReadOnly))
        throw failure(
            QStringLiteral("não foi possível ler \"%1\": %2; nada foi restaurado").arg(path, sums.errorString()));
    static const QRegularExpression line(QStringLiteral("^([0-9a-fA-F]{64})\\s"));
    // Only the first 4096 bytes are read, and the file must begin with 64 hex digits followed by
    // whitespace.
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(sums.read(4096)));
    if (!match.hasMatch())
        throw failure(QStringLiteral("\"%1\" não tem uma soma SHA-256; nada foi restaurado").arg(path));

    QFile file(backup);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(backup, file.errorString()));
    // toHex() yields lower case, so the captured digits are lowered too; a file written in
    // upper-case hex still matches.
    if (hash.result().toHex() != match.captured(1).toLower().toLatin1())
        throw failure(QStringLiteral("a cópia \"%1\" foi alterada depois de gravada: sua soma SHA-256 não confere "
                                     "com \"%2\"; nada foi restaurado")
                          .arg(backup, path));
    return Check::Matches;
}

} // namespace BackupChecksum
