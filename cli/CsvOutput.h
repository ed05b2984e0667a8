#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// CSV as the commands print it: RFC 4180 fields, CRLF lines, on standard output.
namespace csv {

// A field with a comma, quote or line break goes in quotes, quotes doubled.
QByteArray field(const QString& text);
// The same, appended to `line` in UTF-8 without a copy of its own: an export formats
// millions of fields.
void appendField(QByteArray& line, QStringView text);
// A spreadsheet runs a cell that starts with = + - @ or a tab as a formula (a name such
// as "=HYPERLINK(...)" typed into a register would run on the machine that opens the
// list); a leading apostrophe makes it plain text. A number is left as it is.
QString safeForSpreadsheets(const QString& text, bool numeric = false);
void writeLine(const QList<QByteArray>& fields);

} // namespace csv
