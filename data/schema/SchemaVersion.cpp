/*
 * Reads and advances the schema version that a database records in VERSAO_BANCO. upgrade() creates
 * that table when it is missing, reads the highest version recorded, and runs each later step of
 * upgradeSteps() through applyStep(). applyStep() runs the step's script, then its generated
 * statements, then inserts the version row, all in one transaction. Text column widths are
 * compared as well: declaredTextWidths() parses tables.sql, findNarrowColumns() checks the system
 * tables against it, and the result feeds both the narrowColumns() report and step 7's widening
 * statements.
 */
#include "data/schema/SchemaVersion.h"

#include "data/ChangeHistory.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/SqlScript.h"

#include <QHash>
#include <QRegularExpression>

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
    // In a database that keeps text in a code page, the script's non-ASCII literals are rewritten
    // into that code page's bytes before they run.
    const CodePage* codePage = connection.legacyCodePage();
    for (const QString& statement : scriptStatements(step.script))
        connection.executeImmediate(transaction, codePage ? literalsInCodePage(statement, *codePage) : statement);
    // Generated statements run in the same transaction after the script, so they see the tables
    // the script has just changed.
    if (step.generated)
        for (const QString& statement : step.generated(transaction))
            connection.executeImmediate(transaction, statement);
    Statement record(transaction, QStringLiteral("INSERT INTO VERSAO_BANCO (VERSAO, DESCRICAO, APLICADA_EM) "
                                                 "VALUES (:versao, :descricao, CURRENT_TIMESTAMP)"));
    record.setValue(QStringLiteral("versao"), qint64{step.version});
    record.setValue(QStringLiteral("descricao"), step.description);
    record.execute();
    // The version row commits together with the step's changes. A failure anywhere before this
    // point rolls back both, and the step is tried again on the next upgrade.
    transaction.commit();
}

struct NarrowColumn {
    QString table;
    QString column;
    bool fixed; // CHAR rather than VARCHAR
    int width;
    int wanted;
    QString characterSet;
};

std::vector<NarrowColumn> findNarrowColumns(Transaction& transaction)
{
    const QHash<QString, int> declared = declaredTextWidths();
    Statement select(
        transaction,
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                       "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), "
                       "TRIM(COALESCE(CS.RDB$CHARACTER_SET_NAME, 'NONE')) "
                       "FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                       "WHERE F.RDB$FIELD_TYPE IN (14, 37) AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                       "ORDER BY 1, RF.RDB$FIELD_POSITION"));
    std::vector<NarrowColumn> narrow;
    while (select.fetch()) {
        const QString table = select.text(0);
        const QString column = select.text(1);
        // Columns the script does not declare get 0 here, so they are never reported as narrow.
        const int wanted = declared.value(table + u'.' + column, 0);
        // The COALESCE in the select takes the declared character count and falls back to the byte
        // length when the engine has none.
        const int width = static_cast<int>(select.intValue(3));
        if (width < wanted)
            narrow.push_back({table, column, select.intValue(2) == 14, width, wanted, select.text(4)});
    }
    return narrow;
}

QString quoted(const QString& identifier)
{
    QString text = identifier;
    // Doubles any embedded quotes, so ab"c becomes "ab""c". The quoted form keeps the name exactly
    // as the system tables store it.
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QHash<QString, int> declaredTextWidths()
{
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+(?:VAR)?CHAR\\s*\\((\\d+)\\)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::MultilineOption);
    QHash<QString, int> widths;
    for (const QString& statement : scriptStatements(QStringLiteral(":/schema/tables.sql"))) {
        const QRegularExpressionMatch name = table.match(statement);
        if (!name.hasMatch())
            continue;
        // Column matching starts after the first parenthesis, so a first column on the CREATE
        // TABLE line still starts a line for the multiline anchor.
        const QString body = statement.mid(statement.indexOf(u'(') + 1);
        for (auto it = column.globalMatch(body); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Names are upper-cased to match the system tables. For example, CREATE TABLE pessoa
            // (nome VARCHAR(60) gives PESSOA.NOME -> 60.
            widths.insert(name.captured(1).toUpper() + u'.' + match.captured(1).toUpper(), match.captured(2).toInt());
        }
    }
    return widths;
}

QStringList narrowColumns(Transaction& transaction)
{
    QStringList found;
    for (const NarrowColumn& c : findNarrowColumns(transaction))
        found << QStringLiteral("%1.%2 %3(%4) -> %5")
                     .arg(c.table, c.column, c.fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                     .arg(c.width)
                     .arg(c.wanted);
    return found;
}

QStringList wideningStatements(Transaction& transaction)
{
    QStringList statements;
    for (const NarrowColumn& c : findNarrowColumns(transaction))
        statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3(%4) CHARACTER SET %5")
                          .arg(quoted(c.table), quoted(c.column),
                               c.fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                          .arg(c.wanted)
                          .arg(c.characterSet);
    return statements;
}

const std::vector<UpgradeStep>& upgradeSteps()
{
    // Versions must rise in this order: upgrade() and pendingSteps() walk the list as given, and
    // programVersion() takes the last entry. Steps 4 and 6 both regenerate the history triggers
    // from the tables' current columns.
    static const std::vector<UpgradeStep> steps{
        {2, QStringLiteral("índices nas colunas de código"), QStringLiteral(":/schema/upgrades/002-indexes.sql")},
        {3, QStringLiteral("sequência dos códigos do histórico de frequência"),
         QStringLiteral(":/schema/upgrades/003-attendance-history.sql")},
        {4, QStringLiteral("histórico das alterações"), QStringLiteral(":/schema/upgrades/004-change-history.sql"),
         history::triggerStatements},
        {5, QStringLiteral("índices das consultas feitas ao salvar"),
         QStringLiteral(":/schema/upgrades/005-lookup-indexes.sql")},
        {6, QStringLiteral("usuário do banco e endereço no histórico"),
         QStringLiteral(":/schema/upgrades/006-history-login.sql"), history::triggerStatements},
        {7, QStringLiteral("colunas alargadas para o que o programa grava (a senha cifrada em ACESSO.SENHA)"),
         QStringLiteral(":/schema/upgrades/007-widen-columns.sql"), wideningStatements},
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
    // An empty table gives a NULL MAX, which counts as version 1, the same as a database without
    // the table.
    return statement.fetch() && !statement.isNull(0) ? static_cast<int>(statement.intValue(0)) : 1;
}

std::vector<UpgradeStep> pendingSteps(Connection& connection)
{
    const int from = databaseVersion(connection);
    std::vector<UpgradeStep> pending;
    for (const UpgradeStep& step : upgradeSteps())
        if (step.version > from)
            pending.push_back(step);
    return pending;
}

std::vector<UpgradeStep> upgrade(Connection& connection)
{
    // Databases made before versions were recorded get the table first; databaseVersion() then
    // finds no row and returns 1.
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
        // Each step commits on its own. When one fails, the earlier ones stay applied and the
        // exception leaves the rest for a later run.
        if (step.version <= from)
            continue;
        applyStep(connection, step);
        applied.push_back(step);
    }
    return applied;
}

} // namespace db::Schema
