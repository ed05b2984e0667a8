#pragma once

#include <QMap>
#include <QString>

// What the engine reported while restoring: the rows it put in each table that has
// any; and how many tables the restored database has.
struct RestoreReport {
    QMap<QString, qint64> rows;
    qint64 tables = 0;
    // False for a backup without its SHA-256 file (one made before backups had it).
    bool checksumChecked = false;
    qint64 totalRows() const;
};

// Checks `backup` against its SHA-256 file first, then restores it into the new database file `database`, with the
// embedded engine of this machine. The database is built under a temporary name beside
// it and takes its name only when complete, so a failure (a truncated or damaged
// backup, a full disk) leaves nothing behind. Run by root into a folder that belongs
// to another user (the Firebird server's), the file is given to that user.
// What a killed restore left in that folder is removed first.
// Refuses an existing `database`, a folder that does not exist and an unreadable backup;
// every failure is a std::runtime_error with its reason for the administrator.
RestoreReport restoreBackup(const QString& backup, const QString& database);

namespace db {
struct ConnectionParams;
}

// Writes an online backup of the database `params` names into the new file `path`,
// through the engine's backup service, under a temporary name that becomes `path` only
// when the engine has sent all of it and its SHA-256 file is written beside it. Returns
// the bytes written; every failure is a std::runtime_error with its reason, and leaves
// no file behind.
qint64 writeBackup(const db::ConnectionParams& params, const QString& path);
