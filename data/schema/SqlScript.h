#pragma once

#include <QStringList>

namespace db {

// Splits an isql-style script into its statements: each ends at the terminator (";"
// unless a "SET TERM" line changes it) outside quotes and comments. The SET TERM lines
// themselves are not statements.
QStringList splitSqlScript(const QString& script);

class CodePage;
// In a database of character set NONE a string literal of a statement would carry the
// connection's UTF8, and joining it to a column's code-page bytes fails ("Malformed
// string"). This marks every literal NONE and writes each letter outside ASCII as its
// byte in the code page, so that what triggers and procedures write is text as the
// columns hold it. Lines that read context variables are left alone.
QString literalsInCodePage(const QString& sql, const CodePage& codePage);

} // namespace db
