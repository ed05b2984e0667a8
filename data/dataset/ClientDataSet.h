#pragma once

#include "data/dataset/ApplyResult.h"
#include "data/dataset/Field.h"
#include "data/dataset/FilterExpression.h"
#include "data/dataset/ReadStamp.h"
#include "data/dataset/RecordHandle.h"
#include "data/dataset/RowFormat.h"
#include "data/firebird/Value.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

class Connection;
class Transaction;

// An in-memory table over one query: every row fetched at open, a current row, the
// states browse/edit/insert, a change log with the values as fetched, a filter, a sort
// column, aggregates, lookup fields and, for a detail, the rows of the master's current
// row. ApplyUpdates writes the change log back in one transaction.
class ClientDataSet : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit ClientDataSet(const QString& name, QObject* parent = nullptr);
    ~ClientDataSet() override;

    // Definition, before the first open.
    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }
    void setCommandText(const QString& sql) { m_commandText = sql; }
    const QString& commandText() const { return m_commandText; }
    // The table the write-back addresses, and whether it quotes identifiers.
    void setTableName(const QString& table, bool quoteIdentifiers = false);
    const QString& tableName() const { return m_tableName; }
    bool quotesIdentifiers() const { return m_quoteIdentifiers; }
    void addField(const Field& field);
    void addAggregate(const QString& name, const QString& expression);
    void setParam(const QString& name, const Value& value);
    // Makes this dataset the detail of `master`: it shows the rows whose `detailField`
    // equals the master's current `masterField`, is fetched with the master, and its
    // changes are written back with the master's.
    void setMaster(ClientDataSet* master, const QString& masterField, const QString& detailField);
    ClientDataSet* master() const { return m_master; }
    // The columns that tell the table's rows apart: its id column or, for a detail whose
    // id is its master's, that id and the column naming the row's own subject. Without
    // them a single row cannot be read again from the database. Throws for an unknown
    // field.
    void setKeyFields(const QStringList& fieldNames);
    const QStringList& keyFields() const { return m_keyFieldNames; }

    const std::vector<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;     // any case; -1 when unknown
    const Field& field(const QString& name) const; // throws when unknown

    // Opening and closing. Rows fetched so far are reported while opening, so a splash
    // window can follow a large register.
    // A dataset over a whole table with an integer key of its own keeps the rows it read
    // when it closes; the next open or refresh then reads only the rows written since and
    // merges them in, leaving exactly what reading every row would. The rows are read in
    // full when it has no such key, is a detail, has pending changes, or when the database
    // cannot vouch for what changed (another file, counters that went back, an altered
    // table).
    void open();
    void close();
    void refresh();
    // Opens on rows the program worked out instead of a query's, one value per data field
    // in field order: a list printed from figures made in memory. Reading them again
    // (refresh) needs a query, and nothing is ever written back.
    void openOn(const std::vector<std::vector<Value>>& rows);
    bool isActive() const { return m_state != State::Inactive; }
    enum class ReadKind { None, Full, Changes };
    // How the rows came at the last open or refresh: all of them, or only those changed.
    ReadKind lastRead() const { return m_lastRead; }
    void setFetchProgress(std::function<void(int rows)> progress) { m_fetchProgress = std::move(progress); }

    // The rows that pass the filter, in sort order, and the current one among them.
    int recordCount() const { return static_cast<int>(m_view.size()); }
    int recNo() const { return m_current; } // 0-based; -1 when there is no row
    bool isEmpty() const { return m_view.empty(); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int recNo);
    bool locate(const QString& fieldName, const Value& value);

    // Editing the current row.
    State state() const { return m_state; }
    // A row is being edited or inserted.
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();

    // Reading and writing fields of the current row.
    Value value(int field) const;
    Value value(const QString& fieldName) const;
    QString asString(const QString& fieldName) const;
    qint64 asInteger(const QString& fieldName) const;
    QDate asDate(const QString& fieldName) const;
    QTime asTime(const QString& fieldName) const;
    QByteArray asBytes(const QString& fieldName) const;
    // The text a control shows: dates dd/mm/yyyy, times hh:mm:ss, NULL as "".
    QString displayText(const QString& fieldName) const;
    static QString displayText(const Field& field, const Value& value);
    void setValue(const QString& fieldName, const Value& value);
    void setValue(int field, const Value& value);
    // Stores text typed by the clerk, converted to the field's type; throws with a
    // message naming the field when it is not a number or date.
    void setText(const QString& fieldName, const QString& text);
    // Both refuse a text longer than its field's width in characters, with a message
    // naming the field and its limit, and a text holding half a character: a value is
    // never cut, nor stored with a character split.
    // Reads any row that passes the filter, by its position, without moving; the current
    // row reads as it is being edited.
    Value valueAt(int recNo, int field) const;
    // As valueAt, but always the row as posted, never the one being typed.
    Value storedValueAt(int recNo, int field) const;
    // While a row is being inserted: the position it will take among the rows (before
    // the row that was current, or after the last one when appended); -1 otherwise.
    int insertPosition() const;
    // Names the visible row at `recNo` or, with -1, the row being inserted, by the name it
    // keeps once posted; a default handle when there is no such row. A grid keeps these to
    // follow its rows when they reorder.
    RecordHandle recordAt(int recNo) const;
    // Every row the dataset holds, whatever the filter, in fetch order: for indexes a
    // screen keeps over all its rows. A row's values read as posted.
    std::vector<RecordHandle> everyRecord() const;
    // False once the row was deleted (or the insert given up); throws for a stale handle.
    bool isLive(RecordHandle record) const;
    // A data field of a live row as posted; throws for a stale handle or a deleted row.
    Value storedValue(RecordHandle record, int field) const;

    // Filter and sort.
    void setFilter(const QString& expression); // throws and keeps the old filter when bad
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    void setIndexFieldNames(const QString& fieldName);
    const QString& indexFieldNames() const { return m_sortField; }

    // Aggregates over the rows that pass the filter: NULL when no row passes.
    Value aggregate(const QString& name) const;

    // The change log.
    int changeCount() const; // this dataset's and its details'
    ApplyResult applyUpdates(int maxErrors = 0);
    // A rule the write-back checks in its own transaction before it writes this dataset's
    // changes, so nothing another workstation commits can slip in between. A text
    // returned refuses the whole write-back (FailureKind::Outdated): nothing is written
    // and every change stays pending.
    using WriteCheck = std::function<QString(Transaction& transaction)>;
    void setWriteCheck(WriteCheck check) { m_writeCheck = std::move(check); }
    // The values one field has in the rows with a pending change: as typed for a new or
    // changed row, as read for a deleted one.
    std::vector<Value> pendingValues(const QString& fieldName) const;
    void cancelUpdates();

    // A change the write-back refused. ApplyResult::Failure names the dataset (a
    // detail's own, for a detail row) and the row; with these the clerk sees what the
    // database holds now next to what was typed, and keeps the change pending or gives
    // it up. Each throws DatabaseError for a handle of rows read before the last open or
    // refresh.
    struct StoredRecord {
        bool gone = false;         // no row has the key: another workstation deleted it, or
                                   // it is a new row that was never stored
        std::vector<Value> values; // one per data field, in field order; empty when gone
    };
    struct PendingRecord {
        enum class Kind { Inserted, Modified, Deleted };
        Kind kind = Kind::Modified;
        std::vector<Value> values;   // the row as the clerk left it; for a deletion, as it was read
        std::vector<Value> original; // the row as it was read; empty for a new row
    };
    // Reads the row from the database now, found by the values its key fields had when
    // it was read (as typed, for a new row). Throws when the dataset has no key fields,
    // saying the row cannot be found, and when more than one row has the key.
    StoredRecord databaseRecord(RecordHandle record) const;
    // The clerk's pending change of the row; throws when the row has none.
    PendingRecord pendingRecord(RecordHandle record) const;
    // Whether the row has a change the write-back would send.
    bool hasPendingChange(RecordHandle record) const;
    // Gives up the clerk's change of the row and holds it as the database does now: a
    // changed or deleted row is read again, and disappears when another workstation
    // deleted it; a new row is simply dropped. The current row stays current (or its
    // place does, when it was the row that went), the filter and sort apply to the row
    // read, and observers hear layoutChanged and currentChanged. Only in browse state.
    void reloadRecord(RecordHandle record);

    // Bytes of row storage and bookkeeping, for the memory benchmark.
    size_t memoryUsed() const;

signals:
    void currentChanged();        // the current row moved
    void layoutChanged();         // rows came, went or changed order (open, filter, sort, post)
    void stateChanged();          // browse, edit, insert, inactive
    void fieldChanged(int field); // a value of the current row changed by setValue
    void aboutToPost();           // controls holding typed text hand it over now; a value
                                  // refused then stops the post
    void aboutToRead();           // the rows are about to be read from the database
    // One row's posted values changed, or it came or went (post, remove, reloadRecord).
    void recordStored(db::RecordHandle record);
    // Every row may be another now: read again, closed, or the change log given up.
    void rowsReplaced();

private:
    friend class Provider;
    enum class ChangeKind : uint8_t { Inserted, Modified, Deleted };
    struct Change {
        uint32_t record;
        ChangeKind kind;
        const uint8_t* original; // the row as fetched; null for inserted rows
    };
    struct Aggregate {
        QString name;
        bool sum = false; // else count
        int field = -1;
    };

    // Fetching (ClientDataSetFetch.cpp).
    void fetchRows();
    void readAllRows(Transaction& transaction);
    // Forgets what belonged to the rows held so far, before new ones take their place.
    void startNewRows();
    void reportProgress(size_t rows) const;
    // Reading only what changed (IncrementalRead.cpp).
    bool readsWholeTable() const;
    QString catalogueTableName() const;
    bool canReadChanges(const ReadStamp& stamp) const;
    // False, touching nothing but the row memory, when the rows read now do not line up
    // with those kept: the caller then reads every row.
    bool readChanges(Transaction& transaction);
    void keepTableRead(const ReadStamp& stamp, bool fullRead);
    void forgetTableRead();
    QString quotedName(const QString& name) const;
    // The visible rows (ClientDataSetView.cpp).
    void rebuildView(bool keepCurrent = true);
    const std::vector<uint32_t>& rowsInOrder();
    // After a new filter or sort: the edit is posted and the rows shown again.
    void reapplyView();
    // Which rows of a detail belong to the master's current row: those whose link field
    // holds the master's value. Read once per pass over the rows, not once per row.
    struct MasterLink {
        bool hasRow = false; // without a current master row no row belongs
        int field = -1;
        Value value;
    };
    MasterLink masterLink() const;
    bool passesFilter(uint32_t record) const { return passesFilter(record, masterLink()); }
    bool passesFilter(uint32_t record, const MasterLink& link) const;
    void sortRecords(std::vector<uint32_t>& records) const;
    void placeInView(uint32_t record);
    void setCurrent(int index);
    void startInsert(bool atEnd);
    void masterMoved();
    Value lookupValue(const uint8_t* row, int field) const;
    Value lookupByKey(int field, const Value& key) const;
    int findRecord(int field, const Value& key) const; // for lookups into this dataset

    void requireActive() const;
    void requireBrowse(const char* action) const;
    void checkRequired() const;
    void checkText(const Field& field, const Value& value);
    // Refuses a value; one refused while controls hand over their text stops the post.
    [[noreturn]] void refuseValue(const QString& message);
    uint32_t currentRecord() const;
    // `basis` is the row an edit started from: a time the clerk left alone keeps the
    // engine's precision, finer than QTime's.
    const uint8_t* storeRow(const std::vector<Value>& values, const uint8_t* basis = nullptr);
    void setState(State state);
    // Deletes every row the dataset holds now (for a detail: its master's current row's).
    void removeEveryRow();
    void logChange(uint32_t record, ChangeKind kind, const uint8_t* original);
    void dropChange(uint32_t record);
    void clearChangeLog();
    void forgetLookupIndexes();
    void forgetIndexes(); // lookups and leading bytes, when the rows are read anew
    int dataFieldCount() const { return m_format.columnCount(); }
    QString describeRow(uint32_t record, const uint8_t* row) const;
    // Reading single rows again (ClientDataSetReload.cpp).
    RecordHandle handleOf(uint32_t record) const { return {record, m_generation}; }
    uint32_t recordOf(RecordHandle handle) const;
    const Change* pendingChangeOf(uint32_t record) const;
    std::vector<Value> keyOf(uint32_t record) const;
    std::optional<std::vector<uint8_t>> readByKey(const std::vector<Value>& key) const;
    std::vector<Value> valuesOf(const uint8_t* row) const;

    QString m_name;
    Connection* m_connection = nullptr;
    QString m_commandText;
    QString m_tableName;
    bool m_quoteIdentifiers = false;
    std::vector<Field> m_fields;       // data fields first, in column order, then lookups
    QHash<QString, int> m_fieldByName; // upper-case name -> index
    std::vector<std::pair<QString, Value>> m_params;
    std::vector<Aggregate> m_aggregates;

    QStringList m_keyFieldNames;
    std::vector<int> m_keyFields;
    uint32_t m_generation = 1; // which reading of the rows the record handles belong to

    ClientDataSet* m_master = nullptr;
    QString m_masterField;
    QString m_detailField;
    std::vector<ClientDataSet*> m_details;

    RowFormat m_format;
    RowArena m_arena;
    std::vector<const uint8_t*> m_rows; // by record id; null once deleted
    std::vector<uint32_t> m_order;      // live records in fetch order, inserts in place
    std::vector<uint32_t> m_view;       // records passing filter and link, sorted
    std::vector<uint32_t> m_sorted;     // every live record in sort order, while valid
    bool m_sortedValid = false;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    State m_state = State::Inactive;
    std::vector<Value> m_buffer; // the row being edited or inserted
    bool m_handingOver = false;  // controls are handing over their text before a post
    QString m_handoverRefusal;
    uint32_t m_editing = 0; // its record id
    int m_insertedAt = -1;  // view position of a row being inserted

    std::vector<Change> m_changes;
    std::unordered_map<uint32_t, size_t> m_changeOf;

    QString m_filterText;
    FilterExpression m_filter;
    bool m_filtered = false;
    QString m_sortField;

    mutable std::unordered_map<int, QHash<QString, uint32_t>> m_lookupIndexes; // by field of this dataset
    // The first eight bytes of a text field for every record, for quick searches.
    std::unordered_map<int, std::vector<uint64_t>> m_leadingBytes;
    const std::vector<uint64_t>& leadingBytesOf(int field);
    void updateLeadingBytes(uint32_t record);
    std::function<void(int)> m_fetchProgress;
    WriteCheck m_writeCheck;

    // The last read of the whole table, kept across close: the rows as read, in the
    // table's order, and the memory they took when read in full (rows merged in since
    // add to it; past twice that, the table is read in full again).
    struct TableRead {
        ReadStamp stamp;
        std::vector<const uint8_t*> rows;
        size_t arenaBytes = 0;
    };
    TableRead m_tableRead;
    ReadKind m_lastRead = ReadKind::None;
};

} // namespace db
