#pragma once

#include "ConnectionParams.h"

#include <QStringList>

namespace db {

class Connection;

// The database the program works on, built from the creation scripts kept with it.
namespace Schema {

// The scripts' resource paths, in the order they run.
QStringList scriptPaths();

// Creates the database file named in `params` with every table, sequence, id procedure,
// grant and seed row. Refuses, creating nothing, when the file already exists.
void createDatabase(const ConnectionParams& params);

// Runs every statement of one script on an open connection.
void runScript(Connection& connection, const QString& resourcePath);

} // namespace Schema
} // namespace db
