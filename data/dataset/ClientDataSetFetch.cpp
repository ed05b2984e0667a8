/*
 * Reads the dataset's rows from the database into the row store. fetchRows chooses the isolation
 * and, for a dataset over a whole table, takes a read stamp, tries to merge only the changed rows
 * and falls back to readAllRows. readAllRows runs the command with the parameters it names, copies
 * each fetched row into the arena and lists it in fetch order, after startNewRows has dropped
 * everything tied to the old rows. openOn fills the same store from values computed in memory.
 */
#include "data/dataset/ClientDataSet.h"

#include "data/dataset/RowCopy.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db {

namespace {

// Progress is reported at each multiple of this count, e.g. after 10000 and 20000 rows, and once
// more by fetchRows with the final count.
constexpr int kProgressEvery = 10000;

} // namespace

void ClientDataSet::fetchRows()
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("%1: sem conexão com o banco de dados.").arg(m_name));
    emit aboutToRead();
    // A whole table is read in one snapshot, so the stamp taken first tells exactly which
    // record versions the read saw.
    const bool wholeTable = readsWholeTable();
    Transaction transaction(*m_connection,
                            wholeTable ? Transaction::Isolation::Snapshot : Transaction::Isolation::ReadCommitted);
    const ReadStamp stamp = wholeTable ? ReadStamp::take(transaction, catalogueTableName()) : ReadStamp();
    // When the stamp allows no merge, or readChanges finds the rows do not line up, every row is
    // read in this same transaction.
    const bool merged = canReadChanges(stamp) && readChanges(transaction);
    if (!merged)
        readAllRows(transaction);
    transaction.commit();
    m_lastRead = merged ? ReadKind::Changes : ReadKind::Full;
    // Only a whole-table read yields a valid stamp; otherwise any kept read is dropped so a later
    // open cannot merge onto it.
    if (stamp.isValid())
        keepTableRead(stamp, !merged);
    else
        forgetTableRead();
    if (m_fetchProgress)
        m_fetchProgress(static_cast<int>(m_rows.size()));
}

void ClientDataSet::readAllRows(Transaction& transaction)
{
    Statement statement(transaction, m_commandText);
    // Only parameters the statement names are bound, matched by upper-case name; any other set
    // with setParam is ignored.
    for (const auto& [name, value] : m_params)
        if (statement.parameterNames().contains(name.toUpper()))
            statement.setValue(name, value);
    statement.execute();
    const RowCopy plan(m_fields, m_format, statement, m_name);

    m_rows.clear();
    m_order.clear();
    m_arena.clear();
    m_tableRead.rows.clear(); // they lived in the memory just given back
    startNewRows();

    RowFormat::Builder builder(m_format);
    while (statement.fetch()) {
        plan.copy(statement, builder);
        uint8_t* row = m_arena.allocate(builder.size());
        builder.write(row);
        m_order.push_back(static_cast<uint32_t>(m_rows.size()));
        m_rows.push_back(row);
        reportProgress(m_rows.size());
    }
}

void ClientDataSet::startNewRows()
{
    m_view.clear();
    clearChangeLog();
    forgetIndexes();
    ++m_generation; // handles of the rows read before now name nothing
    emit rowsReplaced();
}

void ClientDataSet::reportProgress(size_t rows) const
{
    if (m_fetchProgress && rows % kProgressEvery == 0)
        m_fetchProgress(static_cast<int>(rows));
}

void ClientDataSet::openOn(const std::vector<std::vector<Value>>& rows)
{
    close();
    for (const std::vector<Value>& values : rows) {
        // Record ids are positions in m_rows, so the fetch order starts as 0, 1, 2 and so on.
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
