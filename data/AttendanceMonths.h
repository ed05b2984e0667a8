#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The month sheets carry no year: closing a month moves its rows into the attendance
// history (RH_FREQ) under the month and the year, "JANEIRO/2026", and leaves the sheet
// empty for the next year.
namespace attendance {

struct CloseResult {
    int rows = 0;         // rows moved into the history
    QString refusal = {}; // why nothing was done, in Portuguese; empty when closed
};

// In one transaction: copies every row of the month sheet into the history, with the
// names of its staff member and workplace as they are now, and deletes them from the
// sheet. Refuses, changing nothing, a sheet that does not exist, a month and year the
// history already holds, and a row with a value longer than its history column. A
// database failure throws db::DatabaseError, with nothing changed.
CloseResult closeMonth(db::Connection& connection, qint64 sheetId, int year);

// The ids of the month sheets of a month ("JANEIRO"), lowest first.
QList<qint64> sheetsOf(db::Connection& connection, const QString& month);

} // namespace attendance
