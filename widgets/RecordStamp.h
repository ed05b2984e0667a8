#pragma once

#include <QString>

namespace db {
class ClientDataSet;
}

namespace ui {

// The fields that record who last created or changed a row, and when. An empty name
// leaves that part out.
struct RecordStamp {
    QString user = {};
    QString date = {};
    QString time = {};
    bool seconds = true; // else the time is kept to the minute

    bool isEmpty() const { return user.isEmpty() && date.isEmpty() && time.isEmpty(); }
};

// Writes the signed-in user's login (none before a sign-in), today's date and the time
// now into the current row of `rows`.
void stampRow(db::ClientDataSet* rows, const RecordStamp& stamp);

} // namespace ui
