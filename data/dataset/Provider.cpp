/*
 * Writes a client dataset's change log, and the logs of its details, through one transaction.
 * Provider::apply first runs every dataset's own write check. It then turns each logged change
 * into SQL with ChangeWriter and runs it through StatementCache, so that identical texts are
 * prepared once. run and failureOf turn each outcome into a StatementFailure, and the tally
 * against maxErrors, or a lost link, decides between rollback and commit. After a commit only the
 * failed changes go back into each dataset's log, in their former order.
 */
#include "data/dataset/Provider.h"

#include "data/dataset/ClientDataSet.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <map>
#include <memory>
#include <optional>

namespace db {

namespace {

using FailureKind = ApplyResult::FailureKind;

// The statements of one write-back, prepared once each and bound row after row.
class StatementCache {
public:
    explicit StatementCache(Transaction& transaction)
        : m_transaction(transaction)
    {
    }

    // Prepares a text the first time it is asked for and hands back that same statement
    // afterwards. A table's INSERT, and any UPDATE that changes the same columns, are thus
    // prepared once per write-back however many rows use them.
    Statement& get(const QString& sql)
    {
        auto& statement = m_statements[sql];
        if (!statement)
            statement = std::make_unique<Statement>(m_transaction, sql);
        return *statement;
    }

private:
    Transaction& m_transaction;
    // Keyed by the full SQL text; every statement belongs to the one transaction given to the
    // constructor.
    std::map<QString, std::unique_ptr<Statement>> m_statements;
};

// Values are bound by position, so they must follow the order of the markers in text.
struct Sql {
    QString text;
    std::vector<Value> values;
    QStringList labels; // the column of each value, for messages
};

class ChangeWriter {
public:
    ChangeWriter(const ClientDataSet& dataSet, const RowFormat& format)
        : m_dataSet(dataSet)
        , m_format(format)
    {
        QStringList columns, markers;
        for (int i = 0; i < m_format.columnCount(); ++i) {
            columns << name(i);
            markers << QStringLiteral(":p%1").arg(i);
        }
        // Every inserted row binds all columns, :p0 onward in field order, so this text is the
        // same for each row and is built once.
        m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table(), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    }

    // The quoted form goes into SQL; column() gives the bare name used as a label in messages.
    QString name(int field) const
    {
        const QString& column = m_dataSet.fields()[static_cast<size_t>(field)].name;
        return m_dataSet.quotesIdentifiers() ? u'"' + column + u'"' : column;
    }

    const QString& column(int field) const { return m_dataSet.fields()[static_cast<size_t>(field)].name; }

    QString table() const
    {
        return m_dataSet.quotesIdentifiers() ? u'"' + m_dataSet.tableName() + u'"' : m_dataSet.tableName();
    }

    Sql insert(const uint8_t* row) const
    {
        Sql sql{m_insertSql, {}, {}};
        sql.values.reserve(static_cast<size_t>(m_format.columnCount()));
        for (int i = 0; i < m_format.columnCount(); ++i) {
            sql.values.push_back(exact(row, i));
            sql.labels << column(i);
        }
        return sql;
    }

    // Empty text when no column changed.
    Sql update(const uint8_t* original, const uint8_t* row) const
    {
        Sql sql;
        QStringList sets;
        for (int i = 0; i < m_format.columnCount(); ++i) {
            Value now = exact(row, i);
            // Only columns whose engine-exact value differs are set.
            if (now == exact(original, i))
                continue;
            // The marker carries the field index, so changing fields 1 and 4 gives "col1 = :n1,
            // col4 = :n4", and rows that change the same columns share one text.
            sets << QStringLiteral("%1 = :n%2").arg(name(i)).arg(i);
            sql.values.push_back(std::move(now));
            sql.labels << column(i);
        }
        // Nothing changed, so the text is empty, and apply skips the row without running anything.
        if (sets.isEmpty())
            return {};
        // The new values are already in sql.values, and where() appends the original ones after
        // them, which matches the :n markers coming before the :o markers in the text. ROWS 1
        // limits the statement to one row even when several rows are equal in every column.
        sql.text = QStringLiteral("UPDATE %1 SET %2 WHERE %3 ROWS 1")
                       .arg(table(), sets.join(QStringLiteral(", ")), where(original, sql.values, sql.labels));
        return sql;
    }

    Sql remove(const uint8_t* original) const
    {
        Sql sql;
        // Binds only the original values, one :o marker for each column.
        sql.text =
            QStringLiteral("DELETE FROM %1 WHERE %2 ROWS 1").arg(table(), where(original, sql.values, sql.labels));
        return sql;
    }

private:
    // A column's value as the engine holds it: a time keeps its tenths of a millisecond.
    Value exact(const uint8_t* row, int column) const
    {
        // A NULL time falls through to value(), like any other column.
        if (m_format.type(column) == FieldType::Time && !m_format.isNull(row, column))
            return EngineTime{static_cast<quint32>(m_format.fixed32(row, column))};
        return m_format.value(row, column);
    }

    // Matches the row by every column as fetched, photographs included (the engine
    // compares BLOB contents); NULL matches NULL.
    QString where(const uint8_t* original, std::vector<Value>& values, QStringList& labels) const
    {
        QStringList terms;
        for (int i = 0; i < m_format.columnCount(); ++i) {
            // With "=", a column fetched as NULL would never match, and every such row would come
            // back as a conflict.
            terms << QStringLiteral("%1 IS NOT DISTINCT FROM :o%2").arg(name(i)).arg(i);
            values.push_back(exact(original, i));
            labels << column(i);
        }
        return terms.join(QStringLiteral(" AND "));
    }

    const ClientDataSet& m_dataSet;
    const RowFormat& m_format;
    QString m_insertSql;
};

// kind decides what apply does next: ConnectionLost stops all further statements, and the other
// kinds count toward maxErrors.
struct StatementFailure {
    FailureKind kind;
    QString reason;
};

// What an engine error means for the write-back.
StatementFailure failureOf(const DatabaseError& error)
{
    // The lost link is tested first, so it is never reported as a row in use or a plain refusal.
    if (error.connectionLost())
        return {FailureKind::ConnectionLost, error.userMessage()};
    if (error.rowInUse())
        return {FailureKind::RowInUse, QStringLiteral("Registro em uso por outra estação; tente de novo.")};
    // Any other error keeps the engine's own message and is a refusal.
    return {FailureKind::Refused, error.message()};
}

// Runs one statement of the write-back; what went wrong, if anything.
std::optional<StatementFailure> run(StatementCache& cache, Sql& sql)
{
    try {
        // The statement is found by its exact text; values are moved in by position, so sql is
        // spent after this call.
        Statement& statement = cache.get(sql.text);
        statement.setLabels(sql.labels);
        for (size_t v = 0; v < sql.values.size(); ++v)
            statement.setValueAt(static_cast<int>(v), std::move(sql.values[v]));
        statement.execute();
        // UPDATE and DELETE match on every original value, so zero rows means the row changed or
        // disappeared after it was read.
        if (statement.affectedRows() == 0)
            return StatementFailure{FailureKind::Conflict,
                                    QStringLiteral("o registro não foi encontrado; outra estação de trabalho o "
                                                   "alterou ou excluiu depois que ele foi lido.")};
    } catch (const DatabaseError& error) {
        return failureOf(error);
    }
    return std::nullopt;
}

// Runs a dataset's own write check; what refused, if anything.
std::optional<StatementFailure> check(const ClientDataSet::WriteCheck& rule, Transaction& transaction)
{
    try {
        // An empty text lets the write go ahead; any text is the refusal shown to the clerk.
        if (QString refusal = rule(transaction); !refusal.isEmpty())
            return StatementFailure{FailureKind::Outdated, refusal};
    } catch (const DatabaseError& error) {
        return failureOf(error);
    }
    return std::nullopt;
}

} // namespace

// The first pass runs the write checks before any statement. The second writes each dataset's log
// in order, master first, and the outcome decides rollback or commit.
ApplyResult Provider::apply(Connection& connection, ClientDataSet& dataSet, int maxErrors)
{
    ApplyResult result;
    Transaction transaction(connection);
    StatementCache cache(transaction);
    std::vector<std::pair<ClientDataSet*, std::vector<size_t>>> failures;
    // The master comes first, then its details in the order kept in m_details.
    std::vector<ClientDataSet*> all{&dataSet};
    all.insert(all.end(), dataSet.m_details.begin(), dataSet.m_details.end());
    for (ClientDataSet* each : all) {
        if (!each->m_writeCheck || each->m_changes.empty())
            continue;
        // A single refusal ends the whole write-back at once: one failure, nothing written, every
        // log left pending.
        if (const std::optional<StatementFailure> failure = check(each->m_writeCheck, transaction)) {
            ++result.failures;
            result.reasons.push_back({each->m_name, failure->reason, failure->kind, each, {}});
            try {
                transaction.rollback();
            } catch (const DatabaseError&) {
                // The link is gone: the server undoes the transaction on its own.
            }
            return result;
        }
    }
    // Shared across datasets: once it is set, later datasets run no statement, though each still
    // gets an empty entry in failures.
    bool connectionLost = false;
    for (ClientDataSet* each : all) {
        const ChangeWriter writer(*each, each->m_format);
        std::vector<size_t> failed;
        // Once the link is gone every further statement would fail the same way.
        for (size_t i = 0; i < each->m_changes.size() && !connectionLost; ++i) {
            const ClientDataSet::Change& change = each->m_changes[i];
            // row may be null, as the message below allows; a delete reads only change.original.
            const uint8_t* row = each->m_rows[change.record];
            Sql sql;
            switch (change.kind) {
            case ClientDataSet::ChangeKind::Inserted:
                sql = writer.insert(row);
                break;
            case ClientDataSet::ChangeKind::Modified:
                sql = writer.update(change.original, row);
                break;
            case ClientDataSet::ChangeKind::Deleted:
                sql = writer.remove(change.original);
                break;
            }
            // An update with no real difference writes nothing and counts as neither success nor
            // failure.
            if (sql.text.isEmpty())
                continue;
            const std::optional<StatementFailure> failure = run(cache, sql);
            if (!failure)
                continue;
            // An index into m_changes, so that after a commit this change can be put back into the
            // log.
            failed.push_back(i);
            ++result.failures;
            // The handle lets the caller find the row again until the dataset reads its rows anew.
            result.reasons.push_back({each->describeRow(change.record, row ? row : change.original), failure->reason,
                                      failure->kind, each, each->handleOf(change.record)});
            connectionLost = failure->kind == FailureKind::ConnectionLost;
        }
        failures.emplace_back(each, std::move(failed));
    }
    // A negative maxErrors tolerates any number of failures; with maxErrors 0, one failure rolls
    // back. A lost link always rolls back, whatever the count.
    if (connectionLost || (maxErrors >= 0 && result.failures > maxErrors)) {
        try {
            transaction.rollback();
        } catch (const DatabaseError&) {
            // The link is gone: the server undoes the transaction on its own.
        }
        return result;
    }
    // Reached only with the link up and failures within tolerance, so the statements that
    // succeeded are kept even though some failed.
    transaction.commit();
    // What was written leaves the log; what failed (within the tolerance) stays pending.
    for (auto& [each, failed] : failures) {
        // Copied out first, because clearChangeLog empties the m_changes that the failed indices
        // point into.
        std::vector<ClientDataSet::Change> kept;
        for (size_t index : failed)
            kept.push_back(each->m_changes[index]);
        each->clearChangeLog();
        for (const auto& change : kept) {
            // Re-added in their former order, with m_changeOf pointing at each record's new
            // position: failures at 2 and 7 become entries 0 and 1.
            each->m_changeOf.emplace(change.record, each->m_changes.size());
            each->m_changes.push_back(change);
        }
    }
    return result;
}

} // namespace db
