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

void check(DBEdit* box, CpfOnSave onSave)
{
    // The button the clerk went to does its own test, or none is needed; a clerk already
    // sent back to the box has been told.
    const QWidget* now = QApplication::focusWidget();
    const bool buttonTests = onSave == CpfOnSave::Refuses && qobject_cast<const QAbstractButton*>(now);
    if (now == box || buttonTests || valid(box))
        return;
    Dialogs::current().information(QStringLiteral("CPF INVÁLIDO"));
    box->setFocus();
}

class CpfWatch : public QObject {
public:
    CpfWatch(DBEdit* box, CpfOnSave onSave)
        : QObject(box)
        , m_box(box)
        , m_onSave(onSave)
    {
        box->installEventFilter(this);
        box->setProperty(kWatched, onSave == CpfOnSave::Refuses);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Tested once the focus has settled on the next control, which it then takes back.
        if (watched == m_box && leftForAnotherControl(event))
            QMetaObject::invokeMethod(
                this,
                [box = QPointer<DBEdit>(m_box), onSave = m_onSave] {
                    if (box)
                        check(box, onSave);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    DBEdit* m_box;
    CpfOnSave m_onSave;
};

} // namespace

void checkCpfOnExit(DBEdit* box, CpfOnSave onSave)
{
    new CpfWatch(box, onSave);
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
