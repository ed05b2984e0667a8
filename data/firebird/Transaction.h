#pragma once

#include "data/firebird/FirebirdApi.h"

#include <QString>

namespace db {

class Connection;

// A read-committed (record version) transaction. A row another transaction holds is
// waited for up to the connection's lock time-out, so a save never blocks for good.
// A snapshot reads the database as it was when it started, whatever commits meanwhile,
// and writes nothing: several statements then see one and the same state.
// One that is neither committed nor rolled back is rolled back when it goes out of scope.
class Transaction {
public:
    enum class Isolation { ReadCommitted, Snapshot };

    explicit Transaction(Connection& connection, Isolation isolation = Isolation::ReadCommitted);
    // Read-committed, holding `table` for writing from its start: other transactions still
    // read it, but one that writes to it or asks for the same hold waits until this one
    // ends. A check and the write it allows then never interleave with another's.
    Transaction(Connection& connection, const QString& reservedTable);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }

    Connection& connection() const { return m_connection; }
    Firebird::ITransaction* handle() const;

private:
    Transaction(Connection& connection, Isolation isolation, const QString& reservedTable);
    void start(Isolation isolation, const QString& reservedTable);

    Connection& m_connection;
    fb::Ref<Firebird::ITransaction> m_transaction;
};

} // namespace db
