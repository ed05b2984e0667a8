#include "tests/widgets/WidgetFixture.h"

#include "widgets/DBCheckBox.h"
#include "widgets/DBRadioGroup.h"

#include <QRadioButton>

#include <functional>

namespace {

class FlagControlsTest : public WidgetFixture {};

// What a flag control shows: a check box "x" or "", a group the text of its checked option.
QString shown(QWidget* control)
{
    if (auto* box = qobject_cast<ui::DBCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("x") : QString();
    auto* group = qobject_cast<ui::DBRadioGroup*>(control);
    return group->itemIndex() < 0 ? QString() : group->item(group->itemIndex())->text();
}

TEST_F(FlagControlsTest, ShowTheStoredValueAndWriteOnlyTheClerksChoice)
{
    // Rows: MARIA receives ('S') and was referred; JOAO does not ('N') and waits; ANA has
    // no answer and is urgent, which the status group below does not offer.
    const std::function<std::unique_ptr<QWidget>()> receives = [] {
        return std::make_unique<ui::DBCheckBox>(QStringLiteral("dbrecebe"), QStringLiteral("Recebe"));
    };
    const std::function<std::unique_ptr<QWidget>()> receivesGroup = [] {
        return std::make_unique<ui::DBRadioGroup>(QStringLiteral("dbrecebe"), QStringLiteral("Recebe"),
                                                  QStringList{"Sim", "Não"}, QStringList{"S", "N"});
    };
    const std::function<std::unique_ptr<QWidget>()> statusGroup = [] {
        return std::make_unique<ui::DBRadioGroup>(QStringLiteral("dbstatus"), QStringLiteral("Status"),
                                                  QStringList{"AGUARDANDO", "ENCAMINHADO"});
    };
    const struct {
        const char* what;
        const std::function<std::unique_ptr<QWidget>()>& make;
        const char* field;
        int row;
        const char* shown;
        int clicked; // the option chosen; the box itself for a check box
        const char* written;
    } cases[] = {
        {"checked", receives, "RECEBE_S_N", 0, "x", 0, "N"},
        {"unchecked", receives, "RECEBE_S_N", 1, "", 0, "S"},
        {"unset check box", receives, "RECEBE_S_N", 2, "", 0, "S"},
        {"stored values", receivesGroup, "RECEBE_S_N", 0, "Sim", 1, "N"},
        {"unset group", receivesGroup, "RECEBE_S_N", 2, "", 0, "S"},
        {"item texts", statusGroup, "STATUS", 1, "AGUARDANDO", 1, "ENCAMINHADO"},
        {"unknown value", statusGroup, "STATUS", 2, "", 0, "AGUARDANDO"},
    };
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> control = c.make();
        auto* bound = dynamic_cast<ui::DataControl*>(control.get());
        add(control.get());
        // Typing would start an edit at once: only the guard keeps the program's showing
        // of each row from being written back.
        bound->setAutoEdit(true);
        bound->bind(source.get(), QString::fromLatin1(c.field));
        for (int row : {0, 1, 2, c.row})
            requests->moveTo(row);
        EXPECT_EQ(shown(control.get()), QString::fromUtf8(c.shown));
        EXPECT_EQ(requests->state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(requests->changeCount(), 0);

        bound->setAutoEdit(false);
        EXPECT_FALSE(control->isEnabled()) << "no choosing while browsing";
        requests->edit();
        ASSERT_TRUE(control->isEnabled());
        auto* group = qobject_cast<ui::DBRadioGroup*>(control.get());
        QTest::keyClick(group ? group->item(c.clicked) : control.get(), Qt::Key_Space);
        EXPECT_EQ(requests->asString(QString::fromLatin1(c.field)), QString::fromUtf8(c.written));
        requests->cancel();
    }
    EXPECT_TRUE(seams.dialogs->shown.empty());
}

} // namespace
