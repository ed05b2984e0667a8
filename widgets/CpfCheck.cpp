#include "widgets/CpfCheck.h"

#include "common/Dialogs.h"
#include "common/UFuncoes.h"
#include "widgets/DBEdit.h"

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

void check(DBEdit* box)
{
    if (box->isBlank() || !box->hasAcceptableInput() || TestaCpf(box->maskedText()))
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

} // namespace ui
