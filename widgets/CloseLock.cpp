#include "widgets/CloseLock.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui {

CloseLock::CloseLock(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

// m_leaving lets the filter pass this one close through while the lock stays on.
void CloseLock::closeWindow()
{
    m_leaving = true;
    m_window->close();
    m_leaving = false;
}

// Close events are ignored and Escape is swallowed only while the lock is on and closeWindow is
// not running.
bool CloseLock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_locked || m_leaving)
        return false;
    if (event->type() == QEvent::Close) {
        // Ignoring the event and returning true keeps the window open.
        event->ignore();
        return true;
    }
    // Escape would close a dialog without asking its close box.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return false;
}

} // namespace ui
