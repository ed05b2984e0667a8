/*
 * Builds CSV fields in UTF-8, prefixes text a spreadsheet would run as a formula, and writes whole
 * lines to standard output; field wraps appendField, and writeLine only joins fields already
 * quoted.
 */
#include "cli/CsvOutput.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstdio>

namespace csv {

QByteArray field(const QString& text)
{
    QByteArray bytes;
    appendField(bytes, text);
    return bytes;
}

void appendField(QByteArray& line, QStringView text)
{
    static const auto special = [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; };
    const bool quoted = std::any_of(text.begin(), text.end(), special);
    if (quoted)
        line += '"';
    QStringEncoder encoder(QStringEncoder::Utf8);
    qsizetype from = 0;
    // Each pass encodes the text up to the next quote, then a doubled quote. Unquoted text keeps
    // quote at -1, so one pass encodes it all. For example, a"b becomes "a""b" with the outer
    // quotes.
    while (from <= text.size()) {
        const qsizetype quote = quoted ? text.indexOf(u'"', from) : -1;
        const QStringView part = text.mid(from, (quote < 0 ? text.size() : quote) - from);
        const qsizetype at = line.size();
        // The buffer grows by the encoder's worst case and is then cut back to where
        // appendToBuffer stopped.
        line.resize(at + encoder.requiredSpace(part.size()));
        line.resize(encoder.appendToBuffer(line.data() + at, part) - line.data());
        if (quote < 0)
            break;
        line += "\"\"";
        from = quote + 1;
    }
    if (quoted)
        line += '"';
}

QString safeForSpreadsheets(const QString& text, bool numeric)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (numeric || text.isEmpty() || !formulaStarts.contains(text.front()))
        return text;
    return u'\'' + text;
}

void writeLine(const QList<QByteArray>& fields)
{
    const QByteArray line = QByteArrayList(fields).join(',') + "\r\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

} // namespace csv
