#pragma once

#include "tests/fixtures/Screens.h"
#include "tests/fixtures/ShellFixture.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <vector>

// A signed-in program on a fresh database, able to open any of its windows by name.
class ScreensFixture : public ShellFixture {
protected:
    using Opener = std::function<QWidget*()>;

    void SetUp() override
    {
        ShellFixture::SetUp();
        nivel_acesso = 10;
        addUser(QStringLiteral("ANA"), QStringLiteral("SENHA"), 10);
        m_signIn = signIn(QStringLiteral("ANA"), QStringLiteral("SENHA"));
        m_signIn->hide();
    }

    void TearDown() override
    {
        m_opened.clear();
        m_signIn.reset();
        ShellFixture::TearDown();
    }

    // Every window of the program, by its class name; each opener makes the window anew
    // (the main window is the fixture's own) and keeps it until the test ends.
    std::vector<std::pair<const char*, Opener>> everyWindow()
    {
        std::vector<std::pair<const char*, Opener>> windows;
        for (const screens::Screen& screen : screens::all())
            windows.emplace_back(screen.name, [this, &screen] { return own(screen); });
        return windows;
    }

    // Makes one window by its class name.
    QWidget* open(const char* name)
    {
        if (const screens::Screen* screen = screens::find(name))
            return own(*screen);
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }

    // Opens the window as the program does and lets its layout settle.
    static void show(QWidget* screen)
    {
        screen->show();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

private:
    QWidget* own(const screens::Screen& screen)
    {
        QWidget* made = screen.make(*window);
        if (made != window.get())
            m_opened.emplace_back(made);
        return made;
    }

    std::unique_ptr<TFrm_login> m_signIn;
    std::vector<std::unique_ptr<QWidget>> m_opened;
};
