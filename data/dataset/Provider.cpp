#include "Provider.h"

#include "ClientDataSet.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "Statement.h"
#include "Transaction.h"

#include <map>
#include <memory>

namespace db {

namespace {

// The statements of one write-back, prepared once each and bound row after row.
class StatementCache {
public:
    explicit StatementCache(Transaction& transaction)
        : m_transaction(transaction)
    {
    }

    Statement& get(const QString& sql)
    {
        auto& statement = m_statements[sql];
        if (!statement)
            statement = std::make_unique<Statement>(m_transaction, sql);
        return *statement;
    }

private:
    Transaction& m_transaction;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
};

struct Sql {
    QString text;
    std::vector<Value> values;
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
        m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table(), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    }

    QString name(int field) const
    {
        const QString& column = m_dataSet.fields()[static_cast<size_t>(field)].name;
        return m_dataSet.quotesIdentifiers() ? u'"' + column + u'"' : column;
    }

    QString table() const
    {
        return m_dataSet.quotesIdentifiers() ? u'"' + m_dataSet.tableName() + u'"' : m_dataSet.tableName();
    }

    Sql insert(const uint8_t* row) const
    {
        Sql sql{m_insertSql, {}};
        sql.values.reserve(static_cast<size_t>(m_format.columnCount()));
        for (int i = 0; i < m_format.columnCount(); ++i)
            sql.values.push_back(m_format.value(row, i));
        return sql;
    }

    // Empty text when no column changed.
    Sql update(const uint8_t* original, const uint8_t* row) const
    {
        Sql sql;
        QStringList sets;
        for (int i = 0; i < m_format.columnCount(); ++i) {
            Value now = m_format.value(row, i);
            if (now == m_format.value(original, i))
                continue;
            sets << QStringLiteral("%1 = :n%2").arg(name(i)).arg(i);
            sql.values.push_back(std::move(now));
        }
        if (sets.isEmpty())
            return {};
        sql.text = QStringLiteral("UPDATE %1 SET %2 WHERE %3 ROWS 1")
                       .arg(table(), sets.join(QStringLiteral(", ")), where(original, sql.values));
        return sql;
    }

    Sql remove(const uint8_t* original) const
    {
        Sql sql;
        sql.text = QStringLiteral("DELETE FROM %1 WHERE %2 ROWS 1").arg(table(), where(original, sql.values));
        return sql;
    }

private:
    // Matches the row by every non-BLOB column as fetched; NULL matches NULL.
    QString where(const uint8_t* original, std::vector<Value>& values) const
    {
        QStringList terms;
        for (int i = 0; i < m_format.columnCount(); ++i) {
            if (m_format.type(i) == FieldType::Blob)
                continue;
            terms << QStringLiteral("%1 IS NOT DISTINCT FROM :o%2").arg(name(i)).arg(i);
            values.push_back(m_format.value(original, i));
        }
        return terms.join(QStringLiteral(" AND "));
    }

    const ClientDataSet& m_dataSet;
    const RowFormat& m_format;
    QString m_insertSql;
};

} // namespace

// Runs the statements of one dataset's change log; returns the indexes of the changes
// that failed.
static std::vector<size_t> writeChanges(StatementCache& cache, const ClientDataSet& dataSet,
                                        const std::vector<const uint8_t*>& rows, const RowFormat& format,
                                        const auto& changes, ApplyResult& result, auto describe)
{
    const ChangeWriter writer(dataSet, format);
    std::vector<size_t> failed;
    for (size_t i = 0; i < changes.size(); ++i) {
        const auto& change = changes[i];
        const uint8_t* row = rows[change.record];
        Sql sql;
        switch (change.kind) {
        case decltype(change.kind)::Inserted:
            sql = writer.insert(row);
            break;
        case decltype(change.kind)::Modified:
            sql = writer.update(change.original, row);
            break;
        case decltype(change.kind)::Deleted:
            sql = writer.remove(change.original);
            break;
        }
        if (sql.text.isEmpty())
            continue;
        try {
            Statement& statement = cache.get(sql.text);
            for (size_t v = 0; v < sql.values.size(); ++v)
                statement.setValueAt(static_cast<int>(v), std::move(sql.values[v]));
            statement.execute();
            if (statement.affectedRows() == 0)
                throw DatabaseError(QStringLiteral("o registro não foi encontrado; outra estação de trabalho o "
                                                   "alterou ou excluiu depois que ele foi lido."));
        } catch (const DatabaseError& error) {
            failed.push_back(i);
            ++result.failures;
            result.reasons.push_back({describe(change.record, row ? row : change.original), error.message()});
        }
    }
    return failed;
}

ApplyResult Provider::apply(Connection& connection, ClientDataSet& dataSet, int maxErrors)
{
    ApplyResult result;
    Transaction transaction(connection);
    StatementCache cache(transaction);
    std::vector<std::pair<ClientDataSet*, std::vector<size_t>>> failures;
    std::vector<ClientDataSet*> all{&dataSet};
    all.insert(all.end(), dataSet.m_details.begin(), dataSet.m_details.end());
    for (ClientDataSet* each : all) {
        auto describe = [each](uint32_t record, const uint8_t* row) { return each->describeRow(record, row); };
        failures.emplace_back(each,
                              writeChanges(cache, *each, each->m_rows, each->m_format, each->m_changes, result, describe));
    }
    if (maxErrors >= 0 && result.failures > maxErrors) {
        transaction.rollback();
        return result;
    }
    transaction.commit();
    // What was written leaves the log; what failed (within the tolerance) stays pending.
    for (auto& [each, failed] : failures) {
        std::vector<ClientDataSet::Change> kept;
        for (size_t index : failed)
            kept.push_back(each->m_changes[index]);
        each->clearChangeLog();
        for (const auto& change : kept) {
            each->m_changeOf.emplace(change.record, each->m_changes.size());
            each->m_changes.push_back(change);
        }
    }
    return result;
}

} // namespace db
