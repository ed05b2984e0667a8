#pragma once

#include <QString>

#include <functional>

// What an administrator must be able to find later goes to the system log under the
// identifier "quadrivio" (journalctl -t quadrivio): failed and slowed sign-ins, saves
// the database refused and the database's errors. Written with the C library's
// syslog(), which systemd's journal collects, so it needs no library of its own.
// A password never reaches it; what a person typed is kept to one line.
namespace SystemJournal {

enum class Level { Notice, Warning, Error };

// A failed sign-in: the login typed and the workstation it came from.
void failedSignIn(const QString& login, const QString& workstation);
// A sign-in attempt refused unchecked because the workstation must still wait.
void slowedSignIn(const QString& login, const QString& workstation, int seconds);
// The signed-in user named in every later entry; empty after signing out.
void setSignedIn(const QString& login);
// A write-back the database refused: the rows and the reasons.
void refusedSave(const QString& what);
// An error of the database shown to the user.
void databaseError(const QString& message);

// Where entries go: syslog() unless a test takes them. Returns the previous writer
// (empty for syslog()).
using Writer = std::function<void(Level level, const QString& text)>;
Writer install(Writer writer);

} // namespace SystemJournal
