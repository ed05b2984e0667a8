/*
 * Builds the visible view of a client dataset: which stored rows are shown, in what order, and
 * where the current row sits. rebuildView takes rows from rowsInOrder, which returns the base
 * order or a cached sorted copy made by sortRecords, keeps those that pass the master link and the
 * filter, and then finds the current record again. placeInView updates a single row without a
 * rebuild. setFilter, setFiltered and setIndexFieldNames change the settings and call reapplyView,
 * which posts pending edits first. Lookup fields resolve through lookupByKey and findRecord on
 * another dataset, and the per-field hash indexes and leading-byte arrays are built on first use.
 */
#include "data/dataset/ClientDataSet.h"

#include "data/firebird/DatabaseError.h"

#include <algorithm>
#include <bit>

namespace db {

namespace {

// What rows are ordered by: NULLs first, then the first 24 bytes of a text (or an
// order-preserving code of a number), then the whole text, then the position the row
// had, which keeps equal rows in their order. Most names fit in the key, so rows are
// rarely read again while sorting.
constexpr size_t kKeyBytes = 24;

// One row's sort key. prefix holds the field's first 24 bytes packed big-endian, or a number's
// ordered code in prefix[0]. length is the text's byte length, position is the row's index in the
// input list (used to break ties), record is the row it stands for, and set is false for a NULL
// field.
struct SortKey {
    uint64_t prefix[3];
    uint32_t length;
    uint32_t position;
    uint32_t record;
    bool set;
};

// Packs bytes[from, from+8) big-endian into one integer and pads past the end with zeros, so
// comparing the integers compares the bytes as unsigned; for example "AB" from 0 gives
// 0x4142000000000000.
uint64_t textPrefix(std::string_view bytes, size_t from)
{
    uint64_t prefix = 0;
    for (size_t i = from; i < from + 8; ++i)
        prefix = (prefix << 8) | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u);
    return prefix;
}

uint64_t orderedCode(int64_t value)
{
    // Flipping the sign bit maps signed order onto unsigned order: -1 becomes 0x7FFF…FFFF and 0
    // becomes 0x8000…0000, so negatives sort below zero.
    return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63);
}

uint64_t orderedCode(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    // A negative double has every bit inverted, so a larger magnitude sorts lower; a positive one
    // gets the sign bit set, so it sorts above all negatives. For example, -0.0 (0x8000…0) becomes
    // 0x7FFF…F and +0.0 becomes 0x8000…0.
    return (bits & (uint64_t{1} << 63)) ? ~bits : bits | (uint64_t{1} << 63);
}

} // namespace

// Gives an empty link (hasRow false) when the master is missing, inactive, empty or has no current
// row. Otherwise it gives the detail field's index and the master's current value of the master
// field, which passesFilter compares with each row.
ClientDataSet::MasterLink ClientDataSet::masterLink() const
{
    if (!m_master || !m_master->isActive() || m_master->recordCount() == 0 || m_master->m_current < 0)
        return {};
    return {true, fieldIndex(m_detailField), m_master->value(m_masterField)};
}

// A null row slot, which is a deleted record, never passes. With a master set, a row passes only
// if the master has a current row and the row's detail field equals the link value, so a detail
// shows nothing while its master is empty.
bool ClientDataSet::passesFilter(uint32_t record, const MasterLink& link) const
{
    const uint8_t* row = m_rows[record];
    if (!row)
        return false;
    if (m_master && (!link.hasRow || m_format.value(row, link.field) != link.value))
        return false;
    if (m_filtered && !m_filter.isEmpty()) {
        const auto lookup = [this](const uint8_t* r, int f) { return lookupValue(r, f); };
        return m_filter.matches(row, m_format, lookup);
    }
    return true;
}

void ClientDataSet::sortRecords(std::vector<uint32_t>& records) const
{
    // With no sort field, or a name that does not resolve, the records keep the order they came
    // in.
    const int f = m_sortField.isEmpty() ? -1 : fieldIndex(m_sortField);
    if (f < 0)
        return;
    // Indexes at or past dataFieldCount are lookup fields, which have no stored bytes, so they are
    // sorted by their display text.
    const bool lookup = f >= dataFieldCount();
    const Field& field = m_fields[static_cast<size_t>(f)];
    const bool textual = lookup || field.isText() || field.isBlob();

    // Lookups are sorted by their text; read it once per row.
    std::vector<std::string> lookupTexts;
    // lookupTexts is indexed by record number, not by position in the list, which is why it is
    // sized to all rows.
    auto bytesOf = [&](uint32_t record) -> std::string_view {
        return lookup ? std::string_view(lookupTexts[record]) : m_format.bytes(m_rows[record], f);
    };
    if (lookup) {
        lookupTexts.resize(m_rows.size());
        for (uint32_t record : records)
            lookupTexts[record] = displayText(field, lookupValue(m_rows[record], f)).toStdString();
    }

    std::vector<SortKey> keys;
    keys.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t record = records[i];
        SortKey key{{0, 0, 0}, 0, static_cast<uint32_t>(i), record, true};
        const uint8_t* row = m_rows[record];
        // Lookup fields are never marked unset, so an unmatched lookup sorts as empty text rather
        // than first.
        if (!lookup && m_format.isNull(row, f)) {
            key.set = false;
        } else if (textual) {
            const std::string_view bytes = bytesOf(record);
            for (size_t part = 0; part < 3; ++part)
                key.prefix[part] = textPrefix(bytes, part * 8);
            key.length = static_cast<uint32_t>(bytes.size());
        } else if (field.type == FieldType::Float) {
            key.prefix[0] = orderedCode(m_format.fixedDouble(row, f));
        } else if (field.type == FieldType::Time) {
            // Time values are read as unsigned 32-bit and zero-extended, so no sign flip is
            // needed.
            key.prefix[0] = static_cast<uint32_t>(m_format.fixed32(row, f));
        } else {
            // The remaining fixed fields are signed 32-bit; they are widened and sign-flipped so
            // that prefix order matches numeric order.
            key.prefix[0] = orderedCode(int64_t{m_format.fixed32(row, f)});
        }
        keys.push_back(key);
    }
    // Unset keys come first, then the packed prefixes decide. Numbers have length 0, so equal
    // numbers fall through to position.
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.set != b.set)
            return !a.set;
        for (size_t part = 0; part < 3; ++part)
            if (a.prefix[part] != b.prefix[part])
                return a.prefix[part] < b.prefix[part];
        // If the prefixes agree and both texts fit in 24 bytes, the longer one's extra bytes must
        // be zeros, so the shorter text sorts first. If either text is longer, the full bytes are
        // read. For example, two 30-byte names that share 24 bytes are compared in full.
        if (a.length != b.length) {
            if (a.length <= kKeyBytes && b.length <= kKeyBytes)
                return a.length < b.length;
            const int order = bytesOf(a.record).compare(bytesOf(b.record));
            if (order != 0)
                return order < 0;
        } else if (a.length > kKeyBytes) {
            const int order = bytesOf(a.record).compare(bytesOf(b.record));
            if (order != 0)
                return order < 0;
        }
        // Equal values keep their input order, so std::sort gives the same result as a stable
        // sort.
        return a.position < b.position;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        records[i] = keys[i].record;
}

const std::vector<uint32_t>& ClientDataSet::rowsInOrder()
{
    const bool sorted = !m_sortField.isEmpty() && fieldIndex(m_sortField) >= 0;
    if (!sorted)
        return m_order;
    // Every row in sort order, kept between searches: a filter then only picks rows out
    // of it, and the rows it keeps are already in order.
    if (!m_sortedValid) {
        // Sorting starts from m_order, so ties keep the base order. The copy stays valid until
        // m_sortedValid is cleared.
        m_sorted = m_order;
        sortRecords(m_sorted);
        m_sortedValid = true;
    }
    return m_sorted;
}

void ClientDataSet::rebuildView(bool keepCurrent)
{
    // Remembers the current record number, not its index, so the cursor can stay on the same row
    // if that row still passes. Otherwise the cursor lands on the first row, or on -1 when the
    // view is empty.
    const bool hadCurrent = keepCurrent && m_current >= 0 && m_current < static_cast<int>(m_view.size());
    const uint32_t current = hadCurrent ? m_view[static_cast<size_t>(m_current)] : 0;
    m_view.clear();
    const bool filtering = m_filtered && !m_filter.isEmpty();
    const std::vector<uint32_t>& rows = rowsInOrder();
    // With a master link, every row goes through passesFilter; the probe shortcut below runs only
    // without a master.
    if (m_master) {
        const MasterLink link = masterLink();
        for (uint32_t record : rows)
            if (passesFilter(record, link))
                m_view.push_back(record);
    } else if (filtering) {
        // The search-as-you-type path. A first pass over the leading bytes of the searched
        // field (kept in one array) leaves the few candidate rows; the full filter then
        // reads only those, fetching the next ones into cache ahead of time.
        constexpr size_t kAhead = 8;
        const FilterExpression::LookupReader lookup = [this](const uint8_t* r, int f) { return lookupValue(r, f); };
        const FilterExpression::Probe& probe = m_filter.probe();
        std::vector<uint32_t> candidates;
        // probe.field < 0 means the filter offered no byte prefix to test, so every row goes
        // through the full filter.
        if (probe.field >= 0) {
            const uint64_t* leading = leadingBytesOf(probe.field).data();
            for (uint32_t record : rows)
                if ((leading[record] & probe.mask) == probe.prefix)
                    candidates.push_back(record);
            // When the probe alone decides, the candidates, already in row order, become the view,
            // and the loop below runs over an empty list.
            if (probe.decides) {
                m_view = std::move(candidates);
                candidates.clear();
            }
        }
        const std::vector<uint32_t>& source = probe.field >= 0 ? candidates : rows;
        for (size_t i = 0; i < source.size(); ++i) {
            // Hints the row eight ahead into cache; this affects only speed.
            if (i + kAhead < source.size())
                __builtin_prefetch(m_rows[source[i + kAhead]]);
            const uint32_t record = source[i];
            if (m_filter.matches(m_rows[record], m_format, lookup))
                m_view.push_back(record);
        }
    } else {
        m_view = rows;
    }
    int index = m_view.empty() ? -1 : 0;
    if (hadCurrent) {
        const auto found = std::find(m_view.begin(), m_view.end(), current);
        if (found != m_view.end())
            index = static_cast<int>(found - m_view.begin());
    }
    m_current = index;
    // bof is true on the first row or when the view is empty; eof is true on the last row or when
    // it is empty. For example, a view of 3 rows at index 2 gives eof true and bof false.
    m_bof = index <= 0;
    m_eof = index < 0 || index >= static_cast<int>(m_view.size()) - 1;
}

// Builds one array per field, once, and keeps it in m_leadingBytes indexed by record number.
// Deleted rows and NULL values read as 0. updateLeadingBytes keeps the cached arrays current.
const std::vector<uint64_t>& ClientDataSet::leadingBytesOf(int f)
{
    auto found = m_leadingBytes.find(f);
    if (found != m_leadingBytes.end())
        return found->second;
    std::vector<uint64_t> leading(m_rows.size(), 0);
    for (size_t record = 0; record < m_rows.size(); ++record)
        if (m_rows[record] && !m_format.isNull(m_rows[record], f))
            leading[record] = FilterExpression::leadingBytes(m_format.bytes(m_rows[record], f));
    return m_leadingBytes.emplace(f, std::move(leading)).first->second;
}

// Refreshes one record's entry in every cached array, growing an array when the record lies past
// its end.
void ClientDataSet::updateLeadingBytes(uint32_t record)
{
    for (auto& [f, leading] : m_leadingBytes) {
        if (leading.size() <= record)
            leading.resize(record + 1, 0);
        const uint8_t* row = m_rows[record];
        leading[record] = row && !m_format.isNull(row, f) ? FilterExpression::leadingBytes(m_format.bytes(row, f)) : 0;
    }
}

// Puts one changed or inserted record in the right place without a rebuild. The record is dropped
// if it no longer passes. When the view is sorted it is always taken out and reinserted at its
// sorted position; when unsorted, a new passing row goes at m_insertedAt, clamped to the view's
// size.
void ClientDataSet::placeInView(uint32_t record)
{
    const auto found = std::find(m_view.begin(), m_view.end(), record);
    int index = found == m_view.end() ? -1 : static_cast<int>(found - m_view.begin());
    const bool passes = passesFilter(record);
    const bool sorted = !m_sortField.isEmpty() && fieldIndex(m_sortField) >= 0;
    if (index >= 0 && (!passes || sorted)) {
        m_view.erase(found);
        index = -1;
    }
    if (passes && index < 0) {
        if (sorted) {
            // The view is in order already: put the row after the last one that sorts
            // before or equal to it.
            std::vector<uint32_t> pair;
            // Each test sorts the pair {record, other} with sortRecords and is true while other
            // sorts ahead of record. The partition point is where record belongs, found by binary
            // search with one two-row sort per step.
            auto at = std::partition_point(m_view.begin(), m_view.end(), [&](uint32_t other) {
                pair = {record, other};
                sortRecords(pair);
                return pair[0] == other;
            });
            index = static_cast<int>(at - m_view.begin());
        } else {
            index = std::clamp(m_insertedAt, 0, static_cast<int>(m_view.size()));
        }
        m_view.insert(m_view.begin() + index, record);
    }
    emit layoutChanged();
    // If the record is not in the view, the cursor stays where it was, pulled back to the last row
    // if the view shrank, or -1 if the view is empty.
    setCurrent(index >= 0 ? index : std::min(m_current, static_cast<int>(m_view.size()) - 1));
}

// Re-filters the detail rows against the master's current row. Pending edits are posted before the
// rows change, and the cursor moves to the first detail row.
void ClientDataSet::masterMoved()
{
    if (!isActive())
        return;
    if (m_state != State::Browse)
        post();
    rebuildView(false);
    emit layoutChanged();
    setCurrent(m_view.empty() ? -1 : 0);
}

void ClientDataSet::setFilter(const QString& expression)
{
    // Parsing comes first, so a bad expression throws before anything changes and the old filter
    // stays in force.
    FilterExpression parsed = FilterExpression::parse(expression, m_fields,
                                                      [this](const QString& name) { return fieldIndex(name); });
    m_filterText = expression;
    m_filter = std::move(parsed);
    if (m_filtered)
        reapplyView();
}

void ClientDataSet::setFiltered(bool on)
{
    // Setting the state it already has does nothing, so no rebuild happens.
    if (m_filtered == on)
        return;
    m_filtered = on;
    reapplyView();
}

void ClientDataSet::setIndexFieldNames(const QString& fieldName)
{
    if (!fieldName.isEmpty())
        field(fieldName); // throws for an unknown field
    m_sortField = fieldName;
    // Clearing m_sortedValid makes rowsInOrder re-sort by the new field.
    m_sortedValid = false;
    reapplyView();
}

// A pending edit is posted before the view is rebuilt; the cursor then stays on its record if that
// record still shows.
void ClientDataSet::reapplyView()
{
    if (!isActive())
        return;
    if (m_state != State::Browse)
        post();
    rebuildView();
    emit layoutChanged();
    setCurrent(m_current);
}

// Reads this row's key field and resolves it in the lookup dataset. A key field name that does not
// resolve passes an empty Value instead.
Value ClientDataSet::lookupValue(const uint8_t* row, int f) const
{
    const int key = fieldIndex(m_fields[static_cast<size_t>(f)].keyField);
    return lookupByKey(f, key >= 0 ? m_format.value(row, key) : Value());
}

Value ClientDataSet::lookupByKey(int f, const Value& key) const
{
    const Field& lookup = m_fields[static_cast<size_t>(f)];
    const ClientDataSet* other = lookup.lookupDataSet;
    // With no lookup dataset, a NULL key, or no matching row, the result is an empty Value.
    if (!other || isNull(key))
        return {};
    const int record = other->findRecord(other->fieldIndex(lookup.lookupKeyField), key);
    if (record < 0)
        return {};
    const int result = other->fieldIndex(lookup.lookupResultField);
    const Value found = other->m_format.value(other->m_rows[static_cast<size_t>(record)], result);
    // A lookup declared as text shows a date or number as its text.
    if (lookup.isText() && !isNull(found) && !std::holds_alternative<QString>(found))
        return displayText(other->m_fields[static_cast<size_t>(result)], found);
    return found;
}

// Matches by display text, not raw value, using a hash per field that is built on the first call
// and cached in m_lookupIndexes. Only the first record with a given text is kept, so a duplicate
// text resolves to the earliest record in m_order.
int ClientDataSet::findRecord(int f, const Value& key) const
{
    if (!isActive() || f < 0 || f >= dataFieldCount())
        return -1;
    auto index = m_lookupIndexes.find(f);
    if (index == m_lookupIndexes.end()) {
        QHash<QString, uint32_t> built;
        built.reserve(static_cast<qsizetype>(m_order.size()));
        const Field& field = m_fields[static_cast<size_t>(f)];
        for (uint32_t record : m_order) {
            const QString text = displayText(field, m_format.value(m_rows[record], f));
            if (!built.contains(text))
                built.insert(text, record);
        }
        index = m_lookupIndexes.emplace(f, std::move(built)).first;
    }
    const auto found = index->second.constFind(displayText(m_fields[static_cast<size_t>(f)], key));
    return found == index->second.constEnd() ? -1 : static_cast<int>(*found);
}

// Handles for every record in base order, whatever the filter or sort.
std::vector<RecordHandle> ClientDataSet::everyRecord() const
{
    std::vector<RecordHandle> records;
    records.reserve(m_order.size());
    for (uint32_t record : m_order)
        records.push_back(handleOf(record));
    return records;
}

bool ClientDataSet::isLive(RecordHandle record) const
{
    // A deleted record keeps its slot with a null row pointer.
    return m_rows[recordOf(record)] != nullptr;
}

Value ClientDataSet::storedValue(RecordHandle record, int f) const
{
    const uint8_t* row = m_rows[recordOf(record)];
    if (!row)
        throw DatabaseError(QStringLiteral("%1: o registro indicado foi excluído.").arg(m_name));
    // Fields past the data fields are lookups, computed on each read; a deleted record throws
    // DatabaseError.
    return f < dataFieldCount() ? m_format.value(row, f) : lookupValue(row, f);
}

} // namespace db
