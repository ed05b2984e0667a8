/*
 * Checks the main window that ShellFixture builds: its menus, status bar panels and timers, the
 * evening close for ordinary levels, the close and exit questions, and the logging of its creation
 * and destruction. The clock, dialogs and desktop come from the fixture's scripted seams, so each
 * test sets the time or queues answers before it acts. A last test checks that Brazilian
 * Portuguese dates and Qt's own button texts are used whatever the workstation's settings.
 */
#include "tests/fixtures/ShellFixture.h"

#include "shell/Logs.Register.h"
#include "shell/Startup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

class MainWindowTest : public ShellFixture {
protected:
    QString panel(int number)
    {
        // Text of the status bar label named barraPanel1 to barraPanel5.
        return window->statusBar()->findChild<QLabel*>(QStringLiteral("barraPanel%1").arg(number))->text();
    }
};

TEST_F(MainWindowTest, MenuTreeAndStatusBar)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("SISTEMA GESTAO SME"));
    QStringList menus;
    for (QAction* action : window->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"Se&tor", "&Relatórios", "&Administração", "A&juda?", "Utilitarios"}));
    QStringList sectors;
    for (QAction* action : window->mnuCadastro->actions())
        sectors << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(sectors, (QStringList{"-", "Acesso Escolas", "-", "Acesso Vida Escolar", "-", "Acesso RH", "-",
                                    "Acesso Transportes", "-", "Acesso Pedagógico"}));
    seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9));
    // One tick, driven by hand at a set moment, fills the time and long-date panels. With nobody
    // signed in, the user panel shows only its caption and panel 4 is empty.
    window->tmr1Timer();
    EXPECT_EQ(panel(1), QStringLiteral("14:05:09"));
    EXPECT_EQ(panel(2), QStringLiteral("domingo, 13 de dezembro de 2026"));
    EXPECT_EQ(panel(3), QStringLiteral("Usuario: "));
    EXPECT_EQ(panel(4), QString());
    EXPECT_EQ(panel(5), QStringLiteral("Versão....:1.0.0.0"));
    EXPECT_EQ(window->tmr1->interval(), 1000);
    EXPECT_EQ(window->hora_func->interval(), 100);
}

TEST_F(MainWindowTest, ClosesAtEightInTheEveningOnlyWhenArmed)
{
    addUser(QStringLiteral("ANA"), QStringLiteral("x"), 1);
    signIn(QStringLiteral("ANA"), QStringLiteral("x"));
    ASSERT_TRUE(window->hora_func->isActive());
    // The close begins at exactly 20:00 and lasts to the end of the day: a tenth of a second
    // before it, or at midnight, nothing ends.
    const struct {
        QTime time;
        bool ends;
    } cases[] = {
        {QTime(19, 59, 59, 900), false},
        {QTime(0, 0, 0), false},
        {QTime(20, 0, 0), true},
        {QTime(23, 59, 59), true},
    };
    for (const auto& c : cases) {
        // Termination stays requested once asked for, so each case clears it first.
        resetTermination();
        seams.clock->moment.setTime(c.time);
        window->hora_funcTimer();
        EXPECT_EQ(terminationRequested(), c.ends) << c.time.toString().toStdString();
    }
}

TEST_F(MainWindowTest, LevelsThreeAndTenAreNeverClosedAtEight)
{
    for (const int level : {3, 10}) {
        // A new window for each level, so the second sign-in does not find the first one's timer
        // state.
        window = std::make_unique<TFormPrincipal>();
        const QString login = QStringLiteral("U%1").arg(level);
        addUser(login, QStringLiteral("x"), level);
        signIn(login, QStringLiteral("x"));
        EXPECT_FALSE(window->hora_func->isActive()) << level;
    }
}

TEST_F(MainWindowTest, ClosingAsksAndNoKeepsTheWindow)
{
    window->show();
    window->close(); // answered No
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(terminationRequested());
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].caption, QStringLiteral("QUADRIVIO"));
    EXPECT_EQ(seams.dialogs->shown[0].text,
              QStringLiteral("A T E N Ç Ã O ! ! !\nRealmente deseja encerrar o sistema ? ? ?"));
    // With one yes queued, the next close ends the program.
    seams.dialogs->answers.push_back(true);
    window->close();
    EXPECT_TRUE(terminationRequested());
}

TEST_F(MainWindowTest, ExitAsksWithNoAsDefaultAndLogOffStartsTheLauncher)
{
    window->btnsairClick();
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].text, QStringLiteral("Deseja Realmente Sair do Sistema?"));
    EXPECT_TRUE(seams.dialogs->shown[0].defaultNo);
    EXPECT_FALSE(terminationRequested());
    seams.dialogs->answers.push_back(true);
    // With a yes queued, this ends the program and starts the launcher exactly once.
    window->btn5Click();
    EXPECT_TRUE(terminationRequested());
    EXPECT_EQ(seams.desktop->started, QStringList{"c:\\ESTACAO\\Portico.exe"});
}

TEST_F(MainWindowTest, CreationAndDestructionAreLogged)
{
    // Destroying the window writes the destruction line, which must be the last one in the default
    // log.
    window.reset();
    QFile log(defaultLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("2026-03-04 07:05:09 - Criando o formul\xe1rio.\r\n"));
    EXPECT_TRUE(text.endsWith("2026-03-04 07:05:09 - Destruindo o formul\xe1rio.\r\n"));
}

} // namespace

namespace {

TEST(Locale, ThePortugueseOfBrazilWhateverTheWorkstation)
{
    // Sets the default locale, seen in the day/month/year short date, and the translations of Qt's
    // own Yes and No button texts.
    useBrazilianPortuguese();
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), QStringLiteral("13/12/2026"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
}

} // namespace
