#include "data/dataset/ClientDataSet.h"

#include "data/dataset/RowCopy.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db {

namespace {

constexpr int kProgressEvery = 10000;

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
    const RowCopy plan(m_fields, m_format, statement, m_name);

    m_rows.clear();
    m_order.clear();
    m_view.clear();
    m_arena.clear();
    clearChangeLog();
    forgetIndexes();
    ++m_generation; // handles of the rows read before now name nothing
    emit rowsReplaced();

    RowFormat::Builder builder(m_format);
    while (statement.fetch()) {
        plan.copy(statement, builder);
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

void ClientDataSet::openOn(const std::vector<std::vector<Value>>& rows)
{
    close();
    for (const std::vector<Value>& values : rows) {
        m_order.push_back(static_cast<uint32_t>(m_rows.size()));
        m_rows.push_back(storeRow(values));
    }
    m_state = State::Browse;
    rebuildView(false);
    emit stateChanged();
    emit layoutChanged();
    setCurrent(m_view.empty() ? -1 : 0);
}

} // namespace db
