/*
 * Maps each field of a client dataset to a column of a fetched statement and copies the current
 * row into a RowFormat::Builder. The constructor decides once, for each field, how its value is
 * taken: straight from the statement's row buffer when the engine type already fits the field, or
 * through the statement's own conversion otherwise. copy is then called once for each fetched row
 * and reads that buffer at the offsets recorded in the plan.
 */
#include "data/dataset/RowCopy.h"

#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"

#include <cstring>

namespace db {

RowCopy::RowCopy(const std::vector<Field>& fields, const RowFormat& format, const Statement& statement,
                 const QString& dataSet)
{
    for (int i = 0; i < format.columnCount(); ++i) {
        const QString& name = fields[static_cast<size_t>(i)].name;
        // Columns are found by name, so the query may list them in an order other than the
        // fields'.
        const int c = statement.columnIndex(name);
        // A table missing a column fails to open, naming the column.
        if (c < 0)
            throw DatabaseError(QStringLiteral("%1: a coluna %2 não foi encontrada na consulta.").arg(dataSet, name));
        const db::Column& column = statement.column(c);
        // Converted is the default; the switch only picks a faster kind when the engine type fits
        // the field.
        Column copy{Column::Kind::Converted, c, column.offset, column.nullOffset};
        switch (format.type(i)) {
        case FieldType::Integer:
            // Only an unscaled 32-bit integer is read raw; 16- and 64-bit columns go through
            // intValue, and a scaled one stays Converted.
            if (column.type == SQL_LONG && column.scale == 0)
                copy.kind = Column::Kind::Integer32;
            else if (column.type == SQL_SHORT || column.type == SQL_INT64)
                copy.kind = Column::Kind::Integer;
            break;
        case FieldType::Date:
            // Dates and times are stored as the engine's 32-bit codes, copied unchanged.
            if (column.type == SQL_TYPE_DATE)
                copy.kind = Column::Kind::Raw32;
            break;
        case FieldType::Time:
            if (column.type == SQL_TYPE_TIME)
                copy.kind = Column::Kind::Raw32;
            break;
        case FieldType::Text:
            if (column.type == SQL_VARYING)
                copy.kind = column.inCodePage ? Column::Kind::CodePageVarying : Column::Kind::Varying;
            break;
        case FieldType::Blob:
            copy.kind = Column::Kind::Blob;
            break;
        case FieldType::FixedText:
        // These two kinds always go through value().
        case FieldType::Float:
            break;
        }
        m_plan.push_back(copy);
    }
    // One reusable UTF-8 buffer per field, so converting a text on each row need not allocate once
    // the buffer has grown.
    m_converted.resize(m_plan.size());
}

void RowCopy::copy(const Statement& statement, RowFormat::Builder& builder) const
{
    const unsigned char* data = statement.rowData();
    builder.clear();
    for (int i = 0; i < static_cast<int>(m_plan.size()); ++i) {
        const Column& copy = m_plan[static_cast<size_t>(i)];
        short null;
        // The NULL indicator is a short, and any nonzero value means NULL; the value bytes are
        // then left unread.
        std::memcpy(&null, data + copy.nullOffset, sizeof null);
        if (null) {
            builder.setNull(i);
            continue;
        }
        const unsigned char* p = data + copy.offset;
        switch (copy.kind) {
        case Column::Kind::Integer32:
        case Column::Kind::Raw32: {
            int32_t value;
            std::memcpy(&value, p, sizeof value);
            builder.setFixed32(i, value);
            break;
        }
        case Column::Kind::Integer:
            builder.setFixed32(i, static_cast<int32_t>(statement.intValue(copy.column)));
            break;
        case Column::Kind::Varying: {
            uint16_t length;
            // A VARCHAR is a 16-bit length followed by that many bytes, for example length 3
            // followed by "abc".
            std::memcpy(&length, p, sizeof length);
            builder.setBytes(i, std::string_view(reinterpret_cast<const char*>(p) + sizeof length, length));
            break;
        }
        case Column::Kind::CodePageVarying: {
            uint16_t length;
            std::memcpy(&length, p, sizeof length);
            const QByteArrayView bytes(reinterpret_cast<const char*>(p) + sizeof length, length);
            // A text all in ASCII is already its UTF-8: copied as it is, like any other.
            const qsizetype ascii = CodePage::asciiPrefix(bytes);
            if (ascii == bytes.size()) {
                builder.setBytes(i, std::string_view(bytes.data(), length));
                break;
            }
            std::string& utf8 = m_converted[static_cast<size_t>(i)];
            utf8.assign(bytes.data(), static_cast<size_t>(ascii));
            statement.codePage()->appendUtf8(bytes.sliced(ascii), utf8);
            builder.setBytes(i, utf8);
            break;
        }
        case Column::Kind::Blob:
            // Blobs are fetched through the statement on each row and are never read from the
            // buffer.
            builder.setValue(i, statement.blob(copy.column));
            break;
        case Column::Kind::Converted:
            builder.setValue(i, statement.value(copy.column));
            break;
        }
    }
}

} // namespace db
