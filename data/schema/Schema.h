#pragma once

#include "data/firebird/ConnectionParams.h"

#include <QStringList>

namespace db {

class Connection;

// The database the program works on, built from the creation scripts kept with it.
namespace Schema {

// The scripts' resource paths, in the order they run.
QStringList scriptPaths();

// Creates the database file named in `params` with every table, sequence, id procedure,
// grant and seed row, and brings it to the program's version with the upgrade steps.
// Refuses, creating nothing, when the file already exists.
void createDatabase(const ConnectionParams& params);

// The statements of one script.
QStringList scriptStatements(const QString& resourcePath);
// Runs every statement of one script on an open connection, each committed at once.
void runScript(Connection& connection, const QString& resourcePath);

} // namespace Schema
} // namespace db
