/*
 * Generates one history trigger per audited table from the columns the catalogue lists now, and
 * reads that history back for one record. triggerStatements asks columnsOf for each table's
 * columns, and triggerText joins one itemLine per column for each action under the value cap from
 * valueCap. Each item in C is the column name, its before text and its after text, separated by
 * ASCII 31 and ended by ASCII 30. identify stores the user and workstation in the attachment's
 * USER_SESSION context, which the triggers read. recordHistory and openRecordHistory query
 * HISTORICO_DO_REGISTRO.
 */
#include "data/ChangeHistory.h"

#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SqlScript.h"

using namespace Qt::StringLiterals;

namespace history {

namespace {

// The longest text one history row holds: its column's width.
constexpr int kChangesWidth = 8191;
// Room kept for the separators and the action's own bookkeeping.
constexpr int kChangesBudget = kChangesWidth - 191;

enum class Kind { Text, FixedText, Number, Date, Time, Timestamp, Binary };

// width is how many characters the column's value takes as text, which valueCap needs to size the
// item lines.
struct Column {
    QString name;
    Kind kind = Kind::Text;
    int width = 0; // of its text
};

// Maps the catalogue's field type code to the way its value becomes text; any code not listed is
// treated as a number.
Kind kindOf(int type)
{
    switch (type) {
    case 14:
        return Kind::FixedText;
    case 37:
        return Kind::Text;
    case 12:
        return Kind::Date;
    case 13:
        return Kind::Time;
    case 35:
        return Kind::Timestamp;
    case 261:
        return Kind::Binary;
    default:
        return Kind::Number;
    }
}

// The widest text a value yields: a text column gives its declared length, and the others give the
// length of what valueText makes of them, for example 10 for dd/mm/yyyy and 40 for the VARCHAR(40)
// cast of a number.
int textWidth(Kind kind, int characters)
{
    switch (kind) {
    case Kind::Text:
    case Kind::FixedText:
        return characters;
    case Kind::Date:
        return 10;
    case Kind::Time:
        return 8;
    case Kind::Timestamp:
        return 19;
    case Kind::Binary:
        return 20;
    case Kind::Number:
        return 40;
    }
    return 40;
}

// Columns come in their declared order, with TRIM removing the catalogue's padding from their
// names, and a missing character length reads as 0. The table name is compared exactly, so a name
// given in another case finds no columns.
std::vector<Column> columnsOf(db::Transaction& transaction, const QString& table)
{
    db::Statement statement(transaction,
                            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH "
                                           "FROM RDB$RELATION_FIELDS RF "
                                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                           "WHERE RF.RDB$RELATION_NAME = :name ORDER BY RF.RDB$FIELD_POSITION"));
    statement.setValue(QStringLiteral("name"), table);
    std::vector<Column> columns;
    while (statement.fetch()) {
        Column column{statement.text(0), kindOf(static_cast<int>(statement.intValue(1))), 0};
        column.width = textWidth(column.kind, statement.isNull(2) ? 0 : static_cast<int>(statement.intValue(2)));
        columns.push_back(column);
    }
    return columns;
}

// The longest value text that keeps every column of a full insert or delete within the
// history row: wider texts are cut to it. Most tables need no cut at all.
int valueCap(const std::vector<Column>& columns)
{
    int widest = 0;
    for (const Column& column : columns)
        widest = std::max(widest, column.width);
    // The loop tries caps from the widest column down, counting per column its name, three
    // separators and two values. The first cap whose total is at most 8000 wins. For a column A of
    // 5000 characters and NOME of 100, the total first fits at cap 3894 (7792 + 207 = 7999). Below
    // 11 the loop stops and returns 10 unchecked.
    for (int cap = widest; cap > 10; --cap) {
        int total = 0;
        for (const Column& column : columns)
            total += static_cast<int>(column.name.size()) + 3 + 2 * std::min(column.width, cap);
        if (total <= kChangesBudget)
            return cap;
    }
    return 10;
}

// The column's value as text, "" for NULL; `row` is NEW or OLD.
QString valueText(const Column& column, const QString& row, int cap)
{
    const QString value = row + u'.' + column.name;
    QString text;
    switch (column.kind) {
    case Kind::Text:
        text = value;
        break;
    case Kind::FixedText:
        text = QStringLiteral("TRIM(TRAILING FROM %1)").arg(value);
        break;
    case Kind::Number:
        text = QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(value);
        break;
    case Kind::Date:
        // Firebird casts a date to text as yyyy-mm-dd; the three substrings reorder it as
        // dd/mm/yyyy.
        text = QStringLiteral("SUBSTRING(CAST(%1 AS VARCHAR(10)) FROM 9 FOR 2) || '/' || "
                              "SUBSTRING(CAST(%1 AS VARCHAR(10)) FROM 6 FOR 2) || '/' || "
                              "SUBSTRING(CAST(%1 AS VARCHAR(10)) FROM 1 FOR 4)")
                   .arg(value);
        break;
    case Kind::Time:
        text = QStringLiteral("SUBSTRING(CAST(%1 AS VARCHAR(13)) FROM 1 FOR 8)").arg(value);
        break;
    case Kind::Timestamp:
        text = QStringLiteral("SUBSTRING(CAST(%1 AS VARCHAR(24)) FROM 9 FOR 2) || '/' || "
                              "SUBSTRING(CAST(%1 AS VARCHAR(24)) FROM 6 FOR 2) || '/' || "
                              "SUBSTRING(CAST(%1 AS VARCHAR(24)) FROM 1 FOR 4) || ' ' || "
                              "SUBSTRING(CAST(%1 AS VARCHAR(24)) FROM 12 FOR 8)")
                   .arg(value);
        break;
    case Kind::Binary:
        return QString();
    }
    // Only a column wider than the cap is cut, so most values are read whole.
    if (column.width > cap)
        text = QStringLiteral("LEFT(%1, %2)").arg(text).arg(cap);
    // Concatenating NULL yields NULL, so without the COALESCE one NULL value would wipe out
    // everything C had gathered.
    return QStringLiteral("COALESCE(%1, '')").arg(text);
}

// A column whose content the history names but never shows: a password (or its hash),
// and binary content such as a photo.
QString hiddenContent(const QString& table, const Column& column)
{
    if (table == u"ACESSO" && column.name == u"SENHA")
        return QStringLiteral("senha alterada");
    if (column.kind == Kind::Binary)
        return QStringLiteral("conteúdo alterado");
    return QString();
}

// One statement adding the column's item to C when `condition` holds.
QString itemLine(const QString& table, const Column& column, const QString& condition, const QString& before,
                 const QString& after, int cap)
{
    const QString hidden = hiddenContent(table, column);
    // A hidden column's value is never read: before is always '' and after is its fixed phrase, in
    // every action. A missing side also writes '', as the OLD row does for an insert and the NEW
    // row does for a delete.
    const QString beforeText = hidden.isEmpty() && !before.isEmpty() ? valueText(column, before, cap) : u"''"_s;
    const QString afterText = !hidden.isEmpty()  ? u'\'' + hidden + u'\''
                              : !after.isEmpty() ? valueText(column, after, cap)
                                                 : u"''"_s;
    return QStringLiteral("        IF (%1) THEN C = C || '%2' || US || %3 || US || %4 || RS;\n")
        .arg(condition, column.name, beforeText, afterText);
}

QString triggerName(const QString& table)
{
    return QStringLiteral("HISTORICO_") + table;
}

// What the server itself knows of the connection, in the columns a history of version 6
// or later has: the database user and the address the server sees.
QString serverWitnessColumns(bool present)
{
    return present ? QStringLiteral(", USUARIO_BANCO, ENDERECO") : QString();
}

QString serverWitnessValues(bool present)
{
    return present ? QStringLiteral(",\n            CURRENT_USER, RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS')")
                   : QString();
}

bool historyHasServerWitness(db::Transaction& transaction)
{
    for (const Column& column : columnsOf(transaction, QStringLiteral("HISTORICO")))
        if (column.name == u"USUARIO_BANCO")
            return true;
    return false;
}

QString triggerText(const QString& table, const QString& key, const std::vector<Column>& columns, bool witness)
{
    // An insert lists the columns that are not NULL, an update lists those whose value changed (IS
    // DISTINCT FROM counts a change to or from NULL), and a delete lists those that were not NULL.
    const int cap = valueCap(columns);
    QString inserted;
    QString updated;
    QString deleted;
    for (const Column& column : columns) {
        const QString name = column.name;
        inserted += itemLine(table, column, QStringLiteral("NEW.%1 IS NOT NULL").arg(name), {}, u"NEW"_s, cap);
        updated += itemLine(table, column, QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1").arg(name), u"OLD"_s,
                            u"NEW"_s, cap);
        deleted += itemLine(table, column, QStringLiteral("OLD.%1 IS NOT NULL").arg(name), u"OLD"_s, {}, cap);
    }
    // The arg calls fill the markers in order: %1 and %2 the trigger and table, %3 the width, and
    // %4 to %9 the three blocks, the key column, and the witness columns and values. The key
    // appears twice because NEW is NULL on delete and OLD is NULL on insert. An update that
    // changes no column leaves C empty and exits without writing a row.
    return QStringLiteral(
               "CREATE OR ALTER TRIGGER %1 FOR %2\n"
               "ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000\n"
               "AS\n"
               "    DECLARE C VARCHAR(%3) = '';\n"
               "    DECLARE US CHAR(1);\n"
               "    DECLARE RS CHAR(1);\n"
               "BEGIN\n"
               "    US = ASCII_CHAR(31);\n"
               "    RS = ASCII_CHAR(30);\n"
               "    IF (INSERTING) THEN BEGIN\n%4    END ELSE IF (UPDATING) THEN BEGIN\n%5"
               "    END ELSE BEGIN\n%6    END\n"
               "    IF (UPDATING AND C = '') THEN EXIT;\n"
               "    INSERT INTO HISTORICO (ID, TABELA, CHAVE, ACAO, ALTERACOES, USUARIO, ESTACAO, MOMENTO%8)\n"
               "    VALUES (NEXT VALUE FOR GEN_HISTORICO_ID, '%2',\n"
               "            CAST(COALESCE(NEW.%7, OLD.%7) AS VARCHAR(50)),\n"
               "            CASE WHEN INSERTING THEN 'I' WHEN UPDATING THEN 'U' ELSE 'D' END, :C,\n"
               "            LEFT(COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'QUADRIVIO_USUARIO'), CURRENT_USER), 63),\n"
               "            LEFT(COALESCE(RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS'),\n"
               "                          RDB$GET_CONTEXT('USER_SESSION', 'QUADRIVIO_ESTACAO')), 100),\n"
               "            CURRENT_TIMESTAMP%9);\n"
               "END")
        .arg(triggerName(table), table)
        .arg(kChangesWidth)
        .arg(inserted, updated, deleted, key, serverWitnessColumns(witness), serverWitnessValues(witness));
}

} // namespace

// The nine tables, each paired with the column written to CHAVE; the list is built once, on the
// first call.
const std::vector<AuditedTable>& auditedTables()
{
    static const std::vector<AuditedTable> tables{
        {"ENCAMINHAMENTO", "CODIGO"}, {"VAGAS", "VAGA_CODIGO"}, {"CAD_ESCOLAR_ANUAL", "CODIGO"},
        {"ALUNOS_GERAL", "ID"},       {"ENTURMACAO", "ID"},     {"ENTURMACAO_DETALHES", "ID"},
        {"FUNCIONARIO", "ID"},        {"C_TRANSPORTE", "ID"},   {"ACESSO", "ID_SENHA"},
    };
    return tables;
}

// The comparison ignores case, so a name given in any case finds its key column.
QString keyColumnOf(const QString& table)
{
    for (const AuditedTable& audited : auditedTables())
        if (table.compare(QLatin1String(audited.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(audited.key);
    return QString();
}

QStringList triggerStatements(db::Transaction& transaction)
{
    QStringList statements;
    const bool witness = historyHasServerWitness(transaction);
    for (const AuditedTable& audited : auditedTables()) {
        const QString table = QLatin1String(audited.table);
        const QString trigger = triggerText(table, QLatin1String(audited.key), columnsOf(transaction, table), witness);
        // With a legacy code page the trigger text goes through db::literalsInCodePage first. Each
        // table adds three statements: its trigger, then the grants that let it insert into
        // HISTORICO and draw ids from GEN_HISTORICO_ID.
        const db::CodePage* codePage = transaction.connection().legacyCodePage();
        statements << (codePage ? db::literalsInCodePage(trigger, *codePage) : trigger)
                   << QStringLiteral("GRANT INSERT ON HISTORICO TO TRIGGER %1").arg(triggerName(table))
                   << QStringLiteral("GRANT USAGE ON SEQUENCE GEN_HISTORICO_ID TO TRIGGER %1").arg(triggerName(table));
    }
    return statements;
}

namespace {

void setSessionNames(db::Connection& connection, const QString& user, const QString& workstation)
{
    db::Transaction transaction(connection);
    db::Statement statement(transaction,
                            QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'QUADRIVIO_USUARIO', :usuario), "
                                           "RDB$SET_CONTEXT('USER_SESSION', 'QUADRIVIO_ESTACAO', :estacao) "
                                           "FROM RDB$DATABASE"));
    // An empty name is stored as NULL, so the trigger's COALESCE falls back: the user to
    // CURRENT_USER, the workstation to the server's address alone.
    statement.setValue(QStringLiteral("usuario"), user.isEmpty() ? db::Value() : db::Value(user));
    statement.setValue(QStringLiteral("estacao"), workstation.isEmpty() ? db::Value() : db::Value(workstation));
    // RDB$DATABASE holds one row, so a single fetch runs both RDB$SET_CONTEXT calls; the values
    // stay with the attachment after the commit.
    statement.fetch();
    transaction.commit();
}

} // namespace

void identify(db::Connection& connection, const QString& user, const QString& workstation)
{
    setSessionNames(connection, user, workstation);
    // The names belong to the attachment: one made again after a lost link needs them too.
    connection.setSessionSetup([user, workstation](db::Connection& again) {
        setSessionNames(again, user, workstation);
    });
}

QString describe(const FieldChange& change)
{
    const auto shown = [](const QString& value) { return value.isEmpty() ? u"(vazio)"_s : value; };
    return change.field + u": "_s + shown(change.before) + u" → "_s + shown(change.after);
}

namespace {

// A record's history as the history procedure lists it, a row per column each action
// touched, with what the server knew of the connection beside each: the procedure
// predates those columns, so they are looked up by the action's id (which keeps the
// procedure's order); a database that has not got them yet shows them empty.
QString recordHistoryQuery(db::Connection& connection)
{
    bool witness = false;
    {
        db::Transaction transaction(connection);
        witness = historyHasServerWitness(transaction);
    }
    // Both forms give the same eleven columns in the same order, so readers take USUARIO_BANCO and
    // ENDERECO at indexes 9 and 10 either way.
    const QString witnesses =
        witness ? u"(SELECT H.USUARIO_BANCO FROM HISTORICO H WHERE H.ID = P.ID) AS USUARIO_BANCO, "
                  "(SELECT H.ENDERECO FROM HISTORICO H WHERE H.ID = P.ID) AS ENDERECO"_s
                : u"CAST(NULL AS VARCHAR(63)) AS USUARIO_BANCO, CAST(NULL AS VARCHAR(255)) AS ENDERECO"_s;
    return u"SELECT P.ID, P.DATA, P.HORA, P.USUARIO, P.ESTACAO, P.ACAO, P.CAMPO, P.ANTES, P.DEPOIS, "_s + witnesses +
           u" FROM HISTORICO_DO_REGISTRO(:tabela, :chave) P"_s;
}

} // namespace

db::ClientDataSet* openRecordHistory(db::Connection& connection, const QString& table, const QString& key,
                                     QObject* parent)
{
    auto* rows = new db::ClientDataSet(u"cdshistorico"_s, parent);
    rows->setConnection(&connection);
    rows->setCommandText(recordHistoryQuery(connection));
    using db::Field;
    using db::FieldType;
    for (const Field& field :
         {Field::data(u"ID"_s, FieldType::Integer), Field::data(u"DATA"_s, FieldType::Date),
          Field::data(u"HORA"_s, FieldType::Time), Field::data(u"USUARIO"_s, FieldType::Text, 63),
          Field::data(u"ESTACAO"_s, FieldType::Text, 100), Field::data(u"ACAO"_s, FieldType::Text, 10),
          Field::data(u"CAMPO"_s, FieldType::Text, 31), Field::data(u"ANTES"_s, FieldType::Text, 8191),
          Field::data(u"DEPOIS"_s, FieldType::Text, 8191), Field::data(u"USUARIO_BANCO"_s, FieldType::Text, 63),
          Field::data(u"ENDERECO"_s, FieldType::Text, 255)})
        rows->addField(field);
    // The name is upper-cased to match the name each trigger writes, which is taken from
    // auditedTables.
    rows->setParam(u"tabela"_s, table.toUpper());
    rows->setParam(u"chave"_s, key);
    rows->open();
    return rows;
}

std::vector<Entry> recordHistory(db::Connection& connection, const QString& table, const QString& key)
{
    const QString query = recordHistoryQuery(connection);
    db::Transaction transaction(connection);
    db::Statement statement(transaction, query);
    statement.setValue(QStringLiteral("tabela"), table.toUpper());
    statement.setValue(QStringLiteral("chave"), key);
    std::vector<Entry> entries;
    while (statement.fetch()) {
        const qint64 id = statement.intValue(0);
        // The procedure returns one row per changed column, and consecutive rows with the same ID
        // become one Entry. A new Entry starts only when the ID differs from the last one.
        if (entries.empty() || entries.back().id != id)
            entries.push_back({id,
                               QDateTime(statement.date(1), statement.time(2)),
                               statement.text(3),
                               statement.text(4),
                               statement.text(9),
                               statement.text(10),
                               statement.text(5),
                               {}});
        entries.back().changes.push_back({statement.text(6), statement.text(7), statement.text(8)});
    }
    return entries;
}

} // namespace history
