#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupRotation.h"
#include "cli/ServiceManager.h"
#include "cli/TerminalProgress.h"

#include "data/ConnectionSettings.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/EmbeddedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

QString megabytes(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u',') +
           QStringLiteral(" MB");
}

// Writes the backup under a temporary name beside `path` and gives it its name only
// when the engine has sent all of it: a failed backup never leaves a file that looks
// like a good one. Returns the size written.
qint64 writeBackup(const db::ConnectionParams& params, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(QStringLiteral("não foi possível criar \"%1\": %2").arg(path, file.errorString()));
    // The backup holds every register and the password hashes: for its owner's eyes only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qint64 written = 0;
    TerminalProgress progress;
    try {
        ServiceManager(params).backup(params.database, [&](const QByteArray& piece) {
            if (file.write(piece) != piece.size())
                throw failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
            written += piece.size();
            progress.show(QStringLiteral("Copiando %1: %2").arg(params.attachString(), megabytes(written)));
        });
    } catch (const db::DatabaseError& error) {
        throw failure(
            QStringLiteral("a cópia de segurança de \"%1\" falhou: %2").arg(params.attachString(), error.message()));
    }
    if (!file.commit())
        throw failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
    return written;
}

} // namespace

int AdminCommands::backup(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("keep")});
    if (arguments.positional().size() != 1)
        throw UsageError("backup precisa do ARQUIVO da cópia");
    const int keep = arguments.intValue(QStringLiteral("keep"), 0);
    if (arguments.has(QStringLiteral("keep")) && keep < 1)
        throw UsageError("--keep precisa ser pelo menos 1");
    const QFileInfo target(arguments.positional().front());
    const QString path = target.absoluteFilePath();
    if (!target.absoluteDir().exists())
        throw failure(QStringLiteral("a pasta \"%1\" não existe").arg(target.absolutePath()));
    if (target.exists())
        throw failure(QStringLiteral("\"%1\" já existe; uma cópia nunca é gravada sobre outra").arg(path));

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
        const QStringList removed = BackupRotation::removeOlder(path, keep, failures);
        if (!removed.isEmpty())
            result += QStringLiteral("; %1 cópia(s) antiga(s) apagada(s)").arg(removed.size());
    }
    std::printf("%s.\n", qPrintable(result));
    if (!failures.isEmpty())
        throw failure(QStringLiteral("não foi possível apagar %1").arg(failures.join(QStringLiteral(", "))));
    return 0;
}
