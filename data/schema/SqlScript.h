#pragma once

#include <QStringList>

namespace db {

// Splits an isql-style script into its statements: each ends at the terminator (";"
// unless a "SET TERM" line changes it) outside quotes and comments. The SET TERM lines
// themselves are not statements.
QStringList splitSqlScript(const QString& script);

} // namespace db
