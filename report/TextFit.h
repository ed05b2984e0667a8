#pragma once

#include <QStringList>

class QFontMetricsF;

namespace report {

// The lines of a text as a box of `width` (in the metrics' device units) prints them:
// a line breaks at blanks and at the text's own line ends; a word wider than the box is
// cut after its last whole character that fits; lines past `maxLines` are left out.
// What this leaves out is not painted at all, so a PDF holds only what shows.
QStringList fitLines(const QString& text, const QFontMetricsF& metrics, double width, int maxLines);

} // namespace report
