#include "widgets/CpfCheck.h"

#include "common/Dialogs.h"
#include "common/UFuncoes.h"
#include "widgets/DBEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace ui {

namespace {

// True when leaving a control moves the focus elsewhere in the window, not when another
// window or a menu takes it for a moment.
bool leftForAnotherControl(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

constexpr char kWatched[] = "cpfChecked";

bool valid(const DBEdit* box)
{
    return box->isBlank() || !box->hasAcceptableInput() || TestaCpf(box->maskedText());
}

void check(DBEdit* box)
{
    // The button the clerk went to does its own test, or none is needed; a clerk already
    // sent back to the box has been told.
    const QWidget* now = QApplication::focusWidget();
    if (now == box || qobject_cast<const QAbstractButton*>(now) || valid(box))
        return;
    Dialogs::current().information(QStringLiteral("CPF INVÁLIDO"));
    box->setFocus();
}

class CpfWatch : public QObject {
public:
    explicit CpfWatch(DBEdit* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        box->setProperty(kWatched, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Tested once the focus has settled on the next control, which it then takes back.
        if (watched == m_box && leftForAnotherControl(event))
            QMetaObject::invokeMethod(
                this,
                [box = QPointer<DBEdit>(m_box)] {
                    if (box)
                        check(box);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    DBEdit* m_box;
};

} // namespace

void checkCpfOnExit(DBEdit* box)
{
    new CpfWatch(box);
}

bool cpfAccepted(DBEdit* box)
{
    if (!box->property(kWatched).toBool() || valid(box))
        return true;
    Dialogs::current().information(QStringLiteral("CPF INVÁLIDO"));
    box->setFocus();
    return false;
}

} // namespace ui
