#pragma once

#include <QString>
#include <QStringList>

// Nightly backups are named by date ("quadrivio-20260301.fbk"); a series is the files
// of one folder whose names differ from each other only in their digits.
namespace BackupRotation {

// The files of `file`'s series, newest first (by modification time, then by name).
QStringList series(const QString& file);

// Deletes the files of `file`'s series beyond the `keep` newest. Returns the names of
// those deleted; `failures` receives the ones that could not be.
QStringList removeOlder(const QString& file, int keep, QStringList& failures);

} // namespace BackupRotation
