#pragma once

#include <QString>

// The files a backup, restore or verify works on before they are done carry a
// temporary name of their own, ".NAME.gravando-PID", ".NAME.restaurando-PID" or the
// folder ".NAME.verificando-PID", so a failure never leaves a file that looks finished.
// One that was killed cannot clean up after itself: the next run in that folder does.
namespace WorkFiles {

enum class Kind { Backup, Restore, Verify };

// The temporary name in `folder` for working on `name` in this process.
QString temporaryPath(const QString& folder, const QString& name, Kind kind);

// Deletes what runs of this machine left in `folder` when they were killed: temporary
// names whose process no longer exists. Returns how many were removed.
int removeAbandoned(const QString& folder);

// Gives a finished file its name, unless something took that name meanwhile. Throws
// std::runtime_error with the reason.
void renameWithoutReplacing(const QString& from, const QString& to);

} // namespace WorkFiles
