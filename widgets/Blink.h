#pragma once

class QTimer;
class QWidget;

namespace ui {

// Makes a label blink: each time `timer` fires it is hidden or shown again. Hidden, it
// keeps its place in the layout, so no control around it moves and a click always
// lands where the clerk aimed.
void blink(QWidget* label, QTimer* timer);

} // namespace ui
