/*
 * Installs one key filter per window that turns Enter and Return into a Tab sent to the window.
 * enterMovesFocus finds that filter again by its object name among the window's direct children,
 * so repeated calls share it, and hooks it onto each chosen control.
 */
#include "widgets/EnterMovesFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(name());
    }

    static QString name() { return QStringLiteral("enterMovesFocus"); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A Tab given to the window itself moves its focus on as the keyboard's Tab does.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &tab);
        // The Enter is consumed, so the control never sees it; modifiers are not checked.
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void enterMovesFocus(QWidget* window, const QList<QWidget*>& controls)
{
    QObject* filter = window->findChild<QObject*>(EnterAsTab::name(), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new EnterAsTab(window);
    // An empty list means every descendant widget, labels and containers included.
    for (QWidget* control : controls.isEmpty() ? window->findChildren<QWidget*>() : controls) {
        control->removeEventFilter(filter); // never twice on one control
        control->installEventFilter(filter);
    }
}

} // namespace ui
