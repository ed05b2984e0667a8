/*
 * Opens the connection, then records quadrivio-admin on this host as the author of later changes.
 */
#include "cli/AdminConnection.h"

#include "data/ChangeHistory.h"
#include "data/firebird/Connection.h"

#include <QSysInfo>

void openAsAdministrationTool(db::Connection& connection, const db::ConnectionParams& params)
{
    connection.open(params);
    history::identify(connection, QStringLiteral("quadrivio-admin"), QSysInfo::machineHostName());
}
