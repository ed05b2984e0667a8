/*
 * Opens an engine transaction and owns its reference until commit, rollback or destruction. The
 * public constructors both delegate to one private constructor, which calls start() to build the
 * transaction parameter block from the isolation and an optional table reserved for writing.
 * handle() guards every use after the transaction has ended, and the destructor rolls back
 * whatever is still open.
 */
#include "data/firebird/Transaction.h"

#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"

using namespace Firebird;

namespace db {

Transaction::Transaction(Connection& connection, Isolation isolation)
    : Transaction(connection, isolation, QString())
{
}

Transaction::Transaction(Connection& connection, const QString& reservedTable)
    : Transaction(connection, Isolation::ReadCommitted, reservedTable)
{
}

Transaction::Transaction(Connection& connection, Isolation isolation, const QString& reservedTable)
    : m_connection(connection)
{
    try {
        // There is only one retry: if start() fails again after reconnecting, that second error
        // goes to the caller.
        start(isolation, reservedTable);
    } catch (const DatabaseError& error) {
        // Every piece of work starts here: once the server answers again, a lost link is
        // made again on the next action, and that action goes on.
        if (!error.connectionLost() || !connection.canReconnect())
            throw;
        connection.reconnect();
        start(isolation, reservedTable);
    }
}

void Transaction::start(Isolation isolation, const QString& reservedTable)
{
    Connection& connection = m_connection;
    IAttachment* attachment = connection.handle();
    fb::guarded([&](ThrowStatusWrapper* status) {
        fb::Ref<IXpbBuilder> tpb(fb::util()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0));
        // A snapshot is read-only and, with nowait, reports a conflict at once instead of waiting
        // for it.
        if (isolation == Isolation::Snapshot) {
            for (const unsigned char tag : {isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait})
                tpb->insertTag(status, tag);
        } else {
            for (const unsigned char tag : {isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait})
                tpb->insertTag(status, tag);
            tpb->insertInt(status, isc_tpb_lock_timeout, connection.lockTimeout());
        }
        if (!reservedTable.isEmpty()) {
            // The table name goes in as UTF-8 bytes exactly as given; no quoting or case folding
            // is done here.
            tpb->insertString(status, isc_tpb_lock_write, reservedTable.toUtf8().constData());
            tpb->insertTag(status, isc_tpb_protected);
        }
        m_transaction.reset(attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status)));
    });
}

Transaction::~Transaction()
{
    if (!m_transaction)
        return;
    fb::Status status;
    try {
        // As with commit, a successful rollback gives the reference back, so it is only dropped;
        // if rollback throws, reset() lets go of the reference instead.
        m_transaction->rollback(&status);
        m_transaction.release();
    } catch (const FbException&) {
        m_transaction.reset();
    }
}

ITransaction* Transaction::handle() const
{
    // Throws once commit() or rollback() has succeeded, since both drop the reference.
    if (!m_transaction)
        throw DatabaseError(QStringLiteral("A transação já foi encerrada."));
    return m_transaction.get();
}

void Transaction::commit()
{
    ITransaction* transaction = handle();
    fb::guarded([&](ThrowStatusWrapper* status) { transaction->commit(status); });
    m_transaction.release(); // a successful commit gives the reference back
}

void Transaction::rollback()
{
    ITransaction* transaction = handle();
    fb::guarded([&](ThrowStatusWrapper* status) { transaction->rollback(status); });
    m_transaction.release();
}

} // namespace db
