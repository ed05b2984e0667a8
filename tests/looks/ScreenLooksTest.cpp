/*
 * Checks how program windows look once shown. A blinking label must not shift any other control,
 * and grid columns must fit their widest seeded contents and titles. Placement grids must show all
 * their columns without sideways scrolling, and picture buttons must carry icons of the expected
 * size. Search-box labels and Escape handling must match each screen's rules. Each test opens
 * windows by class name through the fixture, shows them so their layouts settle, then measures
 * widgets found by object name or type.
 */
#include "tests/looks/ScreensFixture.h"

#include "common/FixedLists.h"
#include "shell/SectorScreen.h"
#include "shell/UnitRHFreqMenu.h"
#include "widgets/DBGrid.h"
#include "widgets/GridSamples.h"
#include "widgets/PictureButton.h"

#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Adds a before-and-after snapshot pair to the fixture: placesAround is taken once before an event
// and once after it on the same window, and moved compares the two.
class ScreenLooksTest : public ScreensFixture {
protected:
    // Where every other visible control of the window lies, in window coordinates.
    static QMap<QString, QRect> placesAround(QWidget* screen, const QWidget* blinking)
    {
        QMap<QString, QRect> places;
        // Gives each unnamed control a key such as "QFrame#3"; the number depends on findChildren
        // order, so two snapshots of an unchanged widget tree produce the same keys.
        int unnamed = 0;
        for (QWidget* control : screen->findChildren<QWidget*>()) {
            // The blinking label is left out because its own visibility changes; hidden controls
            // and child windows are skipped because their geometry is not part of the window's
            // layout.
            if (control == blinking || !control->isVisible() || control->isWindow())
                continue;
            const QString name = control->objectName().isEmpty()
                                     ? QStringLiteral("%1#%2").arg(control->metaObject()->className()).arg(++unnamed)
                                     : control->objectName();
            // QMap::insert replaces an existing key, so of two controls sharing an object name
            // only the later one's place is kept; mapping the origin to the screen puts every
            // rectangle in window coordinates, so a shift of any ancestor layout is caught too.
            places.insert(name, QRect(control->mapTo(screen, QPoint(0, 0)), control->size()));
        }
        return places;
    }

    // The controls whose place differs between two snapshots, with both places.
    static QStringList moved(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after)
    {
        auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QStringList differences;
        // Only keys of the first snapshot are visited; a control missing afterwards gets QMap's
        // default QRect, printed as "0,0 0x0", and so still counts as moved, while controls that
        // appear only later are ignored.
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value())
                differences << it.key() + QStringLiteral(": ") + text(it.value()) + QStringLiteral(" -> ") +
                                   text(after.value(it.key()));
        return differences;
    }

    // Lets the timers run until the label has blinked, and the layout has followed.
    static bool waitForBlink(QWidget* label)
    {
        // Records the starting state, so the same helper waits for either a hide or a show.
        const bool hidden = label->isHidden();
        const QDeadlineTimer deadline(3000);
        // Polls in 10 ms steps for at most 3 seconds; QTest::qWait lets the screen's timers fire
        // meanwhile.
        while (label->isHidden() == hidden && !deadline.hasExpired())
            QTest::qWait(10);
        // Flushing posted layout requests after the flip makes sibling geometries reflect the
        // label's new visibility before the caller measures them.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        // False means the deadline passed without the label changing state.
        return label->isHidden() != hidden;
    }

    void execute(const QString& sql) { database.execute(sql); }
};

TEST_F(ScreenLooksTest, BlinkingLabelsMoveNothing)
{
    const struct {
        const char* screen;
        const char* label;
    } cases[] = {
        {"TFormCadastroEncaminhamento", "lblnomegrande"},
        {"TFormCadastroVagas", "lblPesquisar"},
    };
    for (const auto& c : cases) {
        QWidget* screen = open(c.screen);
        show(screen);
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        const QMap<QString, QRect> shown = placesAround(screen, label);
        const QRect place = label->geometry();
        // Two rounds cover both transitions: the first blink flips the label's visibility and the
        // second flips it back, and after each, no other control nor the label itself may have
        // moved.
        for (int blink = 1; blink <= 2; ++blink) {
            ASSERT_TRUE(waitForBlink(label)) << c.label << " never blinked";
            const QStringList movedControls = moved(shown, placesAround(screen, label));
            EXPECT_TRUE(movedControls.isEmpty())
                << c.label << ", blink " << blink << ": " << qPrintable(movedControls.join(QStringLiteral("; ")));
            EXPECT_EQ(label->geometry(), place) << c.label;
        }
        // Hidden again so the next case's window is measured on its own.
        screen->hide();
    }
}

TEST_F(ScreenLooksTest, GridColumnsShowTheirUsualContentsWhole)
{
    // Requests and vacancies carrying every school, grade, shift and status, with full
    // names and phone numbers; the referred ones are painted bold.
    const QStringList& schools = FixedLists::extendedSchoolNames();
    const QStringList& grades = FixedLists::grades();
    const QStringList& shifts = FixedLists::shifts();
    const QStringList& statuses = FixedLists::statuses();
    const QString name = ui::samples::personName;
    const QString phone = QStringLiteral("(88)98888-8888");
    // Each extended school name yields two requests: one whose status cycles through the status
    // list and one referred, so that its row is painted bold; grades and shifts cycle by index
    // modulo their list sizes, so with 4 shifts the fifth school gets the first shift again.
    for (int i = 0; i < schools.size(); ++i) {
        for (const QString& status : {statuses[i % statuses.size()], QStringLiteral("ENCAMINHADO")})
            execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, RESPONSAVEL_1, "
                                   "STATUS, CONTATO_1, CONTATO_2, NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS) "
                                   "VALUES (GEN_ID(GEN_ENCAMINHAMENTO_ID, 1), '2026-02-28', '%1', '%1', '%2', '%3', "
                                   "'%3', '%4', '%5', '%6')")
                        .arg(name, status, phone, schools[i], grades[i % grades.size()], shifts[i % shifts.size()]));
    }
    // Only the public schools offer places.
    const QStringList& publicSchools = FixedLists::schoolNames();
    // Counts of 888 and 8888 give the vacancy count columns three- and four-digit values to hold.
    for (int i = 0; i < publicSchools.size(); ++i)
        execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                               "VALUES (%1, '%2', '%3', '%4', 888, 8888)")
                    .arg(i + 1)
                    .arg(publicSchools[i], grades[i % grades.size()], shifts[i % shifts.size()]));
    // The grade and shift registers list their own tables, so these are seeded with every fixed
    // entry to give those screens' grids rows to measure.
    for (const QString& grade : grades)
        execute(
            QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (GEN_ID(GEN_SERIE_ID, 1), '%1')").arg(grade));
    for (const QString& shift : shifts)
        execute(QStringLiteral("INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (GEN_ID(GEN_TURNO_ID, 1), '%1')").arg(shift));

    for (const char* screenName : {"TFormCadastroEncaminhamento", "TFormCadastroVagas", "TFormPesquisaEncaminhamento",
                                   "TFormPesquisaEncaminhamentoAvancada", "TFormCadastroSerie", "TFormCadastroTurno"}) {
        QWidget* screen = open(screenName);
        show(screen);
        screen->hide(); // a hidden grid measures every row, not only those in view
        for (ui::DBGrid* grid : screen->findChildren<ui::DBGrid*>()) {
            // A grid with no rows would pass every width check trivially, so the seed is asserted
            // to have reached it.
            ASSERT_GT(grid->gridModel()->rowCount(), 0) << screenName << " " << qPrintable(grid->objectName());
            for (int column = 0; column < grid->gridModel()->columnCount(); ++column) {
                const QString where = QStringLiteral("%1 %2 %3")
                                          .arg(QString::fromLatin1(screenName), grid->objectName(),
                                               grid->gridModel()->columns()[size_t(column)].field);
                // What the grid's delegate needs to paint the widest cell of the column.
                const int needed = static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column);
                // sizeHintForColumn is the width the view's delegate asks for to paint the widest
                // cell it measures; the column must be at least that wide, so that no cell is
                // clipped.
                EXPECT_LE(needed, grid->columnWidth(column)) << qPrintable(where);
                // The header's own size hint covers the column title, which can be wider than
                // every cell below it.
                EXPECT_LE(grid->horizontalHeader()->sectionSizeHint(column), grid->columnWidth(column))
                    << qPrintable(where) << " title";
            }
        }
    }
}

TEST_F(ScreenLooksTest, PlacementGridsShowEveryColumnWithoutScrollingSideways)
{
    const struct {
        const char* screen;
        const char* grid;
        const char* tab; // the tab page to bring forward first, if any
    } cases[] = {
        {"TFormCadastroEncaminhamento", "dbgrid_aluno", nullptr},
        {"TFormCadastroEncaminhamento", "db_vagas", nullptr},
        {"TFormCadastroEncaminhamento", "dbgrid_vagas", "tbvagas"},
        {"TFormCadastroVagas", "dbgrid_vagas", nullptr},
    };
    for (const auto& c : cases) {
        QWidget* screen = open(c.screen);
        show(screen);
        // A grid on a tab page that is not current is not laid out at its final size, so the page
        // is brought forward and pending layout requests are flushed before measuring.
        if (c.tab) {
            auto* pages = screen->findChild<QTabWidget*>();
            ASSERT_NE(pages, nullptr) << c.screen;
            pages->setCurrentWidget(screen->findChild<QWidget*>(QString::fromLatin1(c.tab)));
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        auto* grid = screen->findChild<ui::DBGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr) << c.grid;
        // The header length is the sum of all section widths; when the viewport is at least that
        // wide, no column lies outside it and no sideways scrolling is needed.
        EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length()) << c.screen << " " << c.grid;
        screen->hide();
    }
}

TEST_F(ScreenLooksTest, PicturesFillTheirButtons)
{
    // The toolbar's buttons carry 48-pixel pictures; the sector screens' picture buttons
    // are 100 pixels square.
    const struct {
        const char* screen;
        int size;
    } cases[] = {
        {"TFormPrincipal", 48}, {"TFormTelaEscolas", 92}, {"TFormTelaVidaEscolar", 92},
        {"TFormTelaRH", 92},    {"TFormRHFreqMenu", 92},
    };
    for (const auto& c : cases) {
        QWidget* screen = open(c.screen);
        show(screen);
        QList<QToolButton*> pictures;
        // Picture buttons are recognised either by an object name starting with "btn" or by a
        // PictureButton parent, which covers both the toolbar and the sector screens.
        for (QToolButton* button : screen->findChildren<QToolButton*>())
            if (button->objectName().startsWith(QLatin1String("btn")) || qobject_cast<PictureButton*>(button->parent()))
                pictures << button;
        // An empty selection would make the size checks below pass vacuously.
        ASSERT_FALSE(pictures.isEmpty()) << c.screen;
        const QSize size(c.size, c.size);
        for (QToolButton* button : pictures) {
            const QString where = QString::fromLatin1(c.screen) + u' ' + button->objectName();
            EXPECT_EQ(button->iconSize(), size) << qPrintable(where);
            // QIcon::actualSize never exceeds the size asked for, so equality shows the icon holds
            // a picture at least c.size pixels square rather than a smaller one.
            EXPECT_EQ(button->icon().actualSize(size), size) << qPrintable(where);
        }
    }
}

TEST_F(ScreenLooksTest, TheAttendanceMenuHasItsPicturePanelOverItsButtons)
{
    // The menu is built directly, with the fixture's main window as parent, instead of through
    // open.
    TFormRHFreqMenu menu(window.get());
    show(&menu);
    auto* panel = menu.findChild<QLabel*>(QStringLiteral("pnlImagem"));
    ASSERT_NE(panel, nullptr);
    // A null pixmap would mean the panel shows no picture at all.
    ASSERT_FALSE(panel->pixmap().isNull());
    EXPECT_EQ(panel->width(), menu.width());
    auto* frequencias = menu.findChild<QToolButton*>(QStringLiteral("img2"));
    ASSERT_NE(frequencias, nullptr);
    // Compares the panel's bottom edge with the button's top edge, both mapped into menu
    // coordinates, so the panel must end above the button whatever their parents are.
    EXPECT_LT(panel->mapTo(&menu, QPoint(0, panel->height())).y(), frequencias->mapTo(&menu, QPoint(0, 0)).y());
}

TEST_F(ScreenLooksTest, EachRegisterLabelsItsSearchBoxAsItsClerksKnowIt)
{
    const struct {
        const char* screen;
        const char* label;
    } cases[] = {
        {"TFormCadastroPatrimonio", "Digite para Localizar"},
        {"TFormCadastroPresidente", "Digite para Localizar"},
        {"TFormCadastroControleTransporte", "Digite para Localizar"},
        {"TFormCadastroSerie", "Pesquisar"},
        {"TFormCadastroTurno", "Pesquisar"},
        {"TFormCadastroEscola", "Pesquisar"},
        {"TFormCadastroTurmas", "Pesquisar"},
        {"TFormCadastroUsuario", "Pesquisar"},
    };
    for (const auto& c : cases) {
        // The windows are not shown here; only the label text set when each window is built is
        // checked.
        auto* label = open(c.screen)->findChild<QLabel*>(QStringLiteral("lblbusca"));
        ASSERT_NE(label, nullptr) << c.screen;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label)) << c.screen;
    }
}

TEST_F(ScreenLooksTest, EscapeDoesNotGetPastALockedCloseBox)
{
    const struct {
        const char* screen;
        bool locked;
    } cases[] = {
        {"TFormTelaEscolas", true},    {"TFormTelaVidaEscolar", true}, {"TFormTelaRH", false},
        {"TFormTelaEscolasRH", false}, {"TFormRHFreqMenu", false},
    };
    for (const auto& c : cases) {
        // Each listed window is used as a SectorScreen, which closeThroughSair below requires.
        auto* screen = static_cast<SectorScreen*>(open(c.screen));
        show(screen);
        // A locked screen must ignore Escape and stay visible; an unlocked one closes on it.
        QTest::keyClick(screen, Qt::Key_Escape);
        EXPECT_EQ(screen->isVisible(), c.locked) << c.screen;
        // Closing through the exit route must hide every screen, locked or not.
        screen->closeThroughSair();
        EXPECT_FALSE(screen->isVisible()) << c.screen;
    }
}

} // namespace
