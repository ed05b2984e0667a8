#pragma once

#include <QStringList>

// The verbs of quadrivio-admin. Each takes the words after its name, returns the exit
// status, and throws UsageError for a call it cannot make sense of; failures of the
// work itself come out as exceptions with a one-line reason.
namespace AdminCommands {

int init(const QStringList& words);
// Applies the schema's missing upgrade steps, each once.
int upgrade(const QStringList& words);
// Lists, per table, what in a database taken over from elsewhere needs a decision;
// changes nothing. Exit status 1 when something does.
int checkData(const QStringList& words);
int user(const QStringList& words);
int demo(const QStringList& words);
int exportChain(const QStringList& words);
// Moves a month's attendance sheet into the history as MES/ANO.
int closeMonth(const QStringList& words);
// Prints a record's change history, newest first.
int history(const QStringList& words);
// Lists, as CSV, the groups of records of a table that may be one child more than once.
int duplicates(const QStringList& words);
// Needs a QGuiApplication: fonts and PDF come from Qt GUI.
int render(const QStringList& words);
// An online backup of the configured database into a file of this machine.
int backup(const QStringList& words);
// A backup file into a new database file of this machine.
int restore(const QStringList& words);
// Restores a backup file into a temporary database and checks it table by table.
int verify(const QStringList& words);
// Run as root on the server: a new database the Firebird server owns, and the
// config.ini lines for the workstations.
int serverSetup(const QStringList& words);

} // namespace AdminCommands
