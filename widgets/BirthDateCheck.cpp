/*
 * Warns about a birth date in the future when the focus leaves a DBEdit for another control. The
 * watcher, a child of the box, filters the box's events. It ignores focus lost to another window
 * or a menu and queues the check until the focus has settled. The box keeps its text.
 */
#include "widgets/BirthDateCheck.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "widgets/DBEdit.h"

#include <QDate>
#include <QFocusEvent>
#include <QPointer>

namespace ui {

namespace {

class BirthDateWatch : public QObject {
public:
    explicit BirthDateWatch(DBEdit* box)
        : QObject(box)
        , m_box(box)
    {
        // The watcher is the box's child, so it is destroyed along with the box.
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::FocusOut)
            return false;
        // Not when another window or a menu takes the focus for a moment.
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Once the box has handed its text over and the focus has settled.
        QMetaObject::invokeMethod(
            this,
            [box = QPointer<DBEdit>(m_box)] {
                // A QPointer, because the box may be destroyed before the queued call runs; blank
                // or partly masked text is not checked.
                if (!box || box->isBlank() || !box->hasAcceptableInput())
                    return;
                const QDate born = QDate::fromString(box->maskedText(), QStringLiteral("dd/MM/yyyy"));
                // An unparsable date is skipped, and so is today's date, because only a date
                // strictly after today gives the warning.
                if (born.isValid() && born > Clock::current().today())
                    Dialogs::current().information(
                        QStringLiteral("A data de nascimento %1 está no futuro: confira a data.")
                            .arg(born.toString(QStringLiteral("dd/MM/yyyy"))));
            },
            Qt::QueuedConnection);
        // Returns false so the box still gets its focus-out.
        return false;
    }

private:
    DBEdit* m_box;
};

} // namespace

void warnFutureBirthDate(DBEdit* box)
{
    new BirthDateWatch(box);
}

} // namespace ui
