#pragma once

#include <QString>

// The embedded engine, as installed, opens a database file for one process only and
// keeps its lock files where ordinary users cannot write. Before the client library
// loads we point it (through FIREBIRD and FIREBIRD_LOCK) at a private root of our own,
// whose firebird.conf runs the engine in SuperClassic mode so that several processes
// of one user can share a file, and whose plugins and messages are those installed.
// Variables the user has already set are respected.
namespace db::fb::EmbeddedEnvironment {

void prepare();

// The private root folder, for messages that tell where things are.
QString rootPath();

} // namespace db::fb::EmbeddedEnvironment
