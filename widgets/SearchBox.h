#pragma once

#include <functional>

class QLineEdit;
class QString;

namespace ui {

// A search box in capitals that always shows the search in force: `search` runs on each
// change, and when it refuses (a row is being typed, say) the box takes back the text it
// had before the keystroke, so later typing is not added to a search that never ran.
void searchBox(QLineEdit* box, std::function<bool(const QString&)> search);
// Whether the box was made a search box by searchBox.
bool isSearchBox(const QLineEdit* box);

} // namespace ui
