#pragma once

#include <QString>

namespace db {
class Connection;
}

// Opens the connection with the settings of config.ini beside the program. Returns the
// reason in a sentence for the clerk when it fails, an empty string when it worked.
QString connectAtStartup(db::Connection& connection);
