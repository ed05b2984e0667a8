#pragma once

class QWidget;

// The reference page of the age that belongs to each grade, for the clerk to look up
// while registering a request.
namespace AgeGradeTab {

// Fills the tab, whose layout is a vertical box.
void fill(QWidget* tab);

} // namespace AgeGradeTab
