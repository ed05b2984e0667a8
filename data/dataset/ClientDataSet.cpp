/*
 * Keeps a table's rows in memory as packed byte rows in an arena, lets callers browse, edit,
 * insert and delete them, and logs each change until applyUpdates hands the set to
 * Provider::apply. m_rows maps a record number to its current packed row, or null once it is
 * deleted. m_order keeps the live records in fetch order, and m_view lists the records shown, with
 * m_current an index into m_view. edit and insert copy values into m_buffer; post packs the buffer
 * into a new row, logs the change with the row it replaces, and places the record in the view. A
 * detail set registered by setMaster is opened, closed, emptied, cancelled and written back
 * through its master.
 */
#include "data/dataset/ClientDataSet.h"

#include "common/ShortDate.h"
#include "data/dataset/Provider.h"
#include "data/firebird/DatabaseError.h"

namespace db {

ClientDataSet::ClientDataSet(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
    setObjectName(name);
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setTableName(const QString& table, bool quoteIdentifiers)
{
    m_tableName = table;
    m_quoteIdentifiers = quoteIdentifiers;
}

void ClientDataSet::addField(const Field& field)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("%1: campos só podem ser declarados com o conjunto fechado.").arg(m_name));
    // Data fields come first, in column order, so that their index is their column.
    auto at = m_fields.end();
    // Non-data fields are appended, and a data field goes before the first non-data one. Example:
    // with [ID, NOME, lookup X], adding data field DATA puts it at index 2 and moves X to 3.
    if (field.kind == FieldKind::Data)
        at = std::find_if(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.kind != FieldKind::Data; });
    m_fields.insert(at, field);
    forgetTableRead(); // rows kept from an earlier read have the old layout
    m_arena.clear();
    m_fieldByName.clear();
    // The whole name map is rebuilt because an insertion shifts the index of every later field.
    // Keys are upper-cased, which makes fieldIndex case-insensitive.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fieldByName.insert(m_fields[i].name.toUpper(), static_cast<int>(i));
    std::vector<FieldType> types;
    for (const Field& f : m_fields)
        if (f.kind == FieldKind::Data)
            types.push_back(f.type);
    // The format holds only the data fields, in field order, so a data field's index is also its
    // index in the format.
    m_format = RowFormat(types);
}

void ClientDataSet::addAggregate(const QString& name, const QString& expression)
{
    const QString text = expression.trimmed();
    // Example: " Sum( VALOR ) " gives function "sum" and column "VALOR". When there is no
    // parenthesis these values are discarded by the check below.
    const qsizetype open = text.indexOf(u'(');
    const QString function = text.left(open).trimmed().toLower();
    const QString column = text.mid(open + 1).chopped(1).trimmed();
    // Only sum and count are accepted, in any letter case, and the text must end with the closing
    // parenthesis.
    if (open < 0 || !text.endsWith(u')') || (function != QLatin1String("sum") && function != QLatin1String("count")))
        throw DatabaseError(QStringLiteral("%1: agregado inválido \"%2\".").arg(m_name, expression));
    // The column must already be declared, so aggregates are added after their fields.
    const int field = fieldIndex(column);
    if (field < 0)
        throw DatabaseError(QStringLiteral("%1: o agregado %2 usa o campo desconhecido %3.").arg(m_name, name, column));
    m_aggregates.push_back({name, function == QLatin1String("sum"), field});
}

void ClientDataSet::setParam(const QString& name, const Value& value)
{
    // Names match without regard to case; an existing value is replaced in place, and a new name
    // is appended.
    for (auto& [key, stored] : m_params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    }
    m_params.emplace_back(name, value);
}

void ClientDataSet::setMaster(ClientDataSet* master, const QString& masterField, const QString& detailField)
{
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    // Being listed in the master's details is what lets the master's open, close, refresh, remove,
    // cancelUpdates and changeCount reach this set.
    master->m_details.push_back(this);
    connect(master, &ClientDataSet::currentChanged, this, &ClientDataSet::masterMoved);
    connect(master, &ClientDataSet::layoutChanged, this, &ClientDataSet::masterMoved);
}

int ClientDataSet::fieldIndex(const QString& name) const
{
    return m_fieldByName.value(name.toUpper(), -1);
}

const Field& ClientDataSet::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: campo \"%2\" não encontrado.").arg(m_name, name));
    return m_fields[static_cast<size_t>(index)];
}

void ClientDataSet::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("%1: o conjunto de dados está fechado.").arg(m_name));
}

void ClientDataSet::requireBrowse(const char* action) const
{
    requireActive();
    if (m_state != State::Browse)
        throw DatabaseError(QStringLiteral("%1: não é possível %2 enquanto um registro está em edição.")
                                .arg(m_name, QString::fromUtf8(action)));
}

void ClientDataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void ClientDataSet::open()
{
    if (isActive())
        return;
    if (m_master && !m_master->isActive()) {
        m_master->open(); // opens its details, this one among them
        return;
    }
    fetchRows();
    // The state is set directly, not through setState, so stateChanged is emitted only once, after
    // the details have opened too.
    m_state = State::Browse;
    rebuildView(false);
    for (ClientDataSet* detail : m_details)
        detail->open();
    emit stateChanged();
    emit layoutChanged();
    setCurrent(m_view.empty() ? -1 : 0);
}

void ClientDataSet::close()
{
    if (!isActive())
        return;
    for (ClientDataSet* detail : m_details)
        detail->close();
    // The rows as read stay for the next open, which then reads only what changed.
    if (!m_tableRead.stamp.isValid() || !m_changes.empty()) {
        forgetTableRead();
        m_arena.clear();
    }
    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_buffer.clear();
    clearChangeLog();
    forgetIndexes();
    ++m_generation;
    m_current = -1;
    // With no rows left there is no current row, and both ends are reported as reached, as for an
    // empty set.
    m_bof = m_eof = true;
    setState(State::Inactive);
    emit rowsReplaced();
    emit layoutChanged();
    emit currentChanged();
}

void ClientDataSet::refresh()
{
    requireBrowse("atualizar");
    // changeCount includes the details' pending changes, so a pending detail change also blocks
    // the refresh.
    if (changeCount() > 0)
        throw DatabaseError(
            QStringLiteral("%1: há alterações pendentes; não é possível atualizar os dados.").arg(m_name));
    // The key is read before fetchRows because value(0) reads the current row, which the fetch
    // replaces.
    const Value key = m_current >= 0 && dataFieldCount() > 0 ? value(0) : Value();
    fetchRows();
    rebuildView(false);
    for (ClientDataSet* detail : m_details) {
        detail->fetchRows();
        detail->rebuildView(false);
    }
    emit layoutChanged();
    // Stay on the same row (by its first column) when it is still there.
    if (!isNull(key) && locate(m_fields[0].name, key))
        return;
    setCurrent(m_view.empty() ? -1 : 0);
}

uint32_t ClientDataSet::currentRecord() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_view.size()))
        throw DatabaseError(QStringLiteral("Não há registro selecionado."));
    return m_view[static_cast<size_t>(m_current)];
}

void ClientDataSet::first()
{
    requireActive();
    // Moving first posts a pending edit or insert; if post throws, the move does not happen.
    if (m_state != State::Browse)
        post();
    setCurrent(m_view.empty() ? -1 : 0);
    m_bof = true;
}

void ClientDataSet::last()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    setCurrent(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
}

void ClientDataSet::next()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    // At the last row the current row stays and only m_eof is set, which ends a loop that calls
    // next until eof.
    if (m_current + 1 < static_cast<int>(m_view.size()))
        setCurrent(m_current + 1);
    else
        m_eof = true;
}

void ClientDataSet::prior()
{
    requireActive();
    if (m_state != State::Browse)
        post();
    if (m_current > 0)
        setCurrent(m_current - 1);
    else
        m_bof = true;
}

void ClientDataSet::moveTo(int recNo)
{
    requireActive();
    if (m_state != State::Browse)
        post();
    if (recNo >= 0 && recNo < static_cast<int>(m_view.size()))
        setCurrent(recNo);
}

bool ClientDataSet::locate(const QString& fieldName, const Value& wanted)
{
    requireActive();
    // A data field is read from the packed row; any other known field goes through lookupValue.
    // field throws for an unknown name.
    const int f = field(fieldName).kind == FieldKind::Data ? fieldIndex(fieldName) : -1;
    for (size_t i = 0; i < m_view.size(); ++i) {
        const uint8_t* row = m_rows[m_view[i]];
        const Value v = f >= 0 ? m_format.value(row, f) : lookupValue(row, fieldIndex(fieldName));
        // The scan covers only the view, so rows a filter hides are never found, and the first
        // match wins. Variant equality needs the same alternative: qint64 5 does not match double
        // 5.0.
        if (v == wanted) {
            setCurrent(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void ClientDataSet::setCurrent(int index)
{
    const bool moved = index != m_current;
    m_current = index;
    m_bof = index <= 0;
    // Example: with three rows shown, index 2 gives bof false and eof true, and index 0 gives bof
    // true.
    m_eof = index < 0 || index >= static_cast<int>(m_view.size()) - 1;
    if (m_view.empty())
        m_bof = m_eof = true;
    // The signal is also emitted when a valid index stays the same, so a row that changed under
    // the same index is shown again.
    if (moved || index >= 0)
        emit currentChanged();
}

void ClientDataSet::edit()
{
    requireActive();
    // While editing or inserting, a second edit does nothing and the buffer is kept.
    if (m_state != State::Browse)
        return;
    // currentRecord throws when no row is current, so there is nothing to edit.
    const uint32_t record = currentRecord();
    m_buffer.assign(static_cast<size_t>(dataFieldCount()), Value());
    for (int i = 0; i < dataFieldCount(); ++i)
        m_buffer[static_cast<size_t>(i)] = m_format.value(m_rows[record], i);
    m_editing = record;
    setState(State::Edit);
}

void ClientDataSet::insert()
{
    startInsert(false);
}

void ClientDataSet::append()
{
    startInsert(true);
}

void ClientDataSet::startInsert(bool atEnd)
{
    requireActive();
    if (m_state != State::Browse)
        post();
    m_buffer.assign(static_cast<size_t>(dataFieldCount()), Value());
    // A detail's link field starts with the value of the master's current row, but only when the
    // master has rows.
    if (m_master && m_master->recordCount() > 0) {
        const int link = fieldIndex(m_detailField);
        if (link >= 0 && link < dataFieldCount())
            m_buffer[static_cast<size_t>(link)] = m_master->value(m_masterField);
    }
    // Known before anyone hears of the insert, so a grid places the new row right at once.
    m_insertedAt = atEnd ? static_cast<int>(m_view.size()) : std::max(m_current, 0);
    // The new record number is the next free slot in m_rows. The row is pushed only on post, so a
    // cancelled insert leaves m_rows unchanged.
    m_editing = static_cast<uint32_t>(m_rows.size());
    setState(State::Insert);
    emit currentChanged();
}

void ClientDataSet::checkRequired() const
{
    for (int i = 0; i < dataFieldCount(); ++i) {
        const Field& f = m_fields[static_cast<size_t>(i)];
        if (f.required && isNull(m_buffer[static_cast<size_t>(i)]))
            throw DatabaseError(QStringLiteral("O campo '%1' precisa de um valor.").arg(f.name));
    }
}

const uint8_t* ClientDataSet::storeRow(const std::vector<Value>& values, const uint8_t* basis)
{
    RowFormat::Builder builder(m_format);
    for (int i = 0; i < dataFieldCount(); ++i) {
        const Value& value = values[static_cast<size_t>(i)];
        // A time equal to the one in the row being replaced keeps its stored 32 bits, instead of
        // being encoded again from the value.
        if (basis && m_format.type(i) == FieldType::Time && !isNull(value) && value == m_format.value(basis, i))
            builder.setFixed32(i, m_format.fixed32(basis, i));
        else
            builder.setValue(i, value);
    }
    // The replaced row stays in the arena; the change log refers to it as the original.
    uint8_t* row = m_arena.allocate(builder.size());
    builder.write(row);
    return row;
}

void ClientDataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // While aboutToPost is being emitted, refuseValue also records its message, so a refusal
    // counts even if a handler catches the exception.
    m_handingOver = true;
    m_handoverRefusal.clear();
    emit aboutToPost();
    m_handingOver = false;
    // A control whose text was refused has shown why; the row must not be stored without it.
    if (!m_handoverRefusal.isEmpty())
        throw DatabaseError(m_handoverRefusal);
    checkRequired();
    const uint32_t record = m_editing;
    const uint8_t* row = storeRow(m_buffer, m_state == State::Edit ? m_rows[record] : nullptr);
    if (m_state == State::Insert) {
        m_rows.push_back(row);
        // In fetch order the new row goes before the row that was current.
        const auto before = m_insertedAt < static_cast<int>(m_view.size())
                                ? std::find(m_order.begin(), m_order.end(), m_view[static_cast<size_t>(m_insertedAt)])
                                : m_order.end();
        m_order.insert(before, record);
        logChange(record, ChangeKind::Inserted, nullptr);
    } else {
        // The change is logged before the row is replaced, so the original is the row before this
        // edit. For a record already logged, logChange keeps the first original.
        logChange(record, ChangeKind::Modified, m_rows[record]);
        m_rows[record] = row;
    }
    m_buffer.clear();
    forgetLookupIndexes();
    updateLeadingBytes(record);
    setState(State::Browse);
    // Listeners hear of the stored record before placeInView moves it.
    emit recordStored(handleOf(record));
    placeInView(record);
}

void ClientDataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.clear();
    setState(State::Browse);
    // The current index is clamped to the view: an empty view gives -1.
    setCurrent(std::min(m_current, static_cast<int>(m_view.size()) - 1));
    emit layoutChanged();
}

void ClientDataSet::remove()
{
    requireActive();
    // A row still being inserted is not in m_rows, so removing it only discards the buffer.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // An edit in progress is discarded, not posted, before the row is deleted.
    if (m_state == State::Edit)
        cancel();
    // A row's details go with it, in the same write-back: no detail row outlives its master.
    for (ClientDataSet* detail : m_details)
        detail->removeEveryRow();
    const uint32_t record = currentRecord();
    logChange(record, ChangeKind::Deleted, m_rows[record]);
    // The slot is emptied, not erased, so the record numbers of other rows and of the change log
    // stay valid.
    m_rows[record] = nullptr;
    m_order.erase(std::find(m_order.begin(), m_order.end(), record));
    m_view.erase(m_view.begin() + m_current);
    forgetLookupIndexes();
    emit recordStored(handleOf(record));
    // The current row is valid again before anyone hears of the change.
    setCurrent(std::min(m_current, static_cast<int>(m_view.size()) - 1));
    emit layoutChanged();
}

void ClientDataSet::removeEveryRow()
{
    if (!isActive())
        return;
    // Also the rows a filter hides.
    const bool wasFiltered = m_filtered;
    // setFiltered(false) shows the hidden rows; the earlier filter state is restored afterwards.
    setFiltered(false);
    while (!m_view.empty()) {
        // Each pass removes the row at the top, and each remove also empties that set's own
        // details.
        first();
        remove();
    }
    setFiltered(wasFiltered);
}

void ClientDataSet::logChange(uint32_t record, ChangeKind kind, const uint8_t* original)
{
    m_sortedValid = false; // a changed, new or deleted row may sort elsewhere
    const auto found = m_changeOf.find(record);
    if (found == m_changeOf.end()) {
        // The first change of a record stores its original. A later Modified changes nothing, and
        // a later Deleted only changes the kind. Example: Modified then Deleted becomes Deleted
        // with the row as fetched; Inserted then Modified stays Inserted with no original.
        m_changeOf.emplace(record, m_changes.size());
        m_changes.push_back({record, kind, original});
        return;
    }
    Change& change = m_changes[found->second];
    if (kind == ChangeKind::Deleted && change.kind == ChangeKind::Inserted) {
        // A row inserted and deleted before any write-back never reaches the database.
        dropChange(record);
        return;
    }
    if (kind == ChangeKind::Deleted)
        change.kind = ChangeKind::Deleted; // keeps the values as fetched
}

void ClientDataSet::dropChange(uint32_t record)
{
    const auto found = m_changeOf.find(record);
    if (found == m_changeOf.end())
        return;
    const size_t index = found->second;
    m_changes.erase(m_changes.begin() + static_cast<std::ptrdiff_t>(index));
    m_changeOf.erase(found);
    // Later entries move down one place. Example: dropping the entry at 1 of 0, 1, 2 makes the
    // entry at 2 index 1.
    for (auto& entry : m_changeOf)
        if (entry.second > index)
            --entry.second;
}

void ClientDataSet::clearChangeLog()
{
    m_changes.clear();
    m_changeOf.clear();
}

int ClientDataSet::changeCount() const
{
    // The count includes every detail's changes, recursively.
    int count = static_cast<int>(m_changes.size());
    for (const ClientDataSet* detail : m_details)
        count += detail->changeCount();
    return count;
}

void ClientDataSet::cancelUpdates()
{
    cancel();
    // Newest change first. Inserted records are emptied and leave the order; a modified or deleted
    // record gets its original back, and a deleted one rejoins the order.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        if (it->kind == ChangeKind::Inserted) {
            m_rows[it->record] = nullptr;
            m_order.erase(std::find(m_order.begin(), m_order.end(), it->record));
        } else {
            if (!m_rows[it->record])
                m_order.push_back(it->record);
            m_rows[it->record] = it->original;
        }
    }
    // Records go back into record-number order, undoing the places that inserts and re-added
    // deletions had in the order.
    std::sort(m_order.begin(), m_order.end());
    clearChangeLog();
    forgetIndexes();
    rebuildView();
    emit rowsReplaced();
    emit layoutChanged();
    for (ClientDataSet* detail : m_details)
        detail->cancelUpdates();
}

ApplyResult ClientDataSet::applyUpdates(int maxErrors)
{
    // A detail writes back through its master, so master and details go out in the same
    // write-back.
    if (m_master)
        return m_master->applyUpdates(maxErrors);
    // A pending edit is posted first so it is part of the write-back; post may throw, for example
    // when a required field is empty.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // With nothing pending, master and details included, the result is an empty success and the
    // connection is not touched.
    if (changeCount() == 0)
        return {};
    if (!m_connection)
        throw DatabaseError(QStringLiteral("%1: sem conexão com o banco de dados.").arg(m_name));
    const ApplyResult result = Provider::apply(*m_connection, *this, maxErrors);
    return result;
}

std::vector<Value> ClientDataSet::pendingValues(const QString& fieldName) const
{
    const int f = fieldIndex(fieldName);
    if (f < 0 || f >= dataFieldCount())
        field(fieldName); // throws with the name
    std::vector<Value> values;
    for (const Change& change : m_changes) {
        // A deleted record's slot is null, so its values come from the original; an inserted or
        // modified record uses its current row.
        const uint8_t* row = change.kind == ChangeKind::Deleted ? change.original : m_rows[change.record];
        if (row)
            values.push_back(m_format.value(row, f));
    }
    return values;
}

Value ClientDataSet::value(int f) const
{
    requireActive();
    if (f < 0 || f >= static_cast<int>(m_fields.size()))
        throw DatabaseError(QStringLiteral("%1: campo inexistente.").arg(m_name));
    if (m_state == State::Edit || m_state == State::Insert) {
        if (f < dataFieldCount())
            return m_buffer[static_cast<size_t>(f)];
        // A lookup of the row being edited follows the key as edited.
        const int key = fieldIndex(m_fields[static_cast<size_t>(f)].keyField);
        return lookupByKey(f, m_buffer[static_cast<size_t>(key)]);
    }
    // In browse mode with no current row, the result is a null Value, not an exception.
    if (m_current < 0)
        return {};
    const uint8_t* row = m_rows[currentRecord()];
    return f < dataFieldCount() ? m_format.value(row, f) : lookupValue(row, f);
}

Value ClientDataSet::value(const QString& fieldName) const
{
    const int f = fieldIndex(fieldName);
    if (f < 0)
        field(fieldName); // throws with the name
    return value(f);
}

Value ClientDataSet::valueAt(int recNo, int f) const
{
    requireActive();
    // Only the current row during an edit or insert reads the buffer; every other row reads as
    // stored.
    if (recNo == m_current && m_state != State::Browse)
        return value(f);
    return storedValueAt(recNo, f);
}

Value ClientDataSet::storedValueAt(int recNo, int f) const
{
    requireActive();
    // m_view.at throws std::out_of_range for a record number outside the view.
    const uint8_t* row = m_rows[m_view.at(static_cast<size_t>(recNo))];
    return f < dataFieldCount() ? m_format.value(row, f) : lookupValue(row, f);
}

int ClientDataSet::insertPosition() const
{
    // The result is -1 unless inserting, and is clamped into 0..recordCount.
    return m_state == State::Insert ? std::clamp(m_insertedAt, 0, recordCount()) : -1;
}

RecordHandle ClientDataSet::recordAt(int recNo) const
{
    // A negative record number during an insert names the row being inserted, which m_rows does
    // not hold yet.
    if (recNo < 0)
        return m_state == State::Insert ? handleOf(m_editing) : RecordHandle();
    return recNo < recordCount() ? handleOf(m_view[static_cast<size_t>(recNo)]) : RecordHandle();
}

QString ClientDataSet::asString(const QString& fieldName) const
{
    return displayText(fieldName);
}

qint64 ClientDataSet::asInteger(const QString& fieldName) const
{
    const Value v = value(fieldName);
    if (const auto* n = std::get_if<qint64>(&v))
        return *n;
    // A double is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<qint64>(*d);
    if (const auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        const qint64 n = s->trimmed().toLongLong(&ok);
        // Blank text gives 0; text that does not parse as a whole number throws.
        if (!ok && !s->trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(*s));
        return n;
    }
    return 0;
}

QDate ClientDataSet::asDate(const QString& fieldName) const
{
    const Value v = value(fieldName);
    if (const auto* d = std::get_if<QDate>(&v))
        return *d;
    // Text is parsed with the short date format; text that does not parse gives an invalid QDate.
    if (const auto* s = std::get_if<QString>(&v))
        return QDate::fromString(s->trimmed(), shortDateFormat());
    return {};
}

QTime ClientDataSet::asTime(const QString& fieldName) const
{
    const Value v = value(fieldName);
    const auto* t = std::get_if<QTime>(&v);
    return t ? *t : QTime();
}

QByteArray ClientDataSet::asBytes(const QString& fieldName) const
{
    const Value v = value(fieldName);
    if (const auto* b = std::get_if<QByteArray>(&v))
        return *b;
    if (const auto* s = std::get_if<QString>(&v))
        return s->toUtf8();
    return {};
}

QString ClientDataSet::displayText(const Field& f, const Value& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* n = std::get_if<qint64>(&v))
        return QString::number(*n);
    // Any non-empty displayFormat means two decimals, whatever it says: 3.5 shows as "3.50". With
    // no format, the shortest form is used.
    if (const auto* d = std::get_if<double>(&v))
        return QString::number(*d, 'f', f.displayFormat.isEmpty() ? -1 : 2);
    if (const auto* date = std::get_if<QDate>(&v))
        return date->toString(shortDateFormat());
    if (const auto* time = std::get_if<QTime>(&v))
        return time->toString(f.displayFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : f.displayFormat);
    // Blob bytes show as empty text; other byte values are decoded as UTF-8.
    if (const auto* b = std::get_if<QByteArray>(&v))
        return f.type == FieldType::Blob ? QString() : QString::fromUtf8(*b);
    return {};
}

QString ClientDataSet::displayText(const QString& fieldName) const
{
    return displayText(field(fieldName), value(fieldName));
}

void ClientDataSet::setValue(const QString& fieldName, const Value& v)
{
    const int f = fieldIndex(fieldName);
    if (f < 0)
        field(fieldName);
    setValue(f, v);
}

void ClientDataSet::setValue(int f, const Value& v)
{
    requireActive();
    if (m_state == State::Browse)
        throw DatabaseError(QStringLiteral("%1: o registro não está em edição.").arg(m_name));
    const Field& target = m_fields[static_cast<size_t>(f)];
    if (f >= dataFieldCount())
        throw DatabaseError(
            QStringLiteral("%1: o campo %2 é calculado e não pode ser alterado.").arg(m_name, target.name));
    // A string given to a field that is neither text nor blob is parsed by setText, so "12" in an
    // Integer field is stored as 12.
    if (const auto* s = std::get_if<QString>(&v); s && !target.isText() && target.type != FieldType::Blob) {
        setText(target.name, *s);
        return;
    }
    // checkText checks only a string given to a text field; other values go into the buffer as
    // they are.
    checkText(target, v);
    m_buffer[static_cast<size_t>(f)] = v;
    emit fieldChanged(f);
}

void ClientDataSet::refuseValue(const QString& message)
{
    // It always throws. During the aboutToPost handover it also keeps the message for post to
    // throw again.
    if (m_handingOver)
        m_handoverRefusal = message;
    throw DatabaseError(message);
}

void ClientDataSet::checkText(const Field& target, const Value& v)
{
    const auto* text = std::get_if<QString>(&v);
    if (!text || !target.isText())
        return;
    // The width counts characters as the engine does, one per code point: a character
    // outside the basic plane takes two QChars and is still one character. One of the
    // two without the other is half a character, cut off by whatever passed the text on.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        // Example: "a😀" is three QChars but two characters. A high surrogate that ends the text is
        // refused as half a character.
        const bool paired = c.isHighSurrogate() ? i + 1 < text->size() && text->at(i + 1).isLowSurrogate()
                                                : !c.isLowSurrogate() || (i > 0 && text->at(i - 1).isHighSurrogate());
        if (!paired)
            refuseValue(QStringLiteral("O campo %1 tem um caractere incompleto, cortado ao meio; apague-o e "
                                       "digite-o de novo.")
                            .arg(target.name));
        if (!c.isLowSurrogate())
            ++characters;
    }
    // A width of 0 or less sets no limit.
    if (target.width > 0 && characters > target.width)
        refuseValue(QStringLiteral("O campo %1 aceita no máximo %2 caracteres; o texto tem %3.")
                        .arg(target.name)
                        .arg(target.width)
                        .arg(characters));
}

void ClientDataSet::setText(const QString& fieldName, const QString& text)
{
    const int f = fieldIndex(fieldName);
    const Field& target = field(fieldName);
    // The trimmed text is used only for parsing; a text field keeps the text exactly as given.
    const QString trimmed = text.trimmed();
    Value v;
    if (target.isText()) {
        checkText(target, text);
        v = text;
    } else if (target.type == FieldType::Blob) {
        v = text.toUtf8();
    } else if (!trimmed.isEmpty()) {
        bool ok = false;
        switch (target.type) {
        case FieldType::Integer: {
            const qint64 n = trimmed.toLongLong(&ok);
            // The value must fit 32 bits: "3000000000" parses but is refused.
            ok = ok && n >= INT32_MIN && n <= INT32_MAX;
            v = n;
            break;
        }
        case FieldType::Float:
            // The Brazilian locale reads a decimal comma and dot group separators: "1.234,5" gives
            // 1234.5.
            v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(trimmed, &ok);
            break;
        case FieldType::Date: {
            const QDate date = QDate::fromString(trimmed, shortDateFormat());
            ok = date.isValid();
            v = date;
            break;
        }
        case FieldType::Time: {
            // Seconds are optional: "14:30" is read as 14:30:00.
            QTime time = QTime::fromString(trimmed, QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(trimmed, QStringLiteral("HH:mm"));
            ok = time.isValid();
            v = time;
            break;
        }
        // Other field types leave ok false, so any non-blank text for them is refused.
        default:
            break;
        }
        if (!ok)
            refuseValue(QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(text, target.name));
    }
    m_buffer[static_cast<size_t>(f)] = v;
    emit fieldChanged(f);
}

Value ClientDataSet::aggregate(const QString& name) const
{
    for (const Aggregate& a : m_aggregates) {
        if (a.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        qint64 count = 0;
        double sum = 0;
        bool whole = true;
        // valueAt runs over the view, so filtered-out rows are skipped and the row being edited
        // counts with its edited values.
        for (int i = 0; i < recordCount(); ++i) {
            const Value v = valueAt(i, a.field);
            if (isNull(v))
                continue;
            ++count;
            if (const auto* n = std::get_if<qint64>(&v))
                sum += static_cast<double>(*n);
            else if (const auto* d = std::get_if<double>(&v)) {
                sum += *d;
                whole = false;
            }
        }
        if (!a.sum)
            return recordCount() == 0 ? Value() : Value(count);
        if (count == 0)
            return {};
        // The total stays integer only when every value was one: 2 + 3 gives qint64 5, while 2 +
        // 0.5 gives 2.5.
        return whole ? Value(static_cast<qint64>(sum)) : Value(sum);
    }
    throw DatabaseError(QStringLiteral("%1: agregado \"%2\" não encontrado.").arg(m_name, name));
}

size_t ClientDataSet::memoryUsed() const
{
    size_t indexes = 0;
    for (const auto& [field, leading] : m_leadingBytes)
        indexes += leading.capacity() * sizeof(uint64_t);
    // Capacities are counted, not sizes, so reserved but unused space is included.
    return m_arena.bytesReserved() + m_rows.capacity() * sizeof(const uint8_t*) +
           (m_order.capacity() + m_view.capacity() + m_sorted.capacity()) * sizeof(uint32_t) + indexes;
}

void ClientDataSet::forgetLookupIndexes()
{
    m_lookupIndexes.clear();
}

// Clears everything derived from row contents; close and cancelUpdates call it, while post and
// remove clear only the lookup indexes.
void ClientDataSet::forgetIndexes()
{
    m_lookupIndexes.clear();
    m_leadingBytes.clear();
    m_sortedValid = false;
}

QString ClientDataSet::describeRow(uint32_t record, const uint8_t* row) const
{
    Q_UNUSED(record);
    // Without a row, or without fields, only the table name describes it.
    if (!row || m_fields.empty())
        return m_tableName;
    // By the key, or by the first column (the id, in every table) when none is declared.
    const std::vector<int> shown = m_keyFields.empty() ? std::vector<int>{0} : m_keyFields;
    QStringList terms;
    for (const int f : shown) {
        const Field& field = m_fields[static_cast<size_t>(f)];
        terms << QStringLiteral("%1 = %2").arg(field.name, displayText(field, m_format.value(row, f)));
    }
    // Example: table VAGAS with key VAGA_CODIGO 12 gives "VAGAS VAGA_CODIGO = 12"; several key
    // fields are joined by ", ".
    return m_tableName + u' ' + terms.join(QStringLiteral(", "));
}

} // namespace db
