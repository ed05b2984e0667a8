#pragma once

#include <QString>
#include <QStringList>

// Nightly backups are named by date ("quadrivio-202603010230.fbk"). A series is the
// files of one folder whose names differ from each other only in their last run of
// digits, and that run ranks them: "escola1-20260302.fbk" and "escola2-20260301.fbk"
// are two series, and a file copied or touched later is not newer for it.
namespace BackupRotation {

// True when `name` has a run of digits to tell the files of its series apart.
bool hasSeriesNumber(const QString& name);

// The other files of `file`'s series, highest number first; `file` itself is left out.
QStringList olderMembers(const QString& file);

// Keeps `file` (the backup just written) and the `keep` - 1 highest others of its
// series, and deletes the rest together with their SHA-256 files. Returns the backups
// deleted; `failures` receives the ones that could not be.
QStringList removeOlder(const QString& file, int keep, QStringList& failures);

} // namespace BackupRotation
