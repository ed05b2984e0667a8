/*
 * Works with single rows through record handles: key fields, resolving a handle against the
 * current generation, the row's pending change, and reading the row again from the database by its
 * key. keyOf picks the key values, readByKey queries the table on them and returns the one
 * matching row in the row format, and databaseRecord and reloadRecord build on it. reloadRecord
 * then replaces or removes the held row, drops its change and rebuilds the view.
 */
#include "data/dataset/ClientDataSet.h"

#include "data/dataset/RowCopy.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <cstring>

namespace db {

void ClientDataSet::setKeyFields(const QStringList& fieldNames)
{
    std::vector<int> indexes;
    for (const QString& name : fieldNames) {
        const int f = fieldIndex(name);
        // Only data fields may be keys: lookup fields come after them in m_fields and have no
        // column to query.
        if (f < 0 || f >= dataFieldCount())
            throw DatabaseError(QStringLiteral("%1: campo-chave \"%2\" não encontrado.").arg(m_name, name));
        indexes.push_back(f);
    }
    // Names and indexes are stored only after every name resolves, so a throw keeps the previous
    // keys.
    m_keyFieldNames = fieldNames;
    m_keyFields = std::move(indexes);
}

uint32_t ClientDataSet::recordOf(RecordHandle handle) const
{
    // A handle from an earlier generation is refused even when its record id is still in range,
    // since after a new read that id may name another row.
    if (!handle.isValid() || handle.m_generation != m_generation || handle.m_record >= m_rows.size())
        throw DatabaseError(
            QStringLiteral("%1: o registro indicado não pertence mais a este conjunto de dados; ele foi lido de novo.")
                .arg(m_name));
    return handle.m_record;
}

const ClientDataSet::Change* ClientDataSet::pendingChangeOf(uint32_t record) const
{
    const auto found = m_changeOf.find(record);
    // m_changeOf maps a record id to its index in m_changes.
    return found == m_changeOf.end() ? nullptr : &m_changes[found->second];
}

std::vector<Value> ClientDataSet::valuesOf(const uint8_t* row) const
{
    std::vector<Value> values;
    values.reserve(static_cast<size_t>(dataFieldCount()));
    for (int i = 0; i < dataFieldCount(); ++i)
        values.push_back(m_format.value(row, i));
    return values;
}

std::vector<Value> ClientDataSet::keyOf(uint32_t record) const
{
    if (m_keyFields.empty())
        throw DatabaseError(QStringLiteral("%1: o conjunto de dados não tem campos-chave; o registro não pode ser "
                                           "localizado no banco de dados.")
                                .arg(m_name));
    // A stored row is found by the key it had when it was read; a new row by the key typed.
    const Change* change = pendingChangeOf(record);
    // A modified or deleted row is found by its original values; an inserted or unchanged row by
    // the row held now.
    const uint8_t* row = change && change->original ? change->original : m_rows[record];
    // A null row without an original means the record is no longer held, such as a row
    // reloadRecord found gone.
    if (!row)
        throw DatabaseError(
            QStringLiteral("%1: o registro indicado não está mais neste conjunto de dados.").arg(m_name));
    std::vector<Value> key;
    for (const int f : m_keyFields)
        key.push_back(m_format.value(row, f));
    return key;
}

std::optional<std::vector<uint8_t>> ClientDataSet::readByKey(const std::vector<Value>& key) const
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("%1: sem conexão com o banco de dados.").arg(m_name));
    QStringList columns, terms;
    for (int i = 0; i < dataFieldCount(); ++i)
        columns << quotedName(m_fields[static_cast<size_t>(i)].name);
    for (size_t k = 0; k < m_keyFields.size(); ++k)
        terms << QStringLiteral("%1 IS NOT DISTINCT FROM :k%2")
                     .arg(quotedName(m_fields[static_cast<size_t>(m_keyFields[k])].name))
                     .arg(k);
    Transaction transaction(*m_connection);
    Statement statement(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                         .arg(columns.join(QStringLiteral(", ")), quotedName(m_tableName),
                                              terms.join(QStringLiteral(" AND "))));
    for (size_t k = 0; k < key.size(); ++k)
        statement.setValueAt(static_cast<int>(k), key[k]);
    statement.execute();
    if (!statement.fetch())
        return std::nullopt;
    RowFormat::Builder builder(m_format);
    // The same column mapping as a full read, so the bytes can stand in for a held row.
    RowCopy(m_fields, m_format, statement, m_name).copy(statement, builder);
    std::vector<uint8_t> row(builder.size());
    builder.write(row.data());
    // A second row means the key does not single out one row.
    if (statement.fetch())
        throw DatabaseError(QStringLiteral("%1: mais de um registro tem a chave deste; não é possível saber qual "
                                           "é ele.")
                                .arg(m_name));
    transaction.commit();
    return row;
}

ClientDataSet::StoredRecord ClientDataSet::databaseRecord(RecordHandle handle) const
{
    requireActive();
    const std::optional<std::vector<uint8_t>> row = readByKey(keyOf(recordOf(handle)));
    // No row with the key is reported as gone, not as an error.
    if (!row)
        return {true, {}};
    return {false, valuesOf(row->data())};
}

bool ClientDataSet::hasPendingChange(RecordHandle handle) const
{
    requireActive();
    return pendingChangeOf(recordOf(handle)) != nullptr;
}

ClientDataSet::PendingRecord ClientDataSet::pendingRecord(RecordHandle handle) const
{
    requireActive();
    const uint32_t record = recordOf(handle);
    const Change* change = pendingChangeOf(record);
    if (!change)
        throw DatabaseError(QStringLiteral("%1: o registro indicado não tem alteração pendente.").arg(m_name));
    PendingRecord pending;
    switch (change->kind) {
    case ChangeKind::Inserted:
        pending.kind = PendingRecord::Kind::Inserted;
        // A new row has no original, so that list stays empty.
        pending.values = valuesOf(m_rows[record]);
        break;
    case ChangeKind::Modified:
        pending.kind = PendingRecord::Kind::Modified;
        pending.values = valuesOf(m_rows[record]);
        pending.original = valuesOf(change->original);
        break;
    case ChangeKind::Deleted:
        pending.kind = PendingRecord::Kind::Deleted;
        // The held row of a deleted record is null, so the values shown are the ones read.
        pending.original = valuesOf(change->original);
        pending.values = pending.original;
        break;
    }
    return pending;
}

void ClientDataSet::reloadRecord(RecordHandle handle)
{
    requireBrowse("recarregar o registro");
    const uint32_t record = recordOf(handle);
    const Change* change = pendingChangeOf(record);
    // A new row has nothing stored and is not queried; it is simply dropped.
    const bool inserted = change && change->kind == ChangeKind::Inserted;
    // Read before touching anything, so that a failure leaves the dataset as it was.
    const std::optional<std::vector<uint8_t>> stored = inserted ? std::nullopt : readByKey(keyOf(record));

    const int place = m_current;
    // The current row's record id lets the cursor follow it through rebuildView; the 0 is read
    // only when place is not -1.
    const uint32_t current = m_current >= 0 ? m_view[static_cast<size_t>(m_current)] : 0;
    // False for a deleted row, whose held row is null.
    const bool wasListed = m_rows[record] != nullptr;
    dropChange(record);
    if (stored) {
        // The bytes are copied into the arena so the row lives as long as the others; the vector
        // returned by readByKey goes away at return.
        uint8_t* row = m_arena.allocate(stored->size());
        std::memcpy(row, stored->data(), stored->size());
        m_rows[record] = row;
        // With fetch order 0, 1, 3, 4, restoring record 2 inserts it before 3.
        if (!wasListed) // a deletion given up: the row goes back to its place in fetch order
            m_order.insert(std::find_if(m_order.begin(), m_order.end(), [&](uint32_t r) { return r > record; }),
                           record);
    } else {
        m_rows[record] = nullptr;
        if (wasListed)
            m_order.erase(std::find(m_order.begin(), m_order.end(), record));
    }
    // Lookup indexes and the sorted list may hold the old values, so they are dropped and rebuilt;
    // leading bytes are redone for this record only.
    forgetLookupIndexes();
    updateLeadingBytes(record);
    m_sortedValid = false;
    rebuildView(false);
    emit recordStored(handleOf(record));
    emit layoutChanged();
    // The cursor returns to the row that was current if still visible, else to the same position
    // clamped to the last row: place 5 with 3 visible rows gives 2, no rows gives -1.
    const auto found = place >= 0 ? std::find(m_view.begin(), m_view.end(), current) : m_view.end();
    const int index = found != m_view.end() ? static_cast<int>(found - m_view.begin())
                                            : std::min(place, static_cast<int>(m_view.size()) - 1);
    m_current = -1; // the row's values changed even where the position did not
    setCurrent(m_view.empty() ? -1 : std::max(index, 0));
}

} // namespace db
