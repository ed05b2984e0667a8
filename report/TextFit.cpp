#include "report/TextFit.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace report {

namespace {

// Rounding of glyph advances must not push a text that was measured to fit onto a
// second line.
constexpr double kTolerance = 1e-3;
constexpr double kStep = 0.25; // points between the sizes tried
constexpr double kSmallest = 7;
constexpr double kShare = 0.7;
// A text of digits shrinks to half its size to stay whole; one that still does not fit
// (a list of telephones) follows the rule of other texts, cut between its numbers.
constexpr double kDigitsShare = 0.5;
constexpr char16_t kEllipsis = u'\u2026';

QFont sized(const QFont& font, double points)
{
    QFont copy(font);
    copy.setPointSizeF(points);
    return copy;
}

// How many lines a height holds.
int linesIn(const QFontMetricsF& metrics, double height)
{
    if (height + kTolerance < metrics.height())
        return 0;
    return 1 + static_cast<int>((height - metrics.height() + kTolerance) / metrics.lineSpacing());
}

bool fitsWidth(const QFontMetricsF& metrics, const QString& line, double width)
{
    return metrics.horizontalAdvance(line) <= width + kTolerance;
}

bool isDigits(const QString& text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isLetter())
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

struct Wrapped {
    QStringList lines;
    bool wordsFit = true; // no word is wider than the width
};

// Breaks a text at blanks and at its own line ends, keeping every word whole.
Wrapped wrap(const QString& text, const QFontMetricsF& metrics, double width)
{
    Wrapped wrapped;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalised.split(u'\n')) {
        if (fitsWidth(metrics, paragraph, width)) {
            wrapped.lines << paragraph;
            continue;
        }
        QString line;
        bool started = false;
        for (const QString& word : paragraph.split(u' ')) {
            if (!word.isEmpty() && !fitsWidth(metrics, word, width))
                wrapped.wordsFit = false;
            if (!started) {
                // The blanks where a line breaks print on neither line.
                if (word.isEmpty() && !wrapped.lines.isEmpty())
                    continue;
                line = word;
                started = true;
                continue;
            }
            const QString longer = line + u' ' + word;
            if (fitsWidth(metrics, longer, width)) {
                line = longer;
                continue;
            }
            wrapped.lines << line;
            line = word;
            started = !word.isEmpty();
        }
        if (started)
            wrapped.lines << line;
    }
    return wrapped;
}

bool fitsIn(const Wrapped& wrapped, int lines)
{
    return wrapped.wordsFit && wrapped.lines.size() <= lines;
}

// The start of the line's part that shows with "…" after it, never ending inside a
// number: a number that does not show whole does not show at all.
QString withEllipsis(const QString& line, const QFontMetricsF& metrics, double width)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype kept = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0 && end <= line.size();
         end = characters.toNextBoundary()) {
        if (!fitsWidth(metrics, line.left(end).trimmed() + kEllipsis, width))
            break;
        kept = end;
    }
    // A number with its punctuation, as a date or a telephone is written, is one piece.
    auto inNumber = [](QChar c) { return c.isDigit() || QStringView(u"()-.,:").contains(c); };
    if (kept > 0 && kept < line.size() && inNumber(line[kept]) && inNumber(line[kept - 1])) {
        qsizetype start = kept;
        while (start > 0 && inNumber(line[start - 1]))
            --start;
        qsizetype end = kept;
        while (end < line.size() && inNumber(line[end]))
            ++end;
        if (std::any_of(line.begin() + start, line.begin() + end, [](QChar c) { return c.isDigit(); }))
            kept = start;
    }
    QString shown = line.left(kept).trimmed();
    if (shown.isEmpty() && !fitsWidth(metrics, QString(kEllipsis), width))
        return {};
    return shown + kEllipsis;
}

} // namespace

double smallestPoints(double points)
{
    return std::min(kSmallest, points * kShare);
}

FittedText fitText(const QString& text, const QFont& font, const QPaintDevice* device, const TextRoom& room)
{
    const double own = font.pointSizeF();
    const double width = room.width;
    auto metricsAt = [&](double points) { return QFontMetricsF(sized(font, points), device); };
    auto done = [&](double points, QStringList lines, bool cut = false) {
        return FittedText{sized(font, points), std::move(lines), cut};
    };
    if (width <= 0 || text.isEmpty())
        return done(own, {});

    // As it is, on the lines of its own box.
    const QFontMetricsF ownMetrics = metricsAt(own);
    const int boxLines = std::max(linesIn(ownMetrics, room.boxHeight),
                                  std::min(1, linesIn(ownMetrics, room.roomHeight)));
    const bool oneLineBox = boxLines <= 1;
    const Wrapped asItIs = wrap(text, ownMetrics, width);
    if (fitsIn(asItIs, boxLines))
        return done(own, asItIs.lines);

    // Numbers, dates and telephones shrink further than words to stay whole on one line.
    if (isDigits(text) && !text.contains(u'\n'))
        for (double points = own - kStep; points >= own * kDigitsShare - kTolerance; points -= kStep)
            if (fitsWidth(metricsAt(points), text, width))
                return done(points, {text});

    // Smaller, on the box's own lines.
    const double smallest = smallestPoints(own);
    for (double points = own - kStep; points >= smallest - kTolerance; points -= kStep) {
        const QFontMetricsF metrics = metricsAt(points);
        const Wrapped smaller = wrap(text, metrics, width);
        if (fitsIn(smaller, oneLineBox ? 1 : linesIn(metrics, room.boxHeight)))
            return done(points, smaller.lines);
    }

    // Wrapped onto the lines its room holds.
    const double roomHeight = std::max(room.roomHeight, room.boxHeight);
    for (double points = own; points >= smallest - kTolerance; points -= kStep) {
        const QFontMetricsF metrics = metricsAt(points);
        const Wrapped wrapped = wrap(text, metrics, width);
        if (fitsIn(wrapped, linesIn(metrics, roomHeight)))
            return done(points, wrapped.lines);
    }

    // Cut, and the cut shows.
    const QFontMetricsF metrics = metricsAt(smallest);
    const int lines = std::max(1, linesIn(metrics, roomHeight));
    const Wrapped wrapped = wrap(text, metrics, width);
    QStringList shown;
    for (qsizetype i = 0; i < wrapped.lines.size() && i < lines; ++i) {
        const QString& line = wrapped.lines[i];
        const bool last = i + 1 == lines && i + 1 < wrapped.lines.size();
        if (last || !fitsWidth(metrics, line, width))
            shown << withEllipsis(last ? line + u' ' + wrapped.lines[i + 1] : line, metrics, width);
        else
            shown << line;
    }
    return done(smallest, shown, true);
}

} // namespace report
