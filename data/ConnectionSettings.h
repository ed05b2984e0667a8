#pragma once

#include "data/firebird/ConnectionParams.h"

#include <QString>

namespace db {

// config.ini beside the running program, wherever it was started from.
QString configFileBesideExecutable();

// The connection settings of section CONFIG: HOSTNAME, DATABASE, USER_NAME, PASSWORD,
// and CODEPAGE, the code page of the text of a database of character set NONE.
// Whatever is missing reads as empty; nothing falls back to a built-in value. A file
// that exists but cannot be read is a db::DatabaseError saying so.
ConnectionParams readConnectionSettings(const QString& iniPath);

} // namespace db
