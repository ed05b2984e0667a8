#pragma once

#include <QDateTime>
#include <QString>

namespace db {

class Transaction;

// Where and when a whole table was read: enough to tell, at the next read, which of its
// rows may have changed since. Every record version written by a transaction older than
// `oldestActive` was committed before the read began, so the read saw it; a row whose
// version is older than that still reads as it did then.
struct ReadStamp {
    quint64 attachment = 0;  // the connection's attachment number
    QString table;           // as the catalogue names it
    QDateTime created;       // when the database file was made; a restore makes a new one
    qint64 transaction = 0;  // the reading transaction
    qint64 oldestActive = 0; // the oldest transaction active when it started
    qint64 tableFormat = 0;  // the table's format number, which every ALTER TABLE moves

    bool isValid() const { return transaction > 0; }

    // Read first thing in the snapshot transaction that reads the table; `table` is the
    // name as the catalogue keeps it. Invalid when the catalogue has no such table.
    static ReadStamp take(Transaction& transaction, const QString& table);

    // Whether rows left alone since `earlier` still read as they did then: read through
    // the same attachment (putting a database back from a copy or a backup takes every
    // workstation off it), of the same database file, whose counters moved forward, the
    // table not altered.
    bool follows(const ReadStamp& earlier) const;
};

} // namespace db
