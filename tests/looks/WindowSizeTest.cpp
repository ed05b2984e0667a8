#include "tests/looks/ScreensFixture.h"

namespace {

// What a clerk's workstation offers: a 1366 × 768 monitor at 100 % scaling, less a
// 40-pixel taskbar.
constexpr QSize kUsableDesktop(1366, 728);
// What the window manager adds around a window's client area: the title bar and the
// borders (16 × 39 on the department's desktops, a little less under most X11 window
// managers).
constexpr QSize kFrame(16, 40);

bool fits(const QSize& client)
{
    const QSize outer = client + kFrame;
    return outer.width() <= kUsableDesktop.width() && outer.height() <= kUsableDesktop.height();
}

QString text(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

class WindowSizeTest : public ScreensFixture {};

TEST_F(WindowSizeTest, EveryWindowFitsTheClerksDesktop)
{
    for (const auto& [name, open] : everyWindow()) {
        QWidget* screen = open();
        show(screen);
        // A window can be made no smaller than its layout's minimum or the size it fixes.
        const QSize minimum = screen->minimumSize().expandedTo(screen->minimumSizeHint());
        EXPECT_TRUE(fits(minimum)) << name << " cannot be smaller than " << qPrintable(text(minimum));
        if (screen->windowState() & Qt::WindowMaximized)
            continue; // it opens covering the desktop, whatever that measures
        EXPECT_TRUE(fits(screen->size())) << name << " opens at " << qPrintable(text(screen->size()));
        screen->hide();
    }
}

} // namespace
