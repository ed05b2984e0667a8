#include "Schema.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "SqlScript.h"

#include <QFile>
#include <QFileInfo>

namespace db::Schema {

QStringList scriptPaths()
{
    return {QStringLiteral(":/schema/tables.sql"), QStringLiteral(":/schema/procedures.sql"),
            QStringLiteral(":/schema/grants.sql"), QStringLiteral(":/schema/seed.sql")};
}

void runScript(Connection& connection, const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("O script %1 não foi encontrado.").arg(resourcePath));
    const QStringList statements = splitSqlScript(QString::fromUtf8(file.readAll()));
    for (const QString& statement : statements)
        connection.executeImmediate(statement);
}

void createDatabase(const ConnectionParams& params)
{
    if (params.isEmbedded() && QFileInfo::exists(params.database))
        throw DatabaseError(QStringLiteral("O banco de dados \"%1\" já existe; nada foi alterado.").arg(params.database));
    Connection connection;
    connection.create(params);
    for (const QString& path : scriptPaths())
        runScript(connection, path);
}

} // namespace db::Schema
