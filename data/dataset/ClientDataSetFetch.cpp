#include "ClientDataSet.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "Statement.h"
#include "Transaction.h"

#include <cstring>

namespace db {

namespace {

constexpr int kProgressEvery = 10000;

// How one field is copied from the engine's row into ours, decided once per open.
struct ColumnCopy {
    enum class Kind { Integer32, Integer, Raw32, Varying, Converted, Blob };
    Kind kind;
    int column;
    unsigned offset;
    unsigned nullOffset;
};

std::vector<ColumnCopy> planCopies(const std::vector<Field>& fields, const RowFormat& format,
                                   const Statement& statement, const QString& dataset)
{
    std::vector<ColumnCopy> plan;
    for (int i = 0; i < format.columnCount(); ++i) {
        const QString& name = fields[static_cast<size_t>(i)].name;
        const int c = statement.columnIndex(name);
        // A table missing a column fails to open, naming the column.
        if (c < 0)
            throw DatabaseError(QStringLiteral("%1: a coluna %2 não foi encontrada na consulta.").arg(dataset, name));
        const Column& column = statement.column(c);
        ColumnCopy copy{ColumnCopy::Kind::Converted, c, column.offset, column.nullOffset};
        switch (format.type(i)) {
        case FieldType::Integer:
            if (column.type == SQL_LONG && column.scale == 0)
                copy.kind = ColumnCopy::Kind::Integer32;
            else if (column.type == SQL_SHORT || column.type == SQL_INT64)
                copy.kind = ColumnCopy::Kind::Integer;
            break;
        case FieldType::Date:
            if (column.type == SQL_TYPE_DATE)
                copy.kind = ColumnCopy::Kind::Raw32;
            break;
        case FieldType::Time:
            if (column.type == SQL_TYPE_TIME)
                copy.kind = ColumnCopy::Kind::Raw32;
            break;
        case FieldType::Text:
            if (column.type == SQL_VARYING)
                copy.kind = ColumnCopy::Kind::Varying;
            break;
        case FieldType::Blob:
            copy.kind = ColumnCopy::Kind::Blob;
            break;
        case FieldType::FixedText:
        case FieldType::Float:
            break;
        }
        plan.push_back(copy);
    }
    return plan;
}

} // namespace

void ClientDataSet::fetchRows()
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("%1: sem conexão com o banco de dados.").arg(m_name));
    Transaction transaction(*m_connection);
    Statement statement(transaction, m_commandText);
    for (const auto& [name, value] : m_params)
        if (statement.parameterNames().contains(name.toUpper()))
            statement.setValue(name, value);
    statement.execute();
    const std::vector<ColumnCopy> plan = planCopies(m_fields, m_format, statement, m_name);

    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_arena.clear();
    clearChangeLog();
    forgetIndexes();

    RowFormat::Builder builder(m_format);
    while (statement.fetch()) {
        const unsigned char* data = statement.rowData();
        builder.clear();
        for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
            const ColumnCopy& copy = plan[static_cast<size_t>(i)];
            short null;
            std::memcpy(&null, data + copy.nullOffset, sizeof null);
            if (null) {
                builder.setNull(i);
                continue;
            }
            const unsigned char* p = data + copy.offset;
            switch (copy.kind) {
            case ColumnCopy::Kind::Integer32:
            case ColumnCopy::Kind::Raw32: {
                int32_t value;
                std::memcpy(&value, p, sizeof value);
                builder.setFixed32(i, value);
                break;
            }
            case ColumnCopy::Kind::Integer:
                builder.setFixed32(i, static_cast<int32_t>(statement.intValue(copy.column)));
                break;
            case ColumnCopy::Kind::Varying: {
                uint16_t length;
                std::memcpy(&length, p, sizeof length);
                builder.setBytes(i, std::string_view(reinterpret_cast<const char*>(p) + sizeof length, length));
                break;
            }
            case ColumnCopy::Kind::Blob:
                builder.setValue(i, statement.blob(copy.column));
                break;
            case ColumnCopy::Kind::Converted:
                builder.setValue(i, statement.value(copy.column));
                break;
            }
        }
        uint8_t* row = m_arena.allocate(builder.size());
        builder.write(row);
        m_order.push_back(static_cast<uint32_t>(m_rows.size()));
        m_rows.push_back(row);
        if (m_fetchProgress && m_rows.size() % kProgressEvery == 0)
            m_fetchProgress(static_cast<int>(m_rows.size()));
    }
    transaction.commit();
    if (m_fetchProgress)
        m_fetchProgress(static_cast<int>(m_rows.size()));
}

} // namespace db
