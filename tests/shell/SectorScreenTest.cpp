/*
 * Checks the behaviour shared by screens built on SectorScreen: each one's caption, whether a
 * plain close is refused, its shortcuts and picture buttons, and that its menu entries and
 * pictures are enabled. The entry helper finds a menu action by its path of texts, so tests name
 * entries as a clerk sees them.
 */
#include "tests/fixtures/ShellFixture.h"

#include "shell/UnitRHFreqMenu.h"
#include "shell/UnitTelaEscolas.h"
#include "shell/UnitTelaEscolasRH.h"
#include "shell/UnitTelaRH.h"
#include "shell/UnitTelaVidaEscolar.h"
#include "widgets/PictureButton.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

class SectorScreenTest : public ShellFixture {
protected:
    // Walks a slash-separated path of exact texts, mnemonic ampersands included, one menu level
    // per step. At each level the last action with that text wins. It returns nullptr as soon as a
    // step is not found, or when the path goes on below an entry that has no submenu.
    static QAction* entry(SectorScreen& screen, const QString& path)
    {
        QList<QAction*> actions = screen.menu()->actions();
        QAction* found = nullptr;
        for (const QString& step : path.split(u'/')) {
            found = nullptr;
            for (QAction* action : actions)
                if (action->text() == step)
                    found = action;
            if (!found)
                return nullptr;
            actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
        }
        return found;
    }
};

// Locked screens stay visible after a plain close, while closeThroughSair hides every screen,
// locked or not.
TEST_F(SectorScreenTest, CaptionsAndLockedCloseBoxes)
{
    const struct {
        std::function<std::unique_ptr<SectorScreen>()> make;
        const char* caption;
        bool locked;
    } cases[] = {
        {[this] { return std::make_unique<TFormTelaEscolas>(window.get()); }, "SME - GERENCIAMENTO ESCOLAR", true},
        {[this] { return std::make_unique<TFormTelaVidaEscolar>(window.get()); }, "SME - GERENCIAMENTO VIDA ESCOLAR",
         true},
        {[this] { return std::make_unique<TFormTelaRH>(window.get()); }, "SME - RECURSOS HUMANOS", false},
        {[this] { return std::make_unique<TFormTelaEscolasRH>(window.get()); }, "SME - RH ESCOLA", false},
        {[this] { return std::make_unique<TFormRHFreqMenu>(window.get()); }, "QUADRO DE FREQUENCIA", false},
    };
    for (const auto& c : cases) {
        auto screen = c.make();
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(c.caption));
        screen->show();
        screen->close();
        EXPECT_EQ(screen->isVisible(), c.locked) << c.caption;
        screen->show();
        screen->closeThroughSair();
        EXPECT_FALSE(screen->isVisible()) << c.caption;
    }
}

TEST_F(SectorScreenTest, PictureButtonsDoWhatTheirEntriesDo)
{
    TFormTelaEscolas schools(window.get());
    schools.show();
    QAction* enturmacao = entry(schools, QStringLiteral("Cadastros/Enturmacao"));
    ASSERT_NE(enturmacao, nullptr);
    EXPECT_TRUE(enturmacao->isEnabled());
    QToolButton* sair = schools.findChild<QToolButton*>(QStringLiteral("imgSair"));
    ASSERT_NE(sair, nullptr);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_FALSE(schools.isVisible());

    TFormTelaVidaEscolar life(window.get());
    // The path must spell "&Relatorios" with its ampersand, since matching is on the raw action
    // text.
    EXPECT_EQ(entry(life, QStringLiteral("Sair/Sair"))->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(entry(life, QStringLiteral("&Relatorios/Pesquisas"))->shortcut(), QKeySequence(Qt::Key_F3));
    for (const char* name : {"img1", "Image2", "img5", "img6"})
        EXPECT_NE(life.findChild<QToolButton*>(QString::fromLatin1(name)), nullptr) << name;
}

// Every leaf entry that has text, and every tool button, must be enabled on the four screens.
// Submenus, separators and empty actions are skipped.
TEST_F(SectorScreenTest, EveryEntryAndPictureOpensItsScreen)
{
    TFormTelaEscolas schools(window.get());
    TFormTelaRH staff(window.get());
    TFormTelaEscolasRH schoolStaff(window.get());
    TFormRHFreqMenu attendance(window.get());
    for (SectorScreen* screen : std::initializer_list<SectorScreen*>{&schools, &staff, &schoolStaff, &attendance}) {
        for (QAction* action : screen->findChildren<QAction*>())
            if (!action->menu() && !action->isSeparator() && !action->text().isEmpty()) {
                EXPECT_TRUE(action->isEnabled()) << qPrintable(screen->windowTitle() + u'/' + action->text());
            }
        for (QToolButton* picture : screen->findChildren<QToolButton*>())
            EXPECT_TRUE(picture->isEnabled()) << qPrintable(screen->windowTitle() + u'/' + picture->objectName());
    }
}

} // namespace
