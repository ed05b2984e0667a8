#pragma once

#include <functional>

class QLineEdit;
class QString;

namespace ui {

// Makes a box turn typed letters into capitals as they come, the cursor staying where it
// was, as the stored names are. `changed`, when given, hears the box's text only once it
// is in capitals, so a search runs once per keystroke.
void keepUpperCase(QLineEdit* box, std::function<void(const QString&)> changed = {});

} // namespace ui
