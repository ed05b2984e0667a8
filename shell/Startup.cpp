#include "Startup.h"

#include "Connection.h"
#include "ConnectionSettings.h"
#include "DatabaseError.h"

QString connectAtStartup(db::Connection& connection)
{
    const QString iniPath = db::configFileBesideExecutable();
    try {
        connection.open(db::readConnectionSettings(iniPath));
    } catch (const db::DatabaseError& error) {
        return QStringLiteral("%1\n\nConfiguração lida de \"%2\".").arg(error.message(), iniPath);
    }
    return {};
}
