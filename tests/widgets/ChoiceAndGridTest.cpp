/*
 * Tests the data-aware choice, text, picture, grid and navigator widgets against the fixture's
 * request dataset, reached through source, and its schools list. Each test binds a widget to a
 * field or a set of columns. It then either moves, edits, filters or re-sorts the dataset and
 * checks the widget follows, or drives the widget and checks the field. The grid tests attach
 * QAbstractItemModelTester in fatal mode, so any model signal that breaks Qt's model rules aborts
 * the test.
 */
#include "tests/widgets/WidgetFixture.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBGrid.h"
#include "widgets/DBImage.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/DBText.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QToolButton>

#include <functional>

namespace {

class ChoiceTest : public WidgetFixture {};

TEST_F(ChoiceTest, AFixedListStoresTheChosenText)
{
    // With false as the last argument the box is a closed list, as the isEditable check confirms.
    ui::DBComboBox status(QStringLiteral("dbstatus"), {"AGUARDANDO", "ENCAMINHADO", "URGENTE"}, false);
    add(&status);
    status.bind(source.get(), QStringLiteral("STATUS"));
    // The first request row holds ENCAMINHADO, so the box shows it as soon as it is bound.
    EXPECT_EQ(status.currentText(), QStringLiteral("ENCAMINHADO"));
    EXPECT_FALSE(status.isEditable());
    requests->edit();
    // Emitting textActivated stands for the clerk picking an item; the item's text is what lands
    // in STATUS.
    status.textActivated(QStringLiteral("URGENTE"));
    EXPECT_EQ(requests->asString(QStringLiteral("STATUS")), QStringLiteral("URGENTE"));
    // cancel throws the chosen value away, and moving to the second row shows its stored
    // AGUARDANDO.
    requests->cancel();
    requests->next();
    EXPECT_EQ(status.currentText(), QStringLiteral("AGUARDANDO"));
}

TEST_F(ChoiceTest, ALookupListShowsNamesAndStoresKeys)
{
    ui::DBLookupComboBox school(QStringLiteral("dbescola"));
    add(&school);
    school.setListSource(schools.get(), QStringLiteral("ID_ESCOLA"), QStringLiteral("ESCOLA"));
    school.bind(source.get(), QStringLiteral("ID_ESCOLA"));
    // The list is read only when the box first shows, so it stays empty until the window is shown.
    EXPECT_EQ(school.count(), 0) << "a hidden box reads its list once it shows";
    window.show();
    EXPECT_EQ(school.count(), 2);
    EXPECT_EQ(school.currentText(), QStringLiteral("CMEI GIRASSOL"));
    requests->edit();
    // Picking by the shown school name stores that school's key, 1, in ID_ESCOLA rather than the
    // name.
    school.activated(school.findText(QStringLiteral("E.M. CORA CORALINA")));
    EXPECT_EQ(requests->asInteger(QStringLiteral("ID_ESCOLA")), 1);
}

TEST_F(ChoiceTest, TextAndPictureShowTheirField)
{
    ui::DBText name(QStringLiteral("lblnome"));
    name.bind(source.get(), QStringLiteral("NOME_ALUNO"));
    EXPECT_EQ(name.text(), QStringLiteral("MARIA"));

    auto staff = open("FUNCIONARIO");
    db::DataSource staffSource(staff.get());
    ui::DBImage photo(QStringLiteral("dbfoto"));
    photo.resize(120, 160);
    photo.bind(&staffSource, QStringLiteral("FOTO"));
    // A real 20x30 PNG is built in memory to set against an empty array and plain text.
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const struct {
        QByteArray bytes;
        bool shown;
    } cases[] = {{png, true}, {QByteArray(), false}, {QByteArray("nao e uma imagem"), false}};
    // Each case appends and posts a row carrying those bytes; the photo follows the new current
    // row, so hasPicture tells whether the bytes decoded as an image.
    for (const auto& c : cases) {
        staff->append();
        // The ID is derived from the record count so each appended row gets a different one.
        staff->setValue(QStringLiteral("ID"), qint64{staff->recordCount() + 1});
        staff->setValue(QStringLiteral("FOTO"), c.bytes);
        staff->post();
        EXPECT_EQ(photo.hasPicture(), c.shown) << c.bytes.size();
    }
}

class GridTest : public WidgetFixture {};

TEST_F(GridTest, RowsFollowTheFilterAndSelectionFollowsTheCurrentRow)
{
    ui::DBGrid grid(QStringLiteral("DBGrid1"));
    add(&grid);
    // Fatal mode makes any breach of the model contract during binding, moving or filtering abort
    // the test.
    QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString longName = QStringLiteral("MARIA EDUARDA DOS SANTOS OLIVEIRA");
    // Each column gives the field, the header and sample texts the column is sized for, so NOME
    // must grow wide enough for the long name.
    grid.bind(source.get(),
              {{"CODIGO", "CODIGO", {"0000"}}, {"NOME_ALUNO", "NOME", {longName}}, {"STATUS", "STATUS", {}}});
    EXPECT_EQ(grid.gridModel()->rowCount(), 3);
    EXPECT_EQ(grid.gridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("NOME"));
    QFont bold = grid.font();
    bold.setBold(true);
    // Measured with a bold font, so the check requires the sample to fit even when drawn bold.
    EXPECT_GT(grid.columnWidth(1), QFontMetrics(bold).horizontalAdvance(longName));
    EXPECT_EQ(grid.gridModel()->index(1, 1).data().toString(), QStringLiteral("JOAO"));

    // Moving the dataset moves the grid: last is row 2 of the three.
    requests->last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    // The link runs both ways: setting the grid's current index to row 0 moves the dataset to
    // record 0.
    grid.selectionModel()->setCurrentIndex(grid.gridModel()->index(0, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(requests->recNo(), 0);

    // Only JOAO's row is AGUARDANDO, so the model shrinks to one row and row 0 becomes JOAO.
    requests->setFilter(QStringLiteral("STATUS = 'AGUARDANDO'"));
    requests->setFiltered(true);
    EXPECT_EQ(grid.gridModel()->rowCount(), 1);
    EXPECT_EQ(grid.gridModel()->index(0, 1).data().toString(), QStringLiteral("JOAO"));
}

TEST_F(GridTest, ACellTooNarrowForItsTextShowsItWholeUnderThePointer)
{
    ui::DBGrid grid(QStringLiteral("DBGrid1"));
    add(&grid);
    grid.bind(source.get(), {{"CODIGO", "CODIGO", {"0000"}}, {"NOME_ALUNO", "NOME", {"MARIA EDUARDA"}}});
    grid.resize(400, 200);
    const auto pointAt = [&grid](int row, int column) {
        return grid.visualRect(grid.gridModel()->index(row, column)).center();
    };
    const QString name = grid.gridModel()->index(0, 1).data().toString();
    ASSERT_FALSE(name.isEmpty());
    // cutTextAt gives the full cell text only when the cell under the point is too narrow for it,
    // and an empty string when the text fits.
    EXPECT_EQ(grid.cutTextAt(pointAt(0, 1)), QString()) << "the name fits its column";
    // Twelve pixels cannot hold the name, so the same point now returns it whole.
    grid.setColumnWidth(1, 12);
    EXPECT_EQ(grid.cutTextAt(pointAt(0, 1)), name);
    // A point outside the grid lies on no cell and yields nothing.
    EXPECT_EQ(grid.cutTextAt(QPoint(-5, -5)), QString());
}

TEST_F(GridTest, ReorderingOrEditingKeepsTheCurrentCell)
{
    ui::DBGrid grid(QStringLiteral("db_vagas"));
    add(&grid);
    QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Cell selection is set so the final check can tell a selected cell from a selected row.
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.bind(source.get(),
              {{"CODIGO", "CODIGO", {"0000"}}, {"NOME_ALUNO", "NOME", {}}, {"STATUS", "STATUS", {}, {}, true}});
    grid.setCurrentIndex(grid.gridModel()->index(0, 2));
    const QString name = requests->asString(QStringLiteral("NOME_ALUNO"));
    // Sorting by name moves the record to another row; the grid must keep column 2 and follow the
    // record to its new row, recNo.
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    EXPECT_EQ(grid.currentIndex().column(), 2);
    EXPECT_EQ(grid.currentIndex().row(), requests->recNo());
    EXPECT_EQ(grid.gridModel()->index(grid.currentIndex().row(), 1).data().toString(), name);
    // Editing the current cell through the model writes STATUS and starts an edit; posting it must
    // not reset the column or widen the selection.
    EXPECT_TRUE(grid.gridModel()->setData(grid.currentIndex(), QStringLiteral("URGENTE"), Qt::EditRole));
    requests->post();
    EXPECT_EQ(grid.currentIndex().column(), 2);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1) << "a cell, not the row";
}

TEST_F(GridTest, PersistentIndexesFollowTheirRecordsAsRowsReorder)
{
    ui::DBGrid grid(QStringLiteral("DBGrid1"));
    add(&grid);
    ui::DataGridModel* model = grid.gridModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.bind(source.get(), {{"CODIGO", "CODIGO", {}}, {"NOME_ALUNO", "NOME", {}}, {"STATUS", "STATUS", {}}});
    // Returns the CODIGO shown in a row, which identifies the record the row stands on.
    const auto codeAt = [model](int row) { return model->index(row, 0).data().toString(); };
    const struct {
        const char* what;
        std::function<void()> before; // sets the scene; the rows are tracked after it
        std::function<void()> change;
    } steps[] = {
        {"sorted by name", [] {}, [this] { requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO")); }},
        {"sorted by status", [] {}, [this] { requests->setIndexFieldNames(QStringLiteral("STATUS")); }},
        {"filtered", [] {},
         [this] {
             requests->setFilter(QStringLiteral("STATUS = 'AGUARDANDO'"));
             requests->setFiltered(true);
         }},
        {"filter off", [] {}, [this] { requests->setFiltered(false); }},
        {"an edited row posted into its place",
         [this] {
             requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
             requests->first();
             requests->edit();
             requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("ZULEICA"));
         },
         [this] { requests->post(); }},
        {"a new row posted into its place",
         [this] {
             requests->append();
             requests->setValue(QStringLiteral("CODIGO"), qint64{4});
             requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("BEATRIZ"));
         },
         [this] { requests->post(); }},
        {"a new row given up", [this] { requests->insert(); }, [this] { requests->cancel(); }},
        {"a row deleted", [this] { requests->first(); }, [this] { requests->remove(); }},
    };
    // The steps share one dataset in order, so each starts where the last left it: "filter off"
    // undoes "filtered", and the appended BEATRIZ row stays for the later steps.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        // An index on the name of every row, and the code of the record it stands on.
        std::vector<std::pair<QPersistentModelIndex, QString>> tracked;
        // Indexes are taken after before() so a row it inserts or edits is tracked too.
        for (int row = 0; row < model->rowCount(); ++row)
            tracked.emplace_back(model->index(row, 1), codeAt(row));
        step.change();
        QStringList codes;
        for (int row = 0; row < model->rowCount(); ++row)
            codes << codeAt(row);
        // A surviving code must still be reached by its index, now in the record's new row, while
        // a record that left the model, such as a filtered-out or deleted row, must leave its
        // index invalid.
        for (const auto& [index, code] : tracked) {
            if (codes.contains(code)) {
                // An ASSERT here ends the whole test, since an invalid index would make the row
                // checks meaningless.
                ASSERT_TRUE(index.isValid()) << qPrintable(code);
                EXPECT_EQ(index.column(), 1);
                EXPECT_EQ(codeAt(index.row()), code);
            } else {
                EXPECT_FALSE(index.isValid()) << qPrintable(code) << " is gone";
            }
        }
    }
}

TEST_F(GridTest, RowsArePaintedByTheScreensRule)
{
    ui::DBGrid grid(QStringLiteral("DBGrid1"));
    grid.bind(source.get(), {{"NOME_ALUNO", "NOME", {}}});
    // The rule receives a model row and reads that row's STATUS with valueAt, without moving the
    // dataset; a referred row gets red text, and the third member true makes it bold.
    grid.gridModel()->setRowStyle([this](int row) {
        const bool referred = requests->valueAt(row, requests->fieldIndex(QStringLiteral("STATUS"))) ==
                              db::Value(QStringLiteral("ENCAMINHADO"));
        return referred ? ui::RowStyle{Qt::red, {}, true} : ui::RowStyle{};
    });
    EXPECT_EQ(grid.gridModel()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(grid.gridModel()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    // An empty RowStyle gives no foreground value, so JOAO's row keeps the view's own colour.
    EXPECT_FALSE(grid.gridModel()->index(1, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(GridTest, EditableCellsWriteIntoTheDataSet)
{
    ui::DBGrid grid(QStringLiteral("db_vagas"));
    // The school column is right-aligned and editable, while the name column has no editable flag.
    grid.bind(source.get(), {{"NOME_ALUNO", "NOME", {}}, {"ID_ESCOLA", "ESCOLA", {}, Qt::AlignRight, true}});
    EXPECT_FALSE(grid.gridModel()->flags(grid.gridModel()->index(0, 0)) & Qt::ItemIsEditable);
    // Writing to row 1 moves the dataset to that record and stores the text converted to the
    // integer 12.
    EXPECT_TRUE(grid.gridModel()->setData(grid.gridModel()->index(1, 1), QStringLiteral("12"), Qt::EditRole));
    EXPECT_EQ(requests->recNo(), 1);
    EXPECT_EQ(requests->asInteger(QStringLiteral("ID_ESCOLA")), 12);
    // Text that is no integer is refused: setData returns false and one error goes through the
    // fixture's dialog seam.
    EXPECT_FALSE(grid.gridModel()->setData(grid.gridModel()->index(1, 1), QStringLiteral("doze"), Qt::EditRole));
    EXPECT_EQ(seams.dialogs->shown.size(), 1);
}

TEST_F(GridTest, TheNavigatorMovesTheCurrentRow)
{
    ui::DBNavigator navigator(QStringLiteral("DBNavigator1"));
    navigator.bind(source.get());
    // On the first record Prior is disabled; after Last, Next is disabled in the same way.
    EXPECT_FALSE(navigator.nbPrior->isEnabled());
    QTest::mouseClick(navigator.nbLast, Qt::LeftButton);
    EXPECT_EQ(requests->recNo(), 2);
    EXPECT_FALSE(navigator.nbNext->isEnabled());
    QTest::mouseClick(navigator.nbPrior, Qt::LeftButton);
    EXPECT_EQ(requests->recNo(), 1);
    QTest::mouseClick(navigator.nbFirst, Qt::LeftButton);
    EXPECT_EQ(requests->recNo(), 0);
}

} // namespace
