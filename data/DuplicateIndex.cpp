/*
 * Indexes a client dataset's rows by the hash of their CPF key and their name-and-birth key, to
 * find possible duplicates. The index is built lazily by matches, which calls rebuild. After that
 * it grows as records are stored, and it is dropped when the dataset's rows are replaced. Entries
 * go stale rather than being removed, so matches compares each candidate's current keys before
 * returning it.
 */
#include "data/DuplicateIndex.h"

#include "data/DuplicateKeys.h"
#include "data/dataset/ClientDataSet.h"

#include <algorithm>

namespace {

QString textOf(const db::Value& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

QDate dateOf(const db::Value& value)
{
    const auto* date = std::get_if<QDate>(&value);
    return date ? *date : QDate();
}

} // namespace

DuplicateIndex::DuplicateIndex(db::ClientDataSet* rows, DuplicateFields fields, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
    , m_fields(std::move(fields))
{
    // Replacing the rows drops the index, and the next matches call rebuilds it from the new rows.
    connect(rows, &db::ClientDataSet::rowsReplaced, this, [this] {
        m_built = false;
        m_byCpf.clear();
        m_byName.clear();
    });
    connect(rows, &db::ClientDataSet::recordStored, this, &DuplicateIndex::recordStored);
}

DuplicateIndex::Keys DuplicateIndex::keysOf(db::RecordHandle record) const
{
    // A record that is no longer live yields empty keys, so a deleted row never matches.
    if (!m_rows->isLive(record))
        return {};
    return {
        duplicates::cpfKey(textOf(m_rows->storedValue(record, m_cpf))),
        duplicates::nameKey(textOf(m_rows->storedValue(record, m_name)), dateOf(m_rows->storedValue(record, m_birth)))};
}

void DuplicateIndex::add(db::RecordHandle record)
{
    const Keys keys = keysOf(record);
    if (!keys.cpf.isEmpty())
        m_byCpf.insert(qHash(keys.cpf), record);
    if (!keys.name.isEmpty())
        m_byName.insert(qHash(keys.name), record);
}

void DuplicateIndex::recordStored(db::RecordHandle record)
{
    // A row edited keeps its old entries; the look-up sees they no longer match.
    if (m_built)
        add(record);
}

void DuplicateIndex::rebuild()
{
    // A dataset read with "select *" knows its fields once open.
    m_cpf = m_rows->fieldIndex(m_fields.cpf);
    m_name = m_rows->fieldIndex(m_fields.name);
    m_birth = m_rows->fieldIndex(m_fields.birthDate);
    m_byCpf.clear();
    m_byName.clear();
    const std::vector<db::RecordHandle> records = m_rows->everyRecord();
    m_byCpf.reserve(static_cast<qsizetype>(records.size()));
    m_byName.reserve(static_cast<qsizetype>(records.size()));
    for (db::RecordHandle record : records)
        add(record);
    m_built = true;
}

std::vector<db::RecordHandle> DuplicateIndex::matches(const QString& cpf, const QString& name, const QDate& birth,
                                                      size_t limit)
{
    if (!m_built)
        rebuild();
    const Keys wanted{duplicates::cpfKey(cpf), duplicates::nameKey(name, birth)};
    std::vector<db::RecordHandle> found;
    auto collect = [&](const QMultiHash<size_t, db::RecordHandle>& index, const QString& key, QString Keys::*part) {
        if (key.isEmpty())
            return;
        // The hash narrows the search to a few records. Comparing the record's current key through
        // the member pointer then rejects hash collisions and rows edited since indexing.
        const auto [first, last] = index.equal_range(qHash(key));
        for (auto it = first; it != last && found.size() < limit; ++it) {
            const db::RecordHandle record = *it;
            // The limit counts both look-ups together, and a row found by CPF is not added twice
            // by name.
            if (std::ranges::find(found, record) == found.end() && keysOf(record).*part == key)
                found.push_back(record);
        }
    };
    collect(m_byCpf, wanted.cpf, &Keys::cpf);
    collect(m_byName, wanted.name, &Keys::name);
    return found;
}
