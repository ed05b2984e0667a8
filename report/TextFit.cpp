#include "report/TextFit.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace report {

namespace {

// Rounding of glyph advances must not push a text that was measured to fit onto a
// second line.
constexpr double kTolerance = 1e-3;

// The part of a line that fits the width, ending on a whole character.
QString cut(const QString& line, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(line) <= width + kTolerance)
        return line;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype kept = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(line.left(end)) > width + kTolerance)
            break;
        kept = end;
    }
    return line.left(kept);
}

// Breaks one paragraph at blanks into `lines`; false once `maxLines` are there.
bool breakParagraph(const QString& paragraph, const QFontMetricsF& metrics, double width, int maxLines,
                    QStringList& lines)
{
    auto add = [&](const QString& line) {
        lines << cut(line, metrics, width);
        return lines.size() < maxLines;
    };
    if (metrics.horizontalAdvance(paragraph) <= width + kTolerance)
        return add(paragraph);
    QString line;
    bool started = false;
    bool wrapped = false;
    for (const QString& word : paragraph.split(u' ')) {
        if (!started) {
            // The blanks where a line breaks print on neither line.
            if (wrapped && word.isEmpty())
                continue;
            line = word;
            started = true;
            continue;
        }
        const QString longer = line + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width + kTolerance) {
            line = longer;
            continue;
        }
        if (!add(line))
            return false;
        wrapped = true;
        line = word;
        started = !word.isEmpty();
    }
    return !started || add(line);
}

} // namespace

QStringList fitLines(const QString& text, const QFontMetricsF& metrics, double width, int maxLines)
{
    QStringList lines;
    if (maxLines <= 0 || width <= 0)
        return lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalised.split(u'\n'))
        if (!breakParagraph(paragraph, metrics, width, maxLines, lines))
            break;
    return lines;
}

} // namespace report
