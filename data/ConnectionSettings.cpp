#include "data/ConnectionSettings.h"

#include "common/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>

namespace db {

QString configFileBesideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
}

ConnectionParams readConnectionSettings(const QString& iniPath)
{
    const ProfileFile ini(iniPath);
    const QString section = QStringLiteral("CONFIG");
    ConnectionParams params;
    params.hostName = ini.readString(section, QStringLiteral("HOSTNAME"));
    params.database = ini.readString(section, QStringLiteral("DATABASE"));
    params.userName = ini.readString(section, QStringLiteral("USER_NAME"));
    params.password = ini.readString(section, QStringLiteral("PASSWORD"));
    params.codePage = ini.readString(section, QStringLiteral("CODEPAGE"));
    return params;
}

} // namespace db
