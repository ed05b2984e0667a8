#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Keeps a window open against its close box, Alt+F4, the system menu and Escape: it
// closes only through the screen's own "Sair" (or another action of the screen), which
// calls closeWindow().
class CloseLock : public QObject {
public:
    explicit CloseLock(QWidget* window);

    // Closes the window as "Sair" does; the window's own close handling may still refuse.
    void closeWindow();
    void setLocked(bool locked) { m_locked = locked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_locked = true;
    bool m_leaving = false;
};

} // namespace ui
