#include "data/schema/Schema.h"

#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/schema/SchemaVersion.h"
#include "data/schema/SqlScript.h"

#include <QFile>
#include <QFileInfo>

namespace db::Schema {

QStringList scriptPaths()
{
    // The version table comes after the grants, which give every user all of every
    // table: as in a database upgraded to it, workstations may only read it.
    return {QStringLiteral(":/schema/tables.sql"), QStringLiteral(":/schema/procedures.sql"),
            QStringLiteral(":/schema/grants.sql"), QStringLiteral(":/schema/version.sql"),
            QStringLiteral(":/schema/seed.sql")};
}

QStringList scriptStatements(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("O script %1 não foi encontrado.").arg(resourcePath));
    return splitSqlScript(QString::fromUtf8(file.readAll()));
}

void runScript(Connection& connection, const QString& resourcePath)
{
    for (const QString& statement : scriptStatements(resourcePath))
        connection.executeImmediate(statement);
}

void createDatabase(const ConnectionParams& params)
{
    if (params.isEmbedded() && QFileInfo::exists(params.database))
        throw DatabaseError(
            QStringLiteral("O banco de dados \"%1\" já existe; nada foi alterado.").arg(params.database));
    Connection connection;
    connection.create(params);
    for (const QString& path : scriptPaths())
        runScript(connection, path);
    upgrade(connection);
}

} // namespace db::Schema
