#include "data/firebird/EmbeddedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace {

const QByteArray kConfiguration = "# Written by QUADRIVIO: the embedded engine shares database files between\n"
                                  "# the processes of one user.\n"
                                  "ServerMode = SuperClassic\n"
                                  "ConnectionTimeout = 15\n";

// Installed files the private root borrows from the system's Firebird folder.
const char* const kBorrowed[] = {"plugins", "intl", "firebird.msg", "plugins.conf", "UDF", "lib"};

QString privateRoot()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("quadrivio/firebird"));
}

void writeConfiguration(const QDir& root)
{
    const QString path = root.filePath(QStringLiteral("firebird.conf"));
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == kConfiguration)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(kConfiguration);
        file.commit();
    }
}

void linkInstalledFiles(const QDir& root)
{
    const QDir system(QStringLiteral(QUADRIVIO_FIREBIRD_SYSTEM_ROOT));
    for (const char* name : kBorrowed) {
        const QString target = system.filePath(QString::fromLatin1(name));
        const QString link = root.filePath(QString::fromLatin1(name));
        if (QFile::symLinkTarget(link) == target || !QFile::exists(target))
            continue;
        QFile::remove(link);
        // Another process may create the same link at the same moment; either link serves.
        QFile::link(target, link);
    }
}

} // namespace

namespace db::fb::EmbeddedEnvironment {

QString rootPath()
{
    const QByteArray fromUser = qgetenv("FIREBIRD");
    return fromUser.isEmpty() ? privateRoot() : QString::fromLocal8Bit(fromUser);
}

void prepare()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;
    const QString rootFolder = privateRoot();
    QDir root(rootFolder);
    if (!root.mkpath(QStringLiteral("lock"))) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s do banco de dados embutido.\n", qPrintable(rootFolder));
        return;
    }
    writeConfiguration(root);
    linkInstalledFiles(root);
    qputenv("FIREBIRD", QFile::encodeName(rootFolder));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(root.filePath(QStringLiteral("lock"))));
}

} // namespace db::fb::EmbeddedEnvironment
