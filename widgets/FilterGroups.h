#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QVBoxLayout;
class QWidget;

namespace db {
class Filter;
}

// The titled groups of the search screens: fixed-list boxes and a button that filters
// the rows on every box of its group at once. Texts in the declarations are UTF-8.
namespace SearchControls {

// A list box whose choice must equal `column`; `stored` holds the value compared for
// each item where it differs from the text shown.
struct FilterBox {
    const char* name = "";
    QStringList items = {};
    const char* column = "";
    const char* placeholder = "";
    QStringList stored = {};
};

// A group needs at least one box.
struct FilterGroup {
    const char* caption = "";
    std::vector<FilterBox> boxes = {};
    const char* button = "";
    const char* buttonCaption = "";
    // Which of the screen's columns the group stands in.
    int inColumn = 0;
};

// `count` equally wide columns side by side on `area`, where a screen stacks its filter
// groups and whatever else it shows among them.
std::vector<QVBoxLayout*> filterColumns(QWidget* area, int count);

// Adds each group, in the order given, at the foot of its column: a single box beside
// its button, several over it. A button hands `apply` the filter that requires every box
// of its group to equal its column, a box without a choice standing for the empty text.
// Returns the boxes of each group.
QList<QList<QComboBox*>> addFilterGroups(const std::vector<QVBoxLayout*>& columns,
                                         const std::vector<FilterGroup>& groups,
                                         const std::function<void(const db::Filter&)>& apply);

} // namespace SearchControls
