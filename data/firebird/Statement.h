#pragma once

#include "data/firebird/CodePage.h"
#include "data/firebird/FirebirdApi.h"
#include "data/firebird/NamedParameters.h"
#include "data/firebird/Value.h"

#include <QByteArrayView>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace db {

class Transaction;

// What the engine tells of one output column.
struct Column {
    QString name;      // the column's alias in the select list
    QString relation;  // its table, when it comes straight from one
    unsigned type = 0; // SQL_xxx without the nullable bit
    int subType = 0;
    unsigned length = 0;     // bytes in the message
    unsigned charLength = 0; // declared characters, for text columns
    int scale = 0;
    unsigned charSet = 0;
    // Text of character set NONE in a database that keeps it in a code page (its bytes
    // are that code page's, not UTF-8).
    bool inCodePage = false;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool isText() const { return type == SQL_TEXT || type == SQL_VARYING; }
    bool isBlob() const { return type == SQL_BLOB; }
};

// A prepared statement with named parameters (":nome") bound by name. A select is read
// row by row with fetch(); any other statement runs with execute(), and the output of an
// EXECUTE PROCEDURE is then the current row.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QStringList& parameterNames() const { return m_parameters.names; }
    // Binds every occurrence of the parameter; throws when the statement has no such name.
    void setValue(const QString& name, const Value& value);
    // Binds the parameter at this position (0-based, in the order the names appear), for
    // loops that bind the same statement many times.
    void setValueAt(int position, Value value);

    // Names for the parameters, by position, in messages about their values (the
    // columns they go to, say); a parameter without one is named by its own name.
    void setLabels(QStringList labels) { m_labels = std::move(labels); }

    void execute();
    bool fetch();
    // Rows the last execute() inserted, updated or deleted.
    quint64 affectedRows() const;

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const Column& column(int index) const { return m_columns[static_cast<size_t>(index)]; }
    int columnIndex(const QString& name) const;

    bool isNull(int index) const;
    qint64 intValue(int index) const;
    double doubleValue(int index) const;
    QString text(int index) const;
    QDate date(int index) const;
    QTime time(int index) const;
    QDateTime timestamp(int index) const;
    QByteArray blob(int index) const;
    Value value(int index) const;

    // The current row as the engine wrote it: each column at its Column::offset, its
    // null flag (a short, non-zero for NULL) at Column::nullOffset. For loops that copy
    // whole result sets without converting each value.
    const unsigned char* rowData() const { return m_row.get(); }

    // The bytes of a text column in the current row, without copying: UTF-8, or the
    // code page's when Column::inCodePage. Fixed-length columns keep their blank
    // padding, as the engine sends it.
    QByteArrayView textBytes(int index) const;

    // The code page of Column::inCodePage texts; null when there are none.
    const CodePage* codePage() const { return m_codePage; }

    // The engine's own encoding of a fixed-size column of the current row (an ISC_DATE,
    // ISC_TIME or integer), copied without conversion.
    int32_t raw32(int index) const;

    static QDate decodeDate(ISC_DATE date);
    static QTime decodeTime(ISC_TIME time);
    static ISC_DATE encodeDate(const QDate& date);
    static ISC_TIME encodeTime(const QTime& time);

private:
    void describeColumns();
    std::vector<unsigned> inputSignature(Firebird::ThrowStatusWrapper* status) const;
    Firebird::IMessageMetadata* buildInput(Firebird::ThrowStatusWrapper* status);
    void writeInputValue(Firebird::ThrowStatusWrapper* status, Firebird::IMessageMetadata* metadata, unsigned index,
                         unsigned char* buffer);
    ISC_QUAD writeBlob(Firebird::ThrowStatusWrapper* status, const QByteArray& bytes);
    const unsigned char* field(int index) const;
    QString decodeText(int index, QByteArrayView bytes) const;
    QByteArray encodeText(Firebird::ThrowStatusWrapper* status, unsigned index, const QString& text) const;
    bool inputInCodePage(Firebird::ThrowStatusWrapper* status, unsigned index) const;

    Transaction& m_transaction;
    const CodePage* m_codePage = nullptr; // for text of character set NONE
    // The database's own single-byte character set, against which text is checked
    // before the engine refuses it in words of its own.
    std::optional<CodePage> m_databaseCodePage;
    QStringList m_labels;
    NamedParameters m_parameters;
    std::vector<Value> m_values; // one per positional parameter
    fb::Ref<Firebird::IStatement> m_statement;
    fb::Ref<Firebird::IMessageMetadata> m_declaredInput;
    fb::Ref<Firebird::IMessageMetadata> m_input; // described for the types last bound
    std::vector<unsigned> m_inputSignature;
    std::unique_ptr<unsigned char[]> m_inputBuffer;
    fb::Ref<Firebird::IMessageMetadata> m_output;
    fb::Ref<Firebird::IResultSet> m_cursor;
    std::vector<Column> m_columns;
    std::unique_ptr<unsigned char[]> m_row;
    unsigned m_type = 0;
    bool m_hasRow = false;
    fb::Status m_fetchStatus; // reused by every fetch of a large result set
};

} // namespace db
