#include "data/firebird/EmbeddedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Rows cross an office network at about a quarter of their size when compressed, which
// is most of the time a workstation waits for a large register; a department whose
// machines compress slower than its network carries switches it off with
// QUADRIVIO_WIRE_COMPRESSION=0.
bool wireCompression()
{
    const QByteArray setting = qgetenv("QUADRIVIO_WIRE_COMPRESSION").trimmed().toLower();
    return setting != "0" && setting != "false" && setting != "off" && setting != "no";
}

QByteArray configuration()
{
    return QByteArray("# Written by QUADRIVIO: the embedded engine shares database files between\n"
                      "# the processes of one user; connections to a server compress what they send.\n"
                      "ServerMode = SuperClassic\n"
                      "ConnectionTimeout = 15\n"
                      "WireCompression = ") +
           (wireCompression() ? "true\n" : "false\n");
}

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
    const QByteArray wanted = configuration();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == wanted)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(wanted);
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
