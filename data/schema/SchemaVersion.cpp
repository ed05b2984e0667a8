#include "data/schema/SchemaVersion.h"

#include "data/ChangeHistory.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"

namespace db::Schema {

namespace {

const QString kVersionTable = QStringLiteral("VERSAO_BANCO");

bool hasVersionTable(Connection& connection)
{
    Transaction transaction(connection);
    Statement statement(transaction, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :name"));
    statement.setValue(QStringLiteral("name"), kVersionTable);
    return statement.fetch();
}

void applyStep(Connection& connection, const UpgradeStep& step)
{
    Transaction transaction(connection);
    for (const QString& statement : scriptStatements(step.script))
        connection.executeImmediate(transaction, statement);
    if (step.generated)
        for (const QString& statement : step.generated(transaction))
            connection.executeImmediate(transaction, statement);
    Statement record(transaction, QStringLiteral("INSERT INTO VERSAO_BANCO (VERSAO, DESCRICAO, APLICADA_EM) "
                                                 "VALUES (:versao, :descricao, CURRENT_TIMESTAMP)"));
    record.setValue(QStringLiteral("versao"), qint64{step.version});
    record.setValue(QStringLiteral("descricao"), step.description);
    record.execute();
    transaction.commit();
}

} // namespace

const std::vector<UpgradeStep>& upgradeSteps()
{
    static const std::vector<UpgradeStep> steps{
        {2, QStringLiteral("índices nas colunas de código"), QStringLiteral(":/schema/upgrades/002-indexes.sql")},
        {3, QStringLiteral("sequência dos códigos do histórico de frequência"),
         QStringLiteral(":/schema/upgrades/003-attendance-history.sql")},
        {4, QStringLiteral("histórico das alterações"), QStringLiteral(":/schema/upgrades/004-change-history.sql"),
         history::triggerStatements},
        {5, QStringLiteral("índices das consultas feitas ao salvar"),
         QStringLiteral(":/schema/upgrades/005-lookup-indexes.sql")},
    };
    return steps;
}

int programVersion()
{
    return upgradeSteps().back().version;
}

int databaseVersion(Connection& connection)
{
    if (!hasVersionTable(connection))
        return 1;
    Transaction transaction(connection);
    Statement statement(transaction, QStringLiteral("SELECT MAX(VERSAO) FROM VERSAO_BANCO"));
    return statement.fetch() && !statement.isNull(0) ? static_cast<int>(statement.intValue(0)) : 1;
}

std::vector<UpgradeStep> upgrade(Connection& connection)
{
    if (!hasVersionTable(connection))
        runScript(connection, QStringLiteral(":/schema/version.sql"));
    const int from = databaseVersion(connection);
    if (from > programVersion())
        throw DatabaseError(QStringLiteral("o banco de dados está na versão %1, mais nova que a deste programa (%2); "
                                           "nada foi alterado.")
                                .arg(from)
                                .arg(programVersion()));
    std::vector<UpgradeStep> applied;
    for (const UpgradeStep& step : upgradeSteps()) {
        if (step.version <= from)
            continue;
        applyStep(connection, step);
        applied.push_back(step);
    }
    return applied;
}

} // namespace db::Schema
