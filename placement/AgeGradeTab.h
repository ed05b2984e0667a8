#pragma once

class QWidget;

// The reference page of the age that belongs to each grade, for the clerk to look up
// while registering a request.
namespace AgeGradeTab {

QWidget* build(QWidget* parent);

} // namespace AgeGradeTab
