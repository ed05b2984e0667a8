/*
 * Checks, on two registers, that text a box refuses is held there when the clerk clicks another
 * box, and that Cancela then throws it away without a message and leaves editing. Each case types
 * "1O" over the whole stored value. A click into a neighbouring box must raise exactly one message
 * and keep focus in the box. Cancela must then raise none, re-enable the edit button and show the
 * stored value again. Messages are counted through the fixture's seams.dialogs, which is cleared
 * just before each action it judges.
 */
#include "tests/looks/ScreensFixture.h"

#include "registers/RegisterForm.h"
#include "widgets/DBEdit.h"

namespace {

class CancelTest : public ScreensFixture {};

TEST_F(CancelTest, CancelaDiscardsTextThatItsBoxRefuses)
{
    // Seeds one row in each table so every box has a known stored value: VAGAS holds 3 and 20,
    // PATRIMONIO holds 2 and 55, and these are the values the cases expect back after Cancela.
    database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                                    "VALUES (1, 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', 3, 20)"));
    database.execute(QStringLiteral("INSERT INTO PATRIMONIO (ID, NUM_PATRIMONIO, DESCRICAO, QTD) "
                                    "VALUES (1, 55, 'MESA', 2)"));
    // Each case names the screen, the box typed into, a neighbouring box to click into, and the
    // text the box must show once Cancela has discarded the edit.
    const struct {
        const char* screen;
        const char* box;
        const char* neighbour;
        const char* stored;
    } cases[] = {
        {"TFormCadastroVagas", "db_vagas", "dbqtd", "3"},
        {"TFormCadastroVagas", "dbqtd", "db_vagas", "20"},
        {"TFormCadastroPatrimonio", "dbqtd", "dbdescricao", "2"},
        {"TFormCadastroPatrimonio", "dbnumpatrimonio", "dbdata", "55"},
    };
    for (const auto& c : cases) {
        auto* screen = static_cast<RegisterForm*>(open(c.screen));
        show(screen);
        // Focus changes are only reliable in the active window, so the test waits for activation
        // before it clicks and types.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
        auto* box = screen->findChild<ui::DBEdit*>(QString::fromLatin1(c.box));
        auto* neighbour = screen->findChild<ui::DBEdit*>(QString::fromLatin1(c.neighbour));
        ASSERT_TRUE(box && neighbour) << c.box;
        box->setFocus();
        // Selecting everything first makes the typed "1O" replace the stored value instead of
        // being added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1O"));

        // Leaving for another box still refuses the text and keeps the clerk in the box.
        seams.dialogs->shown.clear();
        QTest::mouseClick(neighbour, Qt::LeftButton);
        EXPECT_EQ(seams.dialogs->shown.size(), 1) << c.screen << " " << c.box;
        EXPECT_TRUE(box->hasFocus()) << c.screen << " " << c.box;

        seams.dialogs->shown.clear();
        // Clearing again makes the empty-list check below cover Cancela alone, not the earlier
        // refusal.
        QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
        EXPECT_TRUE(seams.dialogs->shown.isEmpty())
            << c.screen << " " << c.box << ": " << qPrintable(seams.dialogs->texts().join(u'|'));
        // An enabled edit button is taken as the sign that the screen has left editing.
        EXPECT_TRUE(screen->bnteditar->isEnabled()) << c.screen << " " << c.box << " is still editing";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.stored)) << c.screen << " " << c.box;
        screen->bntsairClick();
    }
}

} // namespace
