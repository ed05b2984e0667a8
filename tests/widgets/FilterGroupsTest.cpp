/*
 * Checks the layout that SearchControls builds for filter groups. filterColumns makes the
 * requested number of column layouts in an area. addFilterGroups puts each group in the column its
 * last number picks, as a titled box holding its combo boxes and button, and returns the combos
 * grouped per filter group. One combo sits beside its button and several stand over it; an
 * unchosen combo has no current item and shows its placeholder.
 */
#include "widgets/FilterGroups.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The search screens' own tests reach the filters; this is where the groups stand and
// what an unchosen box shows.
TEST(FilterGroupsTest, EachGroupStandsInItsColumnWithItsBoxesBesideOrOverTheButton)
{
    QWidget area;
    const std::vector<QVBoxLayout*> columns = SearchControls::filterColumns(&area, 2);
    const std::vector<SearchControls::FilterGroup> groups = {
        {"UM", {{.name = "um", .items = {QStringLiteral("X")}, .column = "A", .placeholder = "Escola"}}, "b1", "Ir", 1},
        {"DOIS", {{"dois_a", {QStringLiteral("Y")}, "B"}, {"dois_b", {QStringLiteral("Z")}, "C"}}, "b2", "Ir", 0},
    };
    // The filter callback does nothing here, since only placement is checked.
    const QList<QList<QComboBox*>> boxes = SearchControls::addFilterGroups(columns, groups, [](const db::Filter&) {});
    area.show();

    ASSERT_EQ(boxes.size(), 2);
    ASSERT_EQ(boxes[0].size(), 1);
    ASSERT_EQ(boxes[1].size(), 2);
    const struct {
        QVBoxLayout* column;
        const char* caption;
        const char* button;
    } placed[] = {{columns[1], "UM", "b1"}, {columns[0], "DOIS", "b2"}};
    for (const auto& p : placed) {
        // Each column holds a single item, the group's frame, which must be a QGroupBox titled
        // with the caption and holding its button.
        ASSERT_EQ(p.column->count(), 1) << p.caption;
        auto* frame = qobject_cast<QGroupBox*>(p.column->itemAt(0)->widget());
        ASSERT_NE(frame, nullptr) << p.caption;
        EXPECT_EQ(frame->title(), QString::fromLatin1(p.caption));
        EXPECT_NE(frame->findChild<QPushButton*>(QString::fromLatin1(p.button)), nullptr) << p.caption;
    }

    const QPushButton* single = area.findChild<QPushButton*>(QStringLiteral("b1"));
    EXPECT_EQ(boxes[0][0]->objectName(), QStringLiteral("um"));
    // An index of -1 means nothing is chosen, which is when the placeholder shows.
    EXPECT_EQ(boxes[0][0]->currentIndex(), -1);
    EXPECT_EQ(boxes[0][0]->placeholderText(), QStringLiteral("Escola"));
    EXPECT_GE(single->x(), boxes[0][0]->geometry().right()) << "a single box stands beside its button";

    const QPushButton* below = area.findChild<QPushButton*>(QStringLiteral("b2"));
    EXPECT_GE(boxes[1][1]->y(), boxes[1][0]->geometry().bottom()) << "several boxes stand over their button";
    // With several boxes the button sits below the last of them.
    EXPECT_GE(below->y(), boxes[1][1]->geometry().bottom());
}

} // namespace
