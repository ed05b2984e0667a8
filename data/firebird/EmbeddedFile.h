#pragma once

#include <QString>

namespace db {

// The embedded engine keeps its lock table in the home of the account that runs it, so
// two accounts opening one file each believe they have it to themselves and overwrite
// each other's pages. A file is opened embedded only when the running account owns it
// and no other account can write it; shared data belongs on a server.
namespace EmbeddedFile {

// Why this account must not open `path` with the embedded engine, in a sentence for the
// clerk; empty when it may (or when the file does not exist, which the engine reports).
QString refusal(const QString& path);

// Throws DatabaseError with the refusal, naming the file and the way out.
void check(const QString& path);

} // namespace EmbeddedFile
} // namespace db
