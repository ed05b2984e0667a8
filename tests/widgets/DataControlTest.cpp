/*
 * Checks five kinds of data control, each bound with upper case and auto-edit on, to show that
 * only the clerk's own change starts an edit and reaches the field. Each case makes its control
 * and binds it. It then moves and re-sorts the dataset so the control refreshes several times;
 * none of this may leave the dataset out of browse or count a change. One simulated change must
 * then start the edit, and leaving the control writes the upper-cased value.
 */
#include "tests/widgets/WidgetFixture.h"

#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

#include <functional>

namespace {

class DataControlTest : public WidgetFixture {};

TEST_F(DataControlTest, OnlyTheClerksChangesStartAnEditAndReachTheField)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* field;
        std::function<void(QWidget*)> change; // what the clerk does on MARIA's row
        const char* written;
    } cases[] = {
        {"edit", [] { return std::make_unique<ui::DBEdit>(QStringLiteral("dbnome")); }, "NOME_ALUNO",
         [](QWidget* edit) {
             // Selecting all first makes the typed text replace MARIA instead of joining it.
             static_cast<QLineEdit*>(edit)->selectAll();
             QTest::keyClicks(edit, QStringLiteral("bia"));
         },
         "BIA"},
        {"memo", [] { return std::make_unique<ui::DBMemo>(QStringLiteral("dbobs")); }, "OBS",
         [](QWidget* memo) { QTest::keyClicks(memo, QStringLiteral("mae trabalha")); }, "MAE TRABALHA"},
        {"closed list",
         [] {
             return std::make_unique<ui::DBComboBox>(QStringLiteral("dbstatus"),
                                                     QStringList{"AGUARDANDO", "ENCAMINHADO", "URGENTE"}, false);
         },
         "STATUS", [](QWidget* list) { QTest::keyClick(list, Qt::Key_Down); }, "URGENTE"},
        {"open list",
         [] {
             return std::make_unique<ui::DBComboBox>(QStringLiteral("dbsituacao"), QStringList{"ATIVO", "INATIVO"},
                                                     true);
         },
         "SITUACAO", [](QWidget* list) { QTest::keyClicks(list, QStringLiteral("em espera")); }, "EM ESPERA"},
        {"lookup list",
         [this] {
             auto school = std::make_unique<ui::DBLookupComboBox>(QStringLiteral("dbescola"));
             school->setListSource(schools.get(), QStringLiteral("ID_ESCOLA"), QStringLiteral("ESCOLA"));
             return school;
         },
         "ID_ESCOLA", [](QWidget* list) { QTest::keyClick(list, Qt::Key_Up); }, "1"},
    };
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> control = c.make();
        // Every case builds a DataControl, so the cast gives the shared binding interface.
        auto* bound = dynamic_cast<ui::DataControl*>(control.get());
        add(control.get());
        bound->setUpperCase(true);
        // Any change the control took for the clerk's would put the dataset into edit.
        bound->setAutoEdit(true);
        bound->bind(source.get(), QString::fromLatin1(c.field));
        // Moving to the last row, sorting, undoing the sort and returning to the first row each
        // repaint the control; none of these may count as an edit.
        requests->last();
        requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
        requests->setIndexFieldNames({});
        requests->first();
        EXPECT_EQ(requests->state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(requests->changeCount(), 0);

        control->setFocus();
        c.change(control.get());
        EXPECT_EQ(requests->state(), db::ClientDataSet::State::Edit) << "the first change starts the edit";
        // Focus leaving the control is what writes its value into the field.
        other->setFocus();
        EXPECT_EQ(requests->asString(QString::fromLatin1(c.field)), QString::fromLatin1(c.written));
        requests->cancel();
    }
    // No case may raise a dialog, such as a refused value.
    EXPECT_TRUE(seams.dialogs->shown.empty());
}

} // namespace
