#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace report {

// The room a text has, in the device's units.
struct TextRoom {
    double width = 0;
    // Its own box; a box lower than two lines of the text's font is a one-line box.
    double boxHeight = 0;
    // Down to whatever stands under the box in its band, or to the band's bottom; never
    // less than the box.
    double roomHeight = 0;
};

// A text as it prints: the font at the size it takes and its lines.
struct FittedText {
    QFont font;
    QStringList lines;
    bool cut = false;
};

// Sets a text in its room by the one rule every document follows. A text its box holds
// prints as it is. Otherwise it first shrinks on the box's lines, down to
// `smallestPoints`; then it wraps at blanks onto the lines of its whole room, at the
// largest size from its own down that holds it all; only then is it cut at that smallest
// size, the last line ending in "…" so that the cut shows. A text of digits (numbers,
// dates, telephones: no letters) shrinks on its line down to half its size rather than
// be cut; and no cut falls inside a number.
FittedText fitText(const QString& text, const QFont& font, const QPaintDevice* device, const TextRoom& room);

// How far a text of `points` may shrink: to 70 % of its size, but a text larger than
// 10 pt no further than 7 pt.
double smallestPoints(double points);

} // namespace report
