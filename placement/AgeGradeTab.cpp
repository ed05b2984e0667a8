/*
 * Fills a tab with a fixed reference of grade-to-age lines: five titled group boxes placed in two
 * columns inside a horizontal box. That box is appended to the tab's existing box layout. Nothing
 * on the page reacts to input.
 */
#include "placement/AgeGradeTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace AgeGradeTab {

void fill(QWidget* tab)
{
    // The texts are UTF-8 literals, read with fromUtf8 so the degree signs keep their form.
    static const struct {
        const char* group;
        std::initializer_list<const char*> lines;
    } groups[] = {
        {"Maternal",
         {"Maternal I -----------------------> 1 ano", "Maternal II -----------------------> 2 anos",
          "Maternal III -----------------------> 3 anos"}},
        {"1° E 2° PERIODO",
         {"1° PERIODO -----------------------> 4 anos", "2° PERIODO -----------------------> 5 anos"}},
        {"ENSINO FUNDAMENTAL - INICIAL",
         {"1° E.F. -----------------------> 6 anos", "2° E.F. -----------------------> 7 anos",
          "3° E.F. -----------------------> 8 anos", "4° E.F. -----------------------> 9 anos",
          "5° E.F. -----------------------> 10 anos"}},
        {"ENSINO FUNDAMENTAL - FINAL",
         {"6° E.F. -----------------------> 11 anos", "7° E.F. -----------------------> 12 anos",
          "8° E.F. -----------------------> 13 anos", "9° E.F. -----------------------> 14 anos"}},
        {"ENSINO MEDIO",
         {"1° E.M. -----------------------> 15 anos", "2° E.M. -----------------------> 16 anos",
          "3° E.M. -----------------------> 17 anos"}},
    };
    // Two columns of groups, so the reference fits the height of the request screen's tabs.
    static constexpr int columnOf[] = {0, 0, 0, 1, 1};
    auto* columns = new QHBoxLayout;
    // The tab must already have a box layout, and the new row of columns goes after whatever it
    // holds.
    static_cast<QBoxLayout*>(tab->layout())->addLayout(columns);
    QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* c : column)
        columns->addLayout(c);
    // columnOf maps each group's index to a column, the first three to the left and the last two
    // to the right. It needs one entry per group.
    for (size_t i = 0; i < std::size(groups); ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(groups[i].group), tab);
        auto* lines = new QVBoxLayout(box);
        lines->setSpacing(2);
        for (const char* line : groups[i].lines)
            lines->addWidget(new QLabel(QString::fromUtf8(line), box));
        column[columnOf[i]]->addWidget(box);
    }
    // A closing stretch in each column keeps the boxes at the top at their natural height.
    for (QVBoxLayout* c : column)
        c->addStretch();
}

} // namespace AgeGradeTab
