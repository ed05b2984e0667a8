#include "data/ConnectionSettings.h"

#include "common/ProfileFile.h"
#include "data/firebird/DatabaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

QString configFileBesideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
}

ConnectionParams readConnectionSettings(const QString& iniPath)
{
    // A config.ini that is there but cannot be read must not read as empty: the engine
    // would then report a database without a name instead of the real cause.
    const QFileInfo file(iniPath);
    if (file.exists()) {
        QFile readable(iniPath);
        if (!file.isReadable() || !readable.open(QIODevice::ReadOnly))
            throw DatabaseError(
                QStringLiteral("Não foi possível ler as configurações em \"%1\". Esse arquivo guarda a senha do "
                               "banco de dados e só as contas do grupo \"quadrivio\" podem lê-lo: peça ao "
                               "administrador que inclua esta conta nesse grupo.")
                    .arg(file.absoluteFilePath()));
    }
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
