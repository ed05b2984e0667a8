/*
 * Drives the staff search screen through one scenario on the fixture's staff dataset. SetUp opens
 * and activates the form. The test then checks that only the exit command shows and every bound
 * edit is disabled, that typing filters the list by name, and that picking a grid row moves the
 * shown record. It ends by checking that closing the screen turns the filter off.
 */
#include "staff/UnitPesquisaFuncionario.h"
#include "tests/staff/StaffFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class StaffSearchTest : public StaffFixture {
protected:
    // The window must be active before typing, because the keys go to QApplication::focusWidget(),
    // which has nothing to return until the window holds focus; the ASSERT ends SetUp if
    // activation never comes.
    void SetUp() override
    {
        StaffFixture::SetUp();
        screen = std::make_unique<TFormPesquisaFuncionario>();
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Reads the text a named bound edit shows, which follows the current record of the staff
    // dataset.
    QString shown(const char* name) const { return screen->findChild<ui::DBEdit*>(QString::fromLatin1(name))->text(); }

    std::unique_ptr<TFormPesquisaFuncionario> screen;
};

TEST_F(StaffSearchTest, TheRecordFollowsTheListAndCannotBeChanged)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("SME - LISTA DE FUNCIONARIOS"));
    EXPECT_TRUE(screen->bntsair->isVisible());
    for (QPushButton* command : {screen->bntnovo, screen->bntgravar, screen->bntexcluir, screen->bnteditar})
        EXPECT_FALSE(command->isVisible()) << command->objectName().toStdString();
    for (ui::DBEdit* edit : screen->findChildren<ui::DBEdit*>())
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();

    // Typing at once searches.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mar"));
    // "mar" matches two of the three names; the record shown next is the first of them, MARIA
    // SOUZA.
    EXPECT_EQ(listed(dm->cds_funcionario, "NOME"), (QStringList{"MARIA SOUZA", "MARCOS LIMA"}));
    EXPECT_EQ(shown("dbnome"), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(shown("dbcontato"), QStringLiteral("(11)91234-5678"));

    // Selecting a grid row moves the dataset's current record, so every bound edit refreshes to
    // MARCOS LIMA's fields.
    screen->DBGrid1->selectRow(1);
    EXPECT_EQ(shown("dbnome"), QStringLiteral("MARCOS LIMA"));
    EXPECT_EQ(shown("dbcargo"), QStringLiteral("MOTORISTA"));
    EXPECT_EQ(shown("dbmatricula"), QStringLiteral("200"));

    // Clearing the search box drops the filter, so all three names return.
    screen->Editbusca->clear();
    EXPECT_EQ(listed(dm->cds_funcionario, "NOME"), (QStringList{"MARIA SOUZA", "MARCOS LIMA", "ZELIA COSTA"}));

    // Closing leaves the shared staff list whole for the screens that list it next.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("Z"));
    // "Z" is typed first so the filter is on again when the exit is clicked; the check after it
    // then shows that closing, not the earlier clear, turned the filter off.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(dm->cds_funcionario->filtered());
}

} // namespace
