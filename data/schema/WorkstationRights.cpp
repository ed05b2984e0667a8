/*
 * Grants and revokes the database rights of the workstations' users. It reads object names from
 * the Firebird system tables and executes the GRANT and REVOKE statements built from them. Each
 * public operation opens its own Transaction, collects every statement before executing any, runs
 * them in order through the connection and commits once. On read-only tables, the grantee's held
 * write rights are revoked before SELECT is granted. The history triggers receive the insert and
 * sequence rights that the workstations' users are denied.
 */
#include "data/schema/WorkstationRights.h"

#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db::Schema {

namespace {

const QString kHistorySequence = QStringLiteral("GEN_HISTORICO_ID");
const QString kHistoryTable = QStringLiteral("HISTORICO");
// The triggers that write the change history are named after it.
const QString kHistoryTriggerPrefix = QStringLiteral("HISTORICO_");

// The names of a query's first column.
QStringList names(Transaction& transaction, const QString& sql, const QString& parameter = {})
{
    // A null parameter, the default, leaves :name unbound; an empty but non-null string is still
    // bound.
    Statement statement(transaction, sql);
    if (!parameter.isNull())
        statement.setValue(QStringLiteral("name"), parameter);
    QStringList result;
    // System table names are fixed-length and come back padded with spaces, hence the trim.
    while (statement.fetch())
        result << statement.text(0).trimmed();
    return result;
}

QString quoted(const QString& name)
{
    // Doubles each embedded quote, so A"B becomes "A""B"; quoting also keeps the exact case stored
    // in the system tables.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// PUBLIC is a keyword; a user is named as such, so that no role or routine of the same
// name is meant.
QString granteeClause(const QString& grantee)
{
    // Case is ignored, so "public" also yields the keyword PUBLIC; any other name becomes, for
    // example, USER "CLERK".
    if (grantee.compare(QLatin1String("PUBLIC"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PUBLIC");
    return QStringLiteral("USER ") + quoted(grantee);
}

QStringList userTables(Transaction& transaction)
{
    // COALESCE counts a null system flag as a user object; ORDER BY 1 keeps the statement order
    // the same from run to run.
    return names(transaction, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
}

QStringList userSequences(Transaction& transaction)
{
    return names(transaction, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
}

QStringList userProcedures(Transaction& transaction)
{
    return names(transaction, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
}

QStringList historyTriggers(Transaction& transaction)
{
    return names(transaction,
                 QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$TRIGGER_NAME STARTING WITH :name ORDER BY 1"),
                 kHistoryTriggerPrefix);
}

// The statements taking from `grantee` what it holds beyond reading on a read-only table.
QStringList revokeWrites(Transaction& transaction, const QString& grantee, const QString& table)
{
    // DISTINCT folds a privilege held more than once into one row; only the four write-like codes
    // are read, so SELECT is never revoked here.
    Statement held(transaction, QStringLiteral("SELECT DISTINCT RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES "
                                               "WHERE RDB$USER = :grantee AND RDB$USER_TYPE = 8 "
                                               "AND RDB$RELATION_NAME = :name AND RDB$OBJECT_TYPE = 0 "
                                               "AND RDB$PRIVILEGE IN ('I', 'U', 'D', 'R')"));
    held.setValue(QStringLiteral("grantee"), grantee);
    held.setValue(QStringLiteral("name"), table);
    QStringList kinds;
    while (held.fetch()) {
        const QString code = held.text(0).trimmed();
        // The IN filter leaves R as the only other code, so the last branch is REFERENCES.
        kinds << (code == u"I"   ? QStringLiteral("INSERT")
                  : code == u"U" ? QStringLiteral("UPDATE")
                  : code == u"D" ? QStringLiteral("DELETE")
                                 : QStringLiteral("REFERENCES"));
    }
    if (kinds.isEmpty())
        return {};
    return {QStringLiteral("REVOKE %1 ON %2 FROM %3")
                .arg(kinds.join(QStringLiteral(", ")), quoted(table), granteeClause(grantee))};
}

void run(Connection& connection, Transaction& transaction, const QStringList& statements)
{
    // All statements share the caller's transaction, so nothing takes effect until the caller
    // commits.
    for (const QString& statement : statements)
        connection.executeImmediate(transaction, statement);
}

} // namespace

const QStringList& readOnlyTables()
{
    // Built on the first call and shared by reference afterwards.
    static const QStringList tables{kHistoryTable, QStringLiteral("VERSAO_BANCO")};
    return tables;
}

QStringList workstationGrantees(Connection& connection)
{
    Transaction transaction(connection);
    // A grantee counts when it holds SELECT on ACESSO without grant option; SYSDBA is excluded by
    // name and DISTINCT folds duplicate grants.
    return names(transaction,
                 QStringLiteral("SELECT DISTINCT RDB$USER FROM RDB$USER_PRIVILEGES "
                                "WHERE RDB$RELATION_NAME = :name AND RDB$OBJECT_TYPE = 0 AND RDB$USER_TYPE = 8 "
                                "AND RDB$PRIVILEGE = 'S' AND COALESCE(RDB$GRANT_OPTION, 0) = 0 "
                                "AND RDB$USER <> 'SYSDBA' ORDER BY 1"),
                 QStringLiteral("ACESSO"));
}

void grantWorkstationRights(Connection& connection, const QString& grantee)
{
    Transaction transaction(connection);
    const QString to = granteeClause(grantee);
    QStringList statements;
    // All system-table reads finish before run executes the first statement, so the grants cannot
    // change what these queries see.
    for (const QString& table : userTables(transaction)) {
        if (readOnlyTables().contains(table)) {
            // The revoke comes first, so the grantee ends with SELECT only on these tables.
            statements << revokeWrites(transaction, grantee, table);
            statements << QStringLiteral("GRANT SELECT ON %1 TO %2").arg(quoted(table), to);
        } else {
            statements << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(quoted(table), to);
        }
    }
    for (const QString& sequence : userSequences(transaction))
        if (sequence != kHistorySequence)
            statements << QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2").arg(quoted(sequence), to);
    for (const QString& procedure : userProcedures(transaction))
        statements << QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(quoted(procedure), to);
    // Each trigger whose name starts with the prefix gets INSERT on the history table and USAGE on
    // its sequence, rights the users themselves lack.
    for (const QString& trigger : historyTriggers(transaction))
        statements << QStringLiteral("GRANT INSERT ON %1 TO TRIGGER %2").arg(quoted(kHistoryTable), quoted(trigger))
                   << QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO TRIGGER %2")
                          .arg(quoted(kHistorySequence), quoted(trigger));
    run(connection, transaction, statements);
    transaction.commit();
}

void grantWorkstationRights(Connection& connection)
{
    // Each grantee gets its own transaction and commit.
    for (const QString& grantee : workstationGrantees(connection))
        grantWorkstationRights(connection, grantee);
}

void revokePublicRights(Connection& connection)
{
    // Unlike the grant, no table or sequence is spared, the history ones included, and triggers
    // are not touched.
    Transaction transaction(connection);
    QStringList statements;
    for (const QString& table : userTables(transaction))
        statements << QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(quoted(table));
    for (const QString& sequence : userSequences(transaction))
        statements << QStringLiteral("REVOKE USAGE ON SEQUENCE %1 FROM PUBLIC").arg(quoted(sequence));
    for (const QString& procedure : userProcedures(transaction))
        statements << QStringLiteral("REVOKE EXECUTE ON PROCEDURE %1 FROM PUBLIC").arg(quoted(procedure));
    run(connection, transaction, statements);
    transaction.commit();
}

} // namespace db::Schema
