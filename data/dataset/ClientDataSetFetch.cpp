#include "ClientDataSet.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "Statement.h"
#include "Transaction.h"

namespace db {

namespace {

constexpr int kProgressEvery = 10000;

// Which column of the query feeds each data field; a field without one is an error
// that names it, as a table missing a column must be.
std::vector<int> columnsFor(const std::vector<Field>& fields, int dataFields, const Statement& statement,
                            const QString& dataset)
{
    std::vector<int> columns(static_cast<size_t>(dataFields));
    for (int i = 0; i < dataFields; ++i) {
        const QString& name = fields[static_cast<size_t>(i)].name;
        columns[static_cast<size_t>(i)] = statement.columnIndex(name);
        if (columns[static_cast<size_t>(i)] < 0)
            throw DatabaseError(QStringLiteral("%1: a coluna %2 não foi encontrada na consulta.").arg(dataset, name));
    }
    return columns;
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
    const std::vector<int> columns = columnsFor(m_fields, dataFieldCount(), statement, m_name);

    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_arena.clear();
    clearChangeLog();
    forgetLookupIndexes();

    RowFormat::Builder builder(m_format);
    while (statement.fetch()) {
        builder.clear();
        for (int i = 0; i < dataFieldCount(); ++i) {
            const int c = columns[static_cast<size_t>(i)];
            if (statement.isNull(c)) {
                builder.setNull(i);
                continue;
            }
            switch (m_format.type(i)) {
            case FieldType::Integer:
                builder.setFixed32(i, static_cast<int32_t>(statement.intValue(c)));
                break;
            case FieldType::Date:
            case FieldType::Time:
                if (statement.column(c).type == SQL_TYPE_DATE || statement.column(c).type == SQL_TYPE_TIME)
                    builder.setFixed32(i, statement.raw32(c));
                else
                    builder.setValue(i, statement.value(c));
                break;
            case FieldType::Text:
                if (statement.column(c).type == SQL_VARYING) {
                    const QByteArrayView bytes = statement.textBytes(c);
                    builder.setBytes(i, std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
                } else {
                    builder.setValue(i, statement.text(c));
                }
                break;
            case FieldType::FixedText:
                builder.setValue(i, statement.text(c));
                break;
            case FieldType::Float:
                builder.setDouble(i, statement.doubleValue(c));
                break;
            case FieldType::Blob:
                builder.setValue(i, statement.blob(c));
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
