#pragma once

namespace db {
class Connection;
struct ConnectionParams;
} // namespace db

// Opens the database for a command that writes to it. The change history names the
// tool itself and this machine as the author of what the command changes.
void openAsAdministrationTool(db::Connection& connection, const db::ConnectionParams& params);
