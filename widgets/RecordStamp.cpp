/*
 * Fills the stamp's fields in the current row from one clock reading and the sign-in dataset,
 * skipping each field whose name is empty.
 */
#include "widgets/RecordStamp.h"

#include "common/Clock.h"
#include "data/U_Modulo.h"

namespace ui {

void stampRow(db::ClientDataSet* rows, const RecordStamp& stamp)
{
    // One reading serves both date and time, so the two agree even across midnight.
    const QDateTime now = Clock::current().now();
    if (!stamp.user.isEmpty()) {
        // When the login dataset is closed or empty, the user field gets a default db::Value.
        const bool signedIn = DM->CDSlogin->isActive() && DM->CDSlogin->recordCount() > 0;
        rows->setValue(stamp.user,
                       signedIn ? db::Value(DM->CDSlogin->displayText(QStringLiteral("USUARIO"))) : db::Value());
    }
    if (!stamp.date.isEmpty())
        rows->setValue(stamp.date, now.date());
    if (!stamp.time.isEmpty()) {
        const QTime time = now.time();
        // Without seconds, 14:32:47 is stored as 14:32:00; milliseconds are always dropped.
        rows->setValue(stamp.time, QTime(time.hour(), time.minute(), stamp.seconds ? time.second() : 0));
    }
}

} // namespace ui
