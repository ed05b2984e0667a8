/*
 * Closes a month of an attendance sheet in one transaction. It locks every sheet header, checks
 * that the history has no rows for that month, and copies the sheet's body rows with school and
 * staff details into the history. It then deletes those rows and commits only if the delete
 * removed exactly the rows copied. closeMonth() turns a rows-in-use database error into a refusal
 * the clerk reads; other failures propagate. historyMark(), closedSince() and holdSheet() let a
 * save find out whether the month was closed elsewhere after the sheet was read.
 */
#include "data/AttendanceMonths.h"

#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QHash>

#include <vector>

namespace attendance {

namespace {

using db::Statement;
using db::Transaction;
using db::Value;

// The sheet's own columns that go into the history under the same name.
const QStringList& copiedColumns()
{
    // The order matters: sheetRows() selects these after ID_ESCOLA and ID_FUNCIONARIO and reads
    // column i at index i + 2.
    static const QStringList columns =
        QStringLiteral("SITUACAO FALTAS ATESTADO LIC_GESTACAO DIAS_FERIAS DIAS_TRABALHADO HORAS_AULA "
                       "ADICIONAL_ZONA_RURAL ADICIONAL_NOTURNO OBSERVACAO")
            .split(u' ');
    return columns;
}

// The history's columns a closed row fills, besides its id.
const QStringList& historyColumns()
{
    // Also gives the column list and the parameter names of the history insert, in this order.
    static const QStringList columns =
        QStringLiteral("MES LOCA_TRABALHO MATRICULA FUNCIONARIO CARGO DATA_ADM").split(u' ') + copiedColumns();
    return columns;
}

// One sheet row as the history will hold it.
struct ClosedRow {
    QHash<QString, Value> values;
    QString staff; // who the row is about, for a refusal
};

// The widths, in characters, of the history's text columns, as this database has them.
QHash<QString, int> historyWidths(Transaction& transaction)
{
    // Field names in the system tables are padded, hence TRIM. Columns without a character length,
    // such as numbers and dates, are left out, so tooLong() never checks them.
    Statement select(transaction,
                     QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                    "WHERE R.RDB$RELATION_NAME = 'RH_FREQ' AND F.RDB$CHARACTER_LENGTH IS NOT NULL"));
    QHash<QString, int> widths;
    while (select.fetch())
        widths.insert(select.text(0), static_cast<int>(select.intValue(1)));
    return widths;
}

QString staffName(const Value& name, const Value& id)
{
    // A blank name falls back to the staff id, and then to a generic phrase when the id is not a
    // number either.
    if (const auto* text = std::get_if<QString>(&name); text && !text->trimmed().isEmpty())
        return text->trimmed();
    if (const auto* number = std::get_if<qint64>(&id))
        return QStringLiteral("funcionário nº %1").arg(*number);
    return QStringLiteral("uma linha sem funcionário");
}

// The sheet's rows with the names they are shown with. The rows stay locked until the
// transaction ends, so no other workstation changes one after it was copied.
std::vector<ClosedRow> sheetRows(Transaction& transaction, qint64 sheetId, const QString& month)
{
    Statement rows(transaction, QStringLiteral("SELECT ID_ESCOLA, ID_FUNCIONARIO, %1 FROM RH_FREQ_CORPO "
                                               "WHERE ID = :id FOR UPDATE WITH LOCK")
                                    .arg(copiedColumns().join(u',')));
    rows.setValue(QStringLiteral("id"), sheetId);
    // Both lookups are prepared once and run again for each row with that row's id. A school or
    // staff member that is not found leaves those columns out of the map, so they later read as a
    // default Value.
    Statement school(transaction, QStringLiteral("SELECT FIRST 1 ESCOLA FROM ESCOLA WHERE ID_ESCOLA = :id"));
    Statement staff(transaction, QStringLiteral("SELECT FIRST 1 NOME, MATRICULA, FUNCAO, DATA_ADMISSAO "
                                                "FROM FUNCIONARIO WHERE ID = :id"));
    std::vector<ClosedRow> closed;
    while (rows.fetch()) {
        ClosedRow row;
        // "MES" holds the closing month with its year, e.g. "05/1999", not the sheet's own month
        // text.
        row.values.insert(QStringLiteral("MES"), month);
        for (int i = 0; i < copiedColumns().size(); ++i)
            row.values.insert(copiedColumns()[i], rows.value(i + 2));
        school.setValue(QStringLiteral("id"), rows.value(0));
        school.execute();
        if (school.fetch())
            row.values.insert(QStringLiteral("LOCA_TRABALHO"), school.value(0));
        staff.setValue(QStringLiteral("id"), rows.value(1));
        staff.execute();
        if (staff.fetch()) {
            row.values.insert(QStringLiteral("FUNCIONARIO"), staff.value(0));
            row.values.insert(QStringLiteral("MATRICULA"), staff.value(1));
            row.values.insert(QStringLiteral("CARGO"), staff.value(2));
            row.values.insert(QStringLiteral("DATA_ADM"), staff.value(3));
        }
        // The name is taken from the staff columns just filled, so a found name wins over the id.
        row.staff = staffName(row.values.value(QStringLiteral("FUNCIONARIO")), rows.value(1));
        closed.push_back(std::move(row));
    }
    return closed;
}

// Why a row cannot go into the history as it is, or empty when it can.
QString tooLong(const ClosedRow& row, const QHash<QString, int>& widths)
{
    for (const QString& column : historyColumns()) {
        const Value value = row.values.value(column);
        const auto* text = std::get_if<QString>(&value);
        // toUcs4() counts code points, so a character outside the Basic Multilingual Plane counts
        // once, as the width in characters does; a value that is not text counts as 0.
        const qsizetype length = text ? text->toUcs4().size() : 0;
        // Example: CARGO with 45 characters against a width of 40 is refused with "tem 45
        // caracteres e lá cabem 40". Only the first column found too long is named.
        if (widths.contains(column) && length > widths.value(column))
            return QStringLiteral("A linha de %1 não cabe no histórico: %2 tem %3 caracteres e lá cabem %4. "
                                  "Corrija a linha; nada foi alterado.")
                .arg(row.staff, column)
                .arg(length)
                .arg(widths.value(column));
    }
    return {};
}

void insertIntoHistory(Transaction& transaction, const std::vector<ClosedRow>& rows)
{
    const QStringList& columns = historyColumns();
    // The template yields "(ID, MES,LOCA_TRABALHO,...) VALUES (NEXT VALUE FOR GEN_RH_FREQ_ID,
    // :MES, :LOCA_TRABALHO, ...)"; the first parameter's ":" comes from the template and the rest
    // come from the join.
    Statement insert(transaction, QStringLiteral("INSERT INTO RH_FREQ (ID, %1) VALUES (NEXT VALUE FOR GEN_RH_FREQ_ID, "
                                                 ":%2)")
                                      .arg(columns.join(u','), columns.join(QStringLiteral(", :"))));
    for (const ClosedRow& row : rows) {
        // Every column is bound for each row, so a value missing from a row does not carry over
        // from the row before.
        for (const QString& column : columns)
            insert.setValue(column, row.values.value(column));
        insert.execute();
    }
}

// How often a statement that found a sheet held by a transaction that has since ended
// reads it again.
constexpr int kHoldAttempts = 5;

// Locks the rows `sql` selects, reading them again while another transaction that held
// them ends meanwhile (which the engine reports as an update conflict).
void lockRows(Transaction& transaction, const QString& sql, qint64 sheetId, QString* month = nullptr)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // Each attempt prepares and runs the statement again, so the engine reads the rows
            // afresh.
            Statement lock(transaction, sql);
            // Only a statement with an id parameter gets the sheet id; one without it locks every
            // row it selects.
            if (lock.parameterNames().contains(QStringLiteral("ID")))
                lock.setValue(QStringLiteral("id"), sheetId);
            while (lock.fetch())
                if (month)
                    *month = lock.text(0).trimmed();
            return;
        } catch (const db::DatabaseError& error) {
            // A lock time-out means the holder is still at it: waiting again would only
            // make the clerk wait longer.
            if (!error.updateConflict() || attempt == kHoldAttempts)
                throw;
        }
    }
}

CloseResult closeHeldMonth(db::Connection& connection, qint64 sheetId, int year);

} // namespace

CloseResult closeMonth(db::Connection& connection, qint64 sheetId, int year)
{
    // Checked before any database work, so a bad year touches nothing.
    if (year < 1000 || year > 9999)
        return {.refusal = QStringLiteral("O ano %1 não tem quatro algarismos; nada foi alterado.").arg(year)};
    try {
        return closeHeldMonth(connection, sheetId, year);
    } catch (const db::DatabaseError& error) {
        // Any other database error reaches the caller unchanged.
        if (!error.rowInUse())
            throw;
        return {.refusal = QStringLiteral("A folha está sendo salva ou fechada em outra estação; nada foi alterado. "
                                          "Tente de novo em instantes.")};
    }
}

namespace {

CloseResult closeHeldMonth(db::Connection& connection, qint64 sheetId, int year)
{
    Transaction transaction(connection);
    Statement sheet(transaction, QStringLiteral("SELECT MES FROM RH_FREQ_CABECA WHERE ID = :id"));
    sheet.setValue(QStringLiteral("id"), sheetId);
    if (!sheet.fetch())
        return {.refusal = QStringLiteral("A folha de frequência %1 não existe; nada foi alterado.").arg(sheetId)};
    // Example: the sheet's month text "05 " and year 1999 give "05/1999".
    const QString month = QStringLiteral("%1/%2").arg(sheet.text(0).trimmed()).arg(year);
    // Locking every header, not only this sheet's, makes closes of any sheets on two workstations
    // conflict, and makes a close conflict with holdSheet() locking a header for a save.
    lockRows(transaction, QStringLiteral("SELECT ID FROM RH_FREQ_CABECA WITH LOCK"), sheetId);

    Statement closed(transaction, QStringLiteral("SELECT COUNT(*) FROM RH_FREQ WHERE MES = :mes"));
    closed.setValue(QStringLiteral("mes"), month);
    closed.fetch();
    // The count covers the whole month, whichever sheet put the rows there.
    if (closed.intValue(0) > 0)
        return {
            .refusal = QStringLiteral("%1 já foi fechado: o histórico já tem esse mês; nada foi alterado.").arg(month)};

    const std::vector<ClosedRow> rows = sheetRows(transaction, sheetId, month);
    const QHash<QString, int> widths = historyWidths(transaction);
    // Every row is checked before any is inserted, so a refusal leaves the history untouched; any
    // return before commit() below never commits.
    for (const ClosedRow& row : rows)
        if (QString reason = tooLong(row, widths); !reason.isEmpty())
            return {.refusal = reason};
    insertIntoHistory(transaction, rows);

    Statement empty(transaction, QStringLiteral("DELETE FROM RH_FREQ_CORPO WHERE ID = :id"));
    empty.setValue(QStringLiteral("id"), sheetId);
    empty.execute();
    // A row another workstation added meanwhile would go without having been copied.
    if (empty.affectedRows() != rows.size())
        return {.refusal = QStringLiteral("A folha de %1 mudou enquanto era fechada; nada foi alterado. "
                                          "Tente de novo.")
                               .arg(month)};
    // Reached only when every check has passed; the number of rows moved is the result.
    transaction.commit();
    return {.rows = static_cast<int>(rows.size())};
}

} // namespace

int sheetRowCount(db::Connection& connection, qint64 sheetId)
{
    Transaction transaction(connection);
    Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM RH_FREQ_CORPO WHERE ID = :id"));
    count.setValue(QStringLiteral("id"), sheetId);
    count.fetch();
    return static_cast<int>(count.intValue(0));
}

qint64 historyMark(db::Connection& connection)
{
    Transaction transaction(connection);
    Statement highest(transaction, QStringLiteral("SELECT MAX(ID) FROM RH_FREQ"));
    // An empty history gives NULL for MAX(ID), which is read as mark 0.
    return highest.fetch() && !highest.isNull(0) ? highest.intValue(0) : 0;
}

bool closedSince(db::Transaction& transaction, const QString& month, qint64 mark)
{
    // Only history rows whose id is above the mark are looked at.
    Statement closed(transaction, QStringLiteral("SELECT FIRST 1 1 FROM RH_FREQ WHERE ID > :mark AND MES STARTING "
                                                 "WITH :month"));
    closed.setValue(QStringLiteral("mark"), mark);
    // The trailing "/" makes month "1" match "1/1999" but not "10/1999", whatever the year.
    closed.setValue(QStringLiteral("month"), month.trimmed() + u'/');
    return closed.fetch();
}

QString holdSheet(db::Transaction& transaction, qint64 sheetId, qint64 mark)
{
    QString month;
    // The header lock lasts until the caller's transaction ends, so a close on another
    // workstation, which locks every header, conflicts with this save meanwhile.
    lockRows(transaction, QStringLiteral("SELECT MES FROM RH_FREQ_CABECA WHERE ID = :id WITH LOCK"), sheetId, &month);
    // A sheet that no longer exists gives an empty month. That, like a month not closed since the
    // mark, gives an empty result, which means the save may go on.
    if (month.isEmpty() || !closedSince(transaction, month, mark))
        return {};
    return QStringLiteral("O mês foi fechado em outra estação: as linhas de %1 foram para o histórico depois que esta "
                          "folha foi lida. Nada foi salvo; a folha foi lida de novo.")
        .arg(month);
}

QList<qint64> sheetsOf(db::Connection& connection, const QString& month)
{
    Transaction transaction(connection);
    // MES must match exactly; nothing is trimmed here, and the ids come back in ascending order.
    Statement select(transaction, QStringLiteral("SELECT ID FROM RH_FREQ_CABECA WHERE MES = :mes ORDER BY ID"));
    select.setValue(QStringLiteral("mes"), month);
    QList<qint64> ids;
    while (select.fetch())
        ids << select.intValue(0);
    return ids;
}

} // namespace attendance
