#pragma once

#include <QList>

class QWidget;

namespace ui {

// Enter and Return move the focus to the next control of the window, as Tab does, from
// the given controls, or from every control the window holds when none are given
// (memos included: their text takes no line breaks from the keyboard).
void enterMovesFocus(QWidget* window, const QList<QWidget*>& controls = {});

} // namespace ui
