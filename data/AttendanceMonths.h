#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
class Transaction;
} // namespace db

// The month sheets carry no year: closing a month moves its rows into the attendance
// history (RH_FREQ) under the month and the year, "JANEIRO/2026", and leaves the sheet
// empty for the next year.
namespace attendance {

struct CloseResult {
    int rows = 0;         // rows moved into the history
    QString refusal = {}; // why nothing was done, in Portuguese; empty when closed
};

// In one transaction, holding every month sheet so that closes go one at a time and no
// row is saved into a sheet while it is being closed: copies every row of the month sheet into the history, with the
// names of its staff member and workplace as they are now, and deletes them from the
// sheet. Refuses, changing nothing, a sheet that does not exist, a month and year the
// history already holds, a row with a value longer than its history column, and a sheet
// another workstation is saving into or closing at that moment. A database failure
// throws db::DatabaseError, with nothing changed.
CloseResult closeMonth(db::Connection& connection, qint64 sheetId, int year);

// The rows a month sheet holds now.
int sheetRowCount(db::Connection& connection, qint64 sheetId);

// Where the attendance history stands: its highest id. Noted before the month sheets are
// read, it tells afterwards whether a month was closed since, however the closes and the
// read interleaved, because closes go one at a time and each takes ids above every
// committed one.
qint64 historyMark(db::Connection& connection);
// Whether a month ("JANEIRO") was closed after `mark` was noted, as the database holds it now.
bool closedSince(db::Transaction& transaction, const QString& month, qint64 mark);
// In the transaction that writes rows into a month sheet: holds the sheet until the
// transaction ends, so no close runs meanwhile (one under way is waited for), and
// returns why nothing may be written when the sheet's month was closed since `mark`;
// empty when the rows may be written. Throws db::DatabaseError when the sheet stays in
// use past the lock time-out.
QString holdSheet(db::Transaction& transaction, qint64 sheetId, qint64 mark);

// The ids of the month sheets of a month ("JANEIRO"), lowest first.
QList<qint64> sheetsOf(db::Connection& connection, const QString& month);

} // namespace attendance
