#pragma once

namespace ui {

class DBEdit;

// Warns, each time the clerk leaves the box for another control of the window, when the
// birth date typed in it lies in the future: the age beside it then stays blank, and
// the clerk is told why. The date is kept; the clerk corrects it.
void warnFutureBirthDate(DBEdit* box);

} // namespace ui
