#include "data/firebird/EmbeddedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

#include <unistd.h>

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
const char* const kBorrowed[] = {"plugins", "firebird.msg", "plugins.conf", "UDF", "lib"};

// The engine will not take its character-set module through a symbolic link: the
// character sets beyond the built-in ones (WIN1252, ISO8859_1...) are then "not
// installed". The module gets a folder of its own in the private root and is put there
// as a file, a hard link where the file system allows it and a copy otherwise.
const char* const kCharacterSetFolder = "intl";
const char* const kCharacterSetModule = "libfbintl.so";
const char* const kCharacterSetConfig = "fbintl.conf";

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

bool sameFile(const QFileInfo& a, const QFileInfo& b)
{
    return a.exists() && b.exists() && !a.isSymLink() && a.size() == b.size() && a.lastModified() == b.lastModified();
}

void placeCharacterSetModule(const QDir& root)
{
    const QDir system(
        QDir(QStringLiteral(QUADRIVIO_FIREBIRD_SYSTEM_ROOT)).filePath(QString::fromLatin1(kCharacterSetFolder)));
    const QString folderPath = root.filePath(QString::fromLatin1(kCharacterSetFolder));
    if (!system.exists(QString::fromLatin1(kCharacterSetModule)))
        return;
    // Earlier versions linked the whole folder.
    if (QFileInfo(folderPath).isSymLink())
        QFile::remove(folderPath);
    QDir folder(folderPath);
    if (!folder.exists() && !root.mkpath(QString::fromLatin1(kCharacterSetFolder)))
        return;

    const QString config = system.filePath(QString::fromLatin1(kCharacterSetConfig));
    const QString configLink = folder.filePath(QString::fromLatin1(kCharacterSetConfig));
    if (QFile::symLinkTarget(configLink) != config) {
        QFile::remove(configLink);
        QFile::link(config, configLink);
    }

    const QString installed = system.filePath(QString::fromLatin1(kCharacterSetModule));
    const QString module = folder.filePath(QString::fromLatin1(kCharacterSetModule));
    const QFileInfo source(installed);
    if (sameFile(QFileInfo(module), source))
        return;
    // Made under a name of its own and renamed into place, so that another process
    // starting at the same moment never loads half a file.
    const QString fresh = module + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(fresh);
    const QByteArray from = QFile::encodeName(installed);
    const QByteArray to = QFile::encodeName(fresh);
    if (::link(from.constData(), to.constData()) != 0) {
        if (!QFile::copy(installed, fresh))
            return;
        QFile copy(fresh);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
    if (std::rename(to.constData(), QFile::encodeName(module).constData()) != 0)
        QFile::remove(fresh);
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
    placeCharacterSetModule(root);
    qputenv("FIREBIRD", QFile::encodeName(rootFolder));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(root.filePath(QStringLiteral("lock"))));
}

} // namespace db::fb::EmbeddedEnvironment
