#include "data/dataset/ClientDataSet.h"

#include "data/dataset/RowCopy.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace db {

namespace {

// Rows merged in since the last full read add to the memory that read took; past this
// many times that, the next read starts afresh in new memory.
constexpr size_t kGrowthBeforeFullRead = 2;
constexpr size_t kSmallestBudget = size_t{4} << 20;

// Keys that follow one another in the table's order, each one more than the last, all
// written since the last read began or none of them.
struct Run {
    int64_t first;
    int64_t count;
    bool changed; // read again in full
};

// The table's keys in its own order, as runs. The server walks the table and sends one
// row a run instead of one a record, so a table where little changed costs a handful of
// rows on the wire. A record without a key ends the list with a run whose first key is
// NULL, which the reader takes as a reason to read everything.
QString runsStatement(const QString& table, const QString& keyColumn)
{
    return QStringLiteral("EXECUTE BLOCK (DESDE BIGINT = :desde)\n"
                          "RETURNS (PRIMEIRA BIGINT, QUANTAS BIGINT, ALTERADAS SMALLINT)\n"
                          "AS\n"
                          "    DECLARE K BIGINT;\n"
                          "    DECLARE V BIGINT;\n"
                          "    DECLARE C SMALLINT;\n"
                          "BEGIN\n"
                          "    QUANTAS = 0;\n"
                          "    FOR SELECT %1, RDB$RECORD_VERSION FROM %2 INTO K, V DO BEGIN\n"
                          "        IF (K IS NULL) THEN BEGIN\n"
                          "            PRIMEIRA = NULL;\n"
                          "            SUSPEND;\n"
                          "            EXIT;\n"
                          "        END\n"
                          "        C = IIF(V >= DESDE, 1, 0);\n"
                          "        IF (QUANTAS > 0 AND K = PRIMEIRA + QUANTAS AND C = ALTERADAS) THEN\n"
                          "            QUANTAS = QUANTAS + 1;\n"
                          "        ELSE BEGIN\n"
                          "            IF (QUANTAS > 0) THEN SUSPEND;\n"
                          "            PRIMEIRA = K;\n"
                          "            QUANTAS = 1;\n"
                          "            ALTERADAS = C;\n"
                          "        END\n"
                          "    END\n"
                          "    IF (QUANTAS > 0) THEN SUSPEND;\n"
                          "END")
        .arg(keyColumn, table);
}

// Every key in the table's own order, as runs, and whether their rows were written
// since; nothing when a record has no key.
std::optional<std::vector<Run>> readRuns(Transaction& transaction, const QString& table, const QString& keyColumn,
                                         qint64 since)
{
    Statement list(transaction, runsStatement(table, keyColumn));
    list.setValue(QStringLiteral("desde"), since);
    list.execute();
    std::vector<Run> runs;
    while (list.fetch()) {
        if (list.isNull(0))
            return std::nullopt;
        runs.push_back({list.intValue(0), list.intValue(1), list.intValue(2) != 0});
    }
    return runs;
}

} // namespace

QString ClientDataSet::quotedName(const QString& name) const
{
    return m_quoteIdentifiers ? u'"' + name + u'"' : name;
}

QString ClientDataSet::catalogueTableName() const
{
    return m_quoteIdentifiers ? m_tableName : m_tableName.toUpper();
}

bool ClientDataSet::readsWholeTable() const
{
    if (m_master || m_tableName.isEmpty() || m_keyFields.size() != 1 ||
        m_fields[static_cast<size_t>(m_keyFields.front())].type != FieldType::Integer)
        return false;
    // Only the plain query over the write-back table: anything else may not be its rows.
    static const QRegularExpression plain(QStringLiteral(R"re(^\s*select\s+\*\s+from\s+(?:"([^"]+)"|(\w+))\s*$)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = plain.match(m_commandText);
    if (!match.hasMatch())
        return false;
    const QString table = match.hasCaptured(1) ? match.captured(1) : match.captured(2).toUpper();
    return table == catalogueTableName();
}

bool ClientDataSet::canReadChanges(const ReadStamp& stamp) const
{
    const size_t budget = std::max(m_tableRead.arenaBytes, kSmallestBudget) * kGrowthBeforeFullRead;
    return stamp.follows(m_tableRead.stamp) && m_changes.empty() && m_arena.bytesReserved() <= budget;
}

bool ClientDataSet::readChanges(Transaction& transaction)
{
    const int keyField = m_keyFields.front();
    std::unordered_map<int32_t, const uint8_t*> kept;
    kept.reserve(m_tableRead.rows.size());
    for (const uint8_t* row : m_tableRead.rows)
        if (m_format.isNull(row, keyField) || !kept.emplace(m_format.fixed32(row, keyField), row).second)
            return false; // a key that names no row, or more than one
    const QString table = quotedName(m_tableName);
    const QString keyColumn = quotedName(m_fields[static_cast<size_t>(keyField)].name);
    const qint64 since = m_tableRead.stamp.oldestActive;

    const std::optional<std::vector<Run>> runs = readRuns(transaction, table, keyColumn, since);
    if (!runs)
        return false;
    size_t listed = 0;
    for (const Run& run : *runs)
        listed += static_cast<size_t>(run.count);
    reportProgress(listed);

    // The rows written since, in the same order, from the same snapshot; when none was,
    // the table is the rows kept, perhaps fewer, and the second pass over it is saved.
    const bool anyChanged = std::any_of(runs->begin(), runs->end(), [](const Run& run) { return run.changed; });
    std::optional<Statement> changed;
    std::optional<RowCopy> plan;
    int changedKey = -1;
    if (anyChanged) {
        QStringList columns;
        for (int i = 0; i < dataFieldCount(); ++i)
            columns << quotedName(m_fields[static_cast<size_t>(i)].name);
        changed.emplace(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE RDB$RECORD_VERSION >= :desde")
                                         .arg(columns.join(QStringLiteral(", ")), table));
        changed->setValue(QStringLiteral("desde"), since);
        changed->execute();
        plan.emplace(m_fields, m_format, *changed, m_name);
        changedKey = changed->columnIndex(m_fields[static_cast<size_t>(keyField)].name);
    }
    RowFormat::Builder builder(m_format);
    std::vector<const uint8_t*> rows;
    rows.reserve(listed);
    for (const Run& run : *runs) {
        for (int64_t key = run.first; key < run.first + run.count; ++key) {
            if (!run.changed) {
                const auto found = kept.find(static_cast<int32_t>(key));
                if (key != static_cast<int32_t>(key) || found == kept.end())
                    return false;
                rows.push_back(found->second);
                continue;
            }
            if (!changed->fetch() || changed->isNull(changedKey) || changed->intValue(changedKey) != key)
                return false;
            plan->copy(*changed, builder);
            uint8_t* row = m_arena.allocate(builder.size());
            builder.write(row);
            rows.push_back(row);
        }
    }
    if (changed && changed->fetch())
        return false;

    m_rows.assign(rows.begin(), rows.end());
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), uint32_t{0});
    startNewRows();
    return true;
}

void ClientDataSet::keepTableRead(const ReadStamp& stamp, bool fullRead)
{
    m_tableRead.stamp = stamp;
    m_tableRead.rows.assign(m_rows.begin(), m_rows.end());
    if (fullRead)
        m_tableRead.arenaBytes = m_arena.bytesReserved();
}

void ClientDataSet::forgetTableRead()
{
    m_tableRead = {};
}

} // namespace db
