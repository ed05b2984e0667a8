/*
 * Prepares one SQL command in a transaction, binds values by parameter name, runs it, and reads
 * the current output row column by column into Qt types. The constructor rewrites named
 * parameters, prepares the command and lays out the row buffer from the output metadata; setValue
 * or setValueAt fill m_values; execute builds or reuses an input message from those values and
 * either opens a cursor for a select or runs the command at once; fetch advances the cursor, and
 * the readers decode the bytes at each column's offset, converting text between the legacy code
 * page and UTF-8 per column.
 */
#include "data/firebird/Statement.h"

#include "common/ShortDate.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Transaction.h"

#include <cstring>

using namespace Firebird;

namespace db {

namespace {

constexpr qint64 kJulianDayOfDateZero = 2400001; // 17 November 1858, day 0 of ISC_DATE
constexpr unsigned kBlobChunk = 32768;
constexpr unsigned kNone = 0;
constexpr unsigned kUtf8 = 4;

// Byte width of one character, used to turn a text column's byte length into its declared
// character count; any set other than the two listed counts as one byte.
unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case 4: // UTF8
        return 4;
    case 3: // UNICODE_FSS
        return 3;
    default:
        return 1;
    }
}

template <typename T>
T readAs(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
void writeAs(unsigned char* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

// Brings a scaled integer to a whole number: scale 2 multiplies by 100, scale -2 divides by 100
// truncating toward zero, so 12345 at scale -2 gives 123.
qint64 scaledToInteger(qint64 raw, int scale)
{
    for (; scale > 0; --scale)
        raw *= 10;
    for (; scale < 0; ++scale)
        raw /= 10;
    return raw;
}

// Describes a parameter as a nullable value of a type whose size never varies.
void setFixedType(ThrowStatusWrapper* status, IMetadataBuilder* builder, unsigned index, unsigned type, unsigned length)
{
    // type + 1 sets the low bit, which marks the parameter nullable; the readers clear that bit
    // again with & ~1u.
    builder->setType(status, index, type + 1);
    builder->setSubType(status, index, 0);
    builder->setScale(status, index, 0);
    builder->setLength(status, index, length);
}

} // namespace

// m_databaseCodePage stays empty for a database of character set NONE and otherwise holds the code
// page the connection names; m_values gets one slot per "?" of the rewritten text.
Statement::Statement(Transaction& transaction, const QString& sql)
    : m_transaction(transaction)
    , m_codePage(transaction.connection().legacyCodePage())
    , m_databaseCodePage(transaction.connection().characterSet() == QLatin1String("NONE")
                             ? std::nullopt
                             : CodePage::named(transaction.connection().characterSet()))
    , m_parameters(NamedParameters::parse(sql))
    , m_values(static_cast<size_t>(m_parameters.names.size()))
{
    const QByteArray text = m_parameters.sql.toUtf8();
    IAttachment* attachment = transaction.connection().handle();
    fb::guarded([&](ThrowStatusWrapper* status) {
        // The engine is given the rewritten text with positional markers; the output metadata must
        // be held before describeColumns and the row buffer can use it.
        m_statement.reset(attachment->prepare(status, transaction.handle(), 0, text.constData(), SQL_DIALECT_V6,
                                              IStatement::PREPARE_PREFETCH_METADATA));
        m_type = m_statement->getType(status);
        m_output.reset(m_statement->getOutputMetadata(status));
        m_declaredInput.reset(m_statement->getInputMetadata(status));
        describeColumns();
        // The row buffer is sized once from the output message and reused by every fetch.
        m_row = std::make_unique<unsigned char[]>(m_output->getMessageLength(status));
    });
}

Statement::~Statement()
{
    fb::Status status;
    try {
        // A successful close or free gives the interface back to the library, so the pointer is
        // only let go; when either throws, reset releases the reference instead. The cursor is
        // closed before the statement is freed.
        if (m_cursor) {
            m_cursor->close(&status);
            m_cursor.release();
        }
    } catch (const FbException&) {
        m_cursor.reset();
    }
    try {
        if (m_statement) {
            m_statement->free(&status);
            m_statement.release();
        }
    } catch (const FbException&) {
        m_statement.reset();
    }
}

void Statement::describeColumns()
{
    fb::guarded([&](ThrowStatusWrapper* status) {
        const unsigned count = m_output->getCount(status);
        m_columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column& c = m_columns[i];
            c.name = QString::fromUtf8(m_output->getAlias(status, i));
            c.relation = QString::fromUtf8(m_output->getRelation(status, i));
            // Clearing the low bit drops the nullable flag so type checks compare against the
            // plain SQL type.
            c.type = m_output->getType(status, i) & ~1u;
            c.subType = m_output->getSubType(status, i);
            c.length = m_output->getLength(status, i);
            c.scale = m_output->getScale(status, i);
            // Only the low byte is kept, the character-set number that kNone and bytesPerCharacter
            // are compared with.
            c.charSet = m_output->getCharSet(status, i) & 0xFF;
            // A column is decoded through the legacy code page only when one is set and the column
            // is text or a text blob (sub-type 1) of character set NONE.
            c.inCodePage = m_codePage && c.charSet == kNone && (c.isText() || (c.isBlob() && c.subType == 1));
            // e.g. a CHAR of 40 bytes in UTF8 gives 10 characters; columns that are not text get
            // 0.
            c.charLength = c.isText() ? c.length / bytesPerCharacter(c.charSet) : 0;
            c.offset = m_output->getOffset(status, i);
            c.nullOffset = m_output->getNullOffset(status, i);
        }
    });
}

int Statement::columnIndex(const QString& name) const
{
    // Matches the column alias ignoring case and returns the first match, or -1 when none matches.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void Statement::setValue(const QString& name, const Value& value)
{
    // The parser upper-cased every name, so matching is case-insensitive; each position that uses
    // the name is set, and a name the command lacks throws.
    const QString key = name.toUpper();
    bool found = false;
    for (qsizetype i = 0; i < m_parameters.names.size(); ++i) {
        if (m_parameters.names[i] == key) {
            m_values[static_cast<size_t>(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw DatabaseError(QStringLiteral("O comando não tem o parâmetro \"%1\".").arg(name));
}

std::vector<unsigned> Statement::inputSignature(ThrowStatusWrapper* status) const
{
    std::vector<unsigned> signature;
    signature.reserve(m_values.size());
    for (unsigned i = 0; i < m_values.size(); ++i) {
        const Value& value = m_values[i];
        // Packs the Value alternative into the top byte and, for text needing more bytes than
        // declared, that byte count into the low bits: a 100-character string for a 200-byte slot
        // adds 300, one of 50 characters adds nothing. Equal signatures let execute reuse the
        // input message.
        unsigned entry = static_cast<unsigned>(value.index()) << 24;
        if (const auto* text = std::get_if<QString>(&value)) {
            const auto needed = static_cast<unsigned>(text->size()) * 3; // UTF-16 unit -> at most 3 UTF-8 bytes
            if (needed > m_declaredInput->getLength(status, i))
                entry |= needed;
        }
        signature.push_back(entry);
    }
    return signature;
}

void Statement::setValueAt(int position, Value value)
{
    // position is zero-based; the message reports it one-based.
    if (position < 0 || position >= static_cast<int>(m_values.size()))
        throw DatabaseError(QStringLiteral("O comando não tem o parâmetro %1.").arg(position + 1));
    m_values[static_cast<size_t>(position)] = std::move(value);
}

IMessageMetadata* Statement::buildInput(ThrowStatusWrapper* status)
{
    const unsigned count = static_cast<unsigned>(m_values.size());
    // The builder starts from the declared metadata, so a null parameter skipped below keeps the
    // type the engine described.
    fb::Ref<IMetadataBuilder> builder(m_declaredInput->getBuilder(status));
    for (unsigned i = 0; i < count; ++i) {
        const Value& value = m_values[i];
        if (db::isNull(value))
            continue; // keep the declared type; only the null flag matters
        // Any non-null value for a blob parameter, text or bytes, is sent as a blob id that
        // writeInputValue fills in.
        if ((m_declaredInput->getType(status, i) & ~1u) == SQL_BLOB) {
            setFixedType(status, builder.get(), i, SQL_BLOB, sizeof(ISC_QUAD));
            continue;
        }
        if (const auto* text = std::get_if<QString>(&value)) {
            const unsigned declared = m_declaredInput->getLength(status, i);
            const auto needed = static_cast<unsigned>(text->size()) * 3;
            builder->setType(status, i, SQL_VARYING + 1);
            // The length is the largest of 1, the declared length and three bytes per UTF-16 unit:
            // 10 characters into a 40-byte slot give 40, 20 characters give 60.
            builder->setLength(status, i, std::max({1u, declared, needed}));
            // A NONE text parameter under a legacy code page takes the raw code-page bytes; any
            // other text is declared UTF-8.
            builder->setCharSet(status, i, inputInCodePage(status, i) ? kNone : kUtf8);
        } else if (std::holds_alternative<qint64>(value)) {
            setFixedType(status, builder.get(), i, SQL_INT64, sizeof(ISC_INT64));
        } else if (std::holds_alternative<double>(value)) {
            setFixedType(status, builder.get(), i, SQL_DOUBLE, sizeof(double));
        } else if (std::holds_alternative<QDate>(value)) {
            setFixedType(status, builder.get(), i, SQL_TYPE_DATE, sizeof(ISC_DATE));
        } else if (std::holds_alternative<QTime>(value) || std::holds_alternative<EngineTime>(value)) {
            setFixedType(status, builder.get(), i, SQL_TYPE_TIME, sizeof(ISC_TIME));
        } else if (std::holds_alternative<QDateTime>(value)) {
            setFixedType(status, builder.get(), i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
        } else if (std::holds_alternative<bool>(value)) {
            setFixedType(status, builder.get(), i, SQL_BOOLEAN, sizeof(FB_BOOLEAN));
        } else {
            // Whatever value is left over, bytes aimed at a parameter that is not a blob among
            // them, is refused here.
            throw DatabaseError(QStringLiteral("Dados binários só podem ir para uma coluna BLOB (parâmetro %1).")
                                    .arg(m_parameters.names[static_cast<qsizetype>(i)]));
        }
    }
    return builder->getMetadata(status);
}

ISC_QUAD Statement::writeBlob(ThrowStatusWrapper* status, const QByteArray& bytes)
{
    ISC_QUAD id{};
    // The blob is created in the statement's transaction and written in kBlobChunk pieces; its id
    // is what the parameter slot holds.
    IBlob* blob = m_transaction.connection().handle()->createBlob(status, m_transaction.handle(), &id, 0, nullptr);
    try {
        for (qsizetype at = 0; at < bytes.size(); at += kBlobChunk) {
            const unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(kBlobChunk, bytes.size() - at));
            blob->putSegment(status, chunk, bytes.constData() + at);
        }
        blob->close(status);
    } catch (...) {
        // If a segment or the close fails, the handle is released before the error goes on.
        blob->release();
        throw;
    }
    return id;
}

void Statement::writeInputValue(ThrowStatusWrapper* status, IMessageMetadata* metadata, unsigned index,
                                unsigned char* buffer)
{
    const Value& value = m_values[index];
    unsigned char* p = buffer + metadata->getOffset(status, index);
    // The null indicator is written for every parameter, -1 for null and 0 otherwise, before any
    // value bytes.
    writeAs<short>(buffer + metadata->getNullOffset(status, index), db::isNull(value) ? -1 : 0);
    if (db::isNull(value))
        return;
    if ((metadata->getType(status, index) & ~1u) == SQL_BLOB) {
        const QByteArray* bytes = std::get_if<QByteArray>(&value);
        // A blob slot takes bytes as they are, or text encoded the same way as for a text column.
        const QByteArray content = bytes ? *bytes : encodeText(status, index, std::get<QString>(value));
        writeAs(p, writeBlob(status, content));
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray encoded = encodeText(status, index, *text);
        // A VARYING value is a two-byte length followed by the encoded bytes, whose room
        // buildInput set at three bytes per UTF-16 unit.
        writeAs<ISC_USHORT>(p, static_cast<ISC_USHORT>(encoded.size()));
        std::memcpy(p + sizeof(ISC_USHORT), encoded.constData(), static_cast<size_t>(encoded.size()));
    } else if (const auto* integer = std::get_if<qint64>(&value)) {
        writeAs<ISC_INT64>(p, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        writeAs(p, *real);
    } else if (const auto* date = std::get_if<QDate>(&value)) {
        writeAs(p, encodeDate(*date));
    } else if (const auto* time = std::get_if<QTime>(&value)) {
        writeAs(p, encodeTime(*time));
    } else if (const auto* exact = std::get_if<EngineTime>(&value)) {
        // EngineTime already holds the engine's own time units and is written unconverted.
        writeAs<ISC_TIME>(p, exact->units);
    } else if (const auto* stamp = std::get_if<QDateTime>(&value)) {
        writeAs(p, ISC_TIMESTAMP{encodeDate(stamp->date()), encodeTime(stamp->time())});
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        writeAs<FB_BOOLEAN>(p, *flag ? FB_TRUE : FB_FALSE);
    }
}

bool Statement::inputInCodePage(ThrowStatusWrapper* status, unsigned index) const
{
    // True only for a declared text or text-blob parameter of character set NONE while a legacy
    // code page is set.
    if (!m_codePage)
        return false;
    const unsigned type = m_declaredInput->getType(status, index) & ~1u;
    const bool text = type == SQL_TEXT || type == SQL_VARYING ||
                      (type == SQL_BLOB && m_declaredInput->getSubType(status, index) == 1);
    return text && (m_declaredInput->getCharSet(status, index) & 0xFF) == kNone;
}

QByteArray Statement::encodeText(ThrowStatusWrapper* status, unsigned index, const QString& text) const
{
    // Three cases: a code-page parameter is sent in the legacy code page; under a database
    // character set that is a code page other than UTF-8 the text is only checked against it and
    // then sent as UTF-8; otherwise UTF-8 goes unchecked.
    const bool inCodePage = inputInCodePage(status, index);
    const CodePage* codePage = inCodePage ? m_codePage : nullptr;
    if (!codePage && m_databaseCodePage && m_databaseCodePage->kind() != CodePage::Kind::Utf8)
        codePage = &*m_databaseCodePage;
    if (!codePage)
        return text.toUtf8();
    QString refused;
    if (std::optional<QByteArray> bytes = codePage->encode(text, &refused))
        return inCodePage ? *bytes : text.toUtf8();
    // A character the old workstations' code page has no byte for would come back as
    // something else: refuse it, naming it and where it was going.
    QString field = m_labels.value(static_cast<qsizetype>(index));
    // The field is named by its label for this position when one is set, else by its parameter
    // name; the character is shown as at least four upper-case hex digits, e.g. U+20AC.
    if (field.isEmpty())
        field = m_parameters.names.value(static_cast<qsizetype>(index));
    throw DatabaseError(QStringLiteral("O campo %1 não aceita o caractere \"%2\" (U+%3): o banco de dados guarda "
                                       "o texto na página de código %4, que não o tem.")
                            .arg(field, refused,
                                 QStringLiteral("%1")
                                     .arg(refused.isEmpty() ? 0u : refused.toUcs4().value(0), 4, 16, QLatin1Char('0'))
                                     .toUpper(),
                                 codePage->name()));
}

void Statement::execute()
{
    fb::guarded([&](ThrowStatusWrapper* status) {
        // A new run first closes any cursor the previous run left open.
        if (m_cursor) {
            m_cursor->close(status);
            m_cursor.release();
        }
        m_hasRow = false;
        // Rows written in a loop bind the same types each time: describe them once.
        std::vector<unsigned> signature = inputSignature(status);
        // The input message and buffer are rebuilt only on the first run or when a value's type or
        // its text size no longer matches the last signature.
        if (!m_input || signature != m_inputSignature) {
            m_input.reset(buildInput(status));
            m_inputBuffer = std::make_unique<unsigned char[]>(m_input->getMessageLength(status));
            m_inputSignature = std::move(signature);
        }
        for (unsigned i = 0; i < m_values.size(); ++i)
            writeInputValue(status, m_input.get(), i, m_inputBuffer.get());
        ITransaction* transaction = m_transaction.handle();
        // A select opens a cursor and has no current row until fetch; any other command runs at
        // once, and when it has output columns its single row lands in m_row and becomes current.
        if (m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd) {
            m_cursor.reset(m_statement->openCursor(status, transaction, m_input.get(), m_inputBuffer.get(),
                                                   m_output.get(), 0));
            return;
        }
        const bool hasOutput = !m_columns.empty();
        m_statement->execute(status, transaction, m_input.get(), m_inputBuffer.get(),
                             hasOutput ? m_output.get() : nullptr, hasOutput ? m_row.get() : nullptr);
        m_hasRow = hasOutput;
    });
}

bool Statement::fetch()
{
    // Without an open cursor, fetch runs the command first; a command that opens none then reports
    // no row, and runs again on each such call.
    if (!m_cursor)
        execute();
    if (!m_cursor)
        return false;
    try {
        // The status kept in m_fetchStatus serves every fetch, its exception converted by rethrow
        // as guarded would; any result but RESULT_OK, the end of the rows included, leaves no
        // current row.
        m_hasRow = m_cursor->fetchNext(&m_fetchStatus, m_row.get()) == IStatus::RESULT_OK;
    } catch (const FbException& error) {
        fb::rethrow(error);
    }
    return m_hasRow;
}

quint64 Statement::affectedRows() const
{
    return fb::guarded([&](ThrowStatusWrapper* status) { return m_statement->getAffectedRecords(status); });
}

const unsigned char* Statement::field(int index) const
{
    // Every reader passes through here, so reading with no current row throws.
    if (!m_hasRow)
        throw DatabaseError(QStringLiteral("Não há linha corrente para ler."));
    return m_row.get() + m_columns[static_cast<size_t>(index)].offset;
}

bool Statement::isNull(int index) const
{
    // Called only for its current-row check; a non-zero indicator short means null.
    field(index);
    return readAs<short>(m_row.get() + m_columns[static_cast<size_t>(index)].nullOffset) != 0;
}

qint64 Statement::intValue(int index) const
{
    const Column& c = column(index);
    const unsigned char* p = field(index);
    switch (c.type) {
    case SQL_SHORT:
        return scaledToInteger(readAs<ISC_SHORT>(p), c.scale);
    case SQL_LONG:
        return scaledToInteger(readAs<ISC_LONG>(p), c.scale);
    case SQL_INT64:
        return scaledToInteger(readAs<ISC_INT64>(p), c.scale);
    default:
        break;
    }
    bool ok = false;
    // Columns that are not integers are parsed from their text: a VARCHAR holding " 42 " gives 42,
    // and text that does not parse throws.
    const qint64 parsed = text(index).trimmed().toLongLong(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("A coluna %1 não é um número inteiro.").arg(c.name));
    return parsed;
}

double Statement::doubleValue(int index) const
{
    const Column& c = column(index);
    const unsigned char* p = field(index);
    double scale = 1;
    // The negative scale becomes a divisor: -2 gives 0.01, so 12345 reads as 123.45.
    for (int s = c.scale; s < 0; ++s)
        scale /= 10;
    switch (c.type) {
    case SQL_FLOAT:
        return readAs<float>(p);
    case SQL_DOUBLE:
        return readAs<double>(p);
    case SQL_SHORT:
        return readAs<ISC_SHORT>(p) * scale;
    case SQL_LONG:
        return readAs<ISC_LONG>(p) * scale;
    case SQL_INT64:
        return static_cast<double>(readAs<ISC_INT64>(p)) * scale;
    default:
        return text(index).toDouble();
    }
}

QByteArrayView Statement::textBytes(int index) const
{
    const Column& c = column(index);
    const unsigned char* p = field(index);
    // VARYING bytes follow a two-byte length; CHAR bytes span the whole declared length, padding
    // included.
    if (c.type == SQL_VARYING)
        return QByteArrayView(reinterpret_cast<const char*>(p) + sizeof(ISC_USHORT), readAs<ISC_USHORT>(p));
    if (c.type == SQL_TEXT)
        return QByteArrayView(reinterpret_cast<const char*>(p), c.length);
    throw DatabaseError(QStringLiteral("A coluna %1 não é de texto.").arg(c.name));
}

QString Statement::text(int index) const
{
    const Column& c = column(index);
    if (isNull(index))
        return {};
    switch (c.type) {
    case SQL_VARYING:
        return decodeText(index, textBytes(index));
    case SQL_TEXT: {
        // A multi-byte character set pads the column to its byte length; keep the
        // declared number of characters, blanks included, as the column defines it.
        QString s = decodeText(index, textBytes(index));
        // e.g. CHAR(10) in UTF8 is 40 bytes: "abc" decodes as "abc" and 37 blanks and is cut to
        // "abc" and 7 blanks; blanks within the first ten characters stay.
        qsizetype end = s.size();
        while (end > static_cast<qsizetype>(c.charLength) && s[end - 1] == u' ')
            --end;
        s.truncate(end);
        return s;
    }
    case SQL_BLOB:
        return decodeText(index, blob(index));
    case SQL_TYPE_DATE:
        return date(index).toString(shortDateFormat());
    case SQL_TYPE_TIME:
        return time(index).toString(QStringLiteral("HH:mm:ss"));
    case SQL_TIMESTAMP:
        return timestamp(index).toString(shortDateTimeFormat());
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QString::number(doubleValue(index));
    case SQL_BOOLEAN:
        return readAs<FB_BOOLEAN>(field(index)) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Scaled integers are printed through doubleValue, whole ones through intValue.
        return c.scale < 0 ? QString::number(doubleValue(index)) : QString::number(intValue(index));
    }
}

QString Statement::decodeText(int index, QByteArrayView bytes) const
{
    // inCodePage was settled per column in describeColumns; all other text is read as UTF-8.
    return column(index).inCodePage ? m_codePage->decode(bytes) : QString::fromUtf8(bytes);
}

int32_t Statement::raw32(int index) const
{
    return readAs<int32_t>(field(index));
}

QDate Statement::decodeDate(ISC_DATE date)
{
    // e.g. 2000-01-01 has Julian day 2451545, which is ISC_DATE 51544; encodeDate does the
    // reverse.
    return QDate::fromJulianDay(kJulianDayOfDateZero + date);
}

QTime Statement::decodeTime(ISC_TIME time)
{
    // ISC_TIME counts ten-thousandths of a second, so dividing by 10 gives milliseconds and drops
    // the last digit; 12:00 is 432000000 units.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10));
}

ISC_DATE Statement::encodeDate(const QDate& date)
{
    return static_cast<ISC_DATE>(date.toJulianDay() - kJulianDayOfDateZero);
}

ISC_TIME Statement::encodeTime(const QTime& time)
{
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
}

QDate Statement::date(int index) const
{
    if (isNull(index))
        return {};
    const Column& c = column(index);
    if (c.type == SQL_TYPE_DATE)
        return decodeDate(readAs<ISC_DATE>(field(index)));
    if (c.type == SQL_TIMESTAMP)
        return timestamp(index).date();
    // Other columns are parsed from their text in the short date format; text that does not parse
    // gives an invalid QDate, not an error.
    return QDate::fromString(text(index).trimmed(), shortDateFormat());
}

QTime Statement::time(int index) const
{
    if (isNull(index))
        return {};
    const Column& c = column(index);
    if (c.type == SQL_TYPE_TIME)
        return decodeTime(readAs<ISC_TIME>(field(index)));
    if (c.type == SQL_TIMESTAMP)
        return timestamp(index).time();
    return QTime::fromString(text(index).trimmed(), QStringLiteral("HH:mm:ss"));
}

QDateTime Statement::timestamp(int index) const
{
    if (isNull(index))
        return {};
    const auto stamp = readAs<ISC_TIMESTAMP>(field(index));
    return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
}

QByteArray Statement::blob(int index) const
{
    if (isNull(index))
        return {};
    ISC_QUAD id = readAs<ISC_QUAD>(field(index));
    QByteArray content;
    fb::guarded([&](ThrowStatusWrapper* status) {
        fb::Ref<IBlob> blob(m_transaction.connection().handle()->openBlob(status, m_transaction.handle(), &id, 0,
                                                                          nullptr));
        char chunk[kBlobChunk];
        for (;;) {
            unsigned read = 0;
            const int result = blob->getSegment(status, sizeof chunk, chunk, &read);
            // RESULT_SEGMENT means the chunk filled before the segment ended, so reading goes on;
            // any other result, the end of the data included, ends the loop.
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            content.append(chunk, read);
        }
        blob->close(status);
        // As in the destructor, a successful close gives the blob back, so the owner only lets go
        // of it.
        blob.release();
    });
    return content;
}

Value Statement::value(int index) const
{
    if (isNull(index))
        return {};
    const Column& c = column(index);
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // An integer column with a scale comes back as a double, e.g. NUMERIC(9,2) stored as 12345
        // gives 123.45.
        return c.scale == 0 ? Value(intValue(index)) : Value(doubleValue(index));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return doubleValue(index);
    case SQL_TYPE_DATE:
        return date(index);
    case SQL_TYPE_TIME:
        return time(index);
    case SQL_TIMESTAMP:
        return timestamp(index);
    case SQL_BOOLEAN:
        return readAs<FB_BOOLEAN>(field(index)) != 0;
    case SQL_BLOB:
        // A sub-type 1 blob is text and is decoded; other blobs come back as raw bytes.
        return c.subType == 1 ? Value(text(index)) : Value(blob(index));
    default:
        return text(index);
    }
}

} // namespace db
