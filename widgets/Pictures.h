#pragma once

#include <QIcon>

namespace ui {

// One of the program's own pictures (resources/pictures, by name without ".svg"),
// drawn sharp at whatever size a button or panel shows it.
QIcon picture(const QString& name);

} // namespace ui
