#pragma once

#include <QByteArray>
#include <QString>

// Each backup has its SHA-256 beside it, in "FILE.sha256", in the layout sha256sum
// reads ("<hex>  <name>"), so that a changed byte, which a restore's row counts cannot
// see, is caught before the backup is trusted.
namespace BackupChecksum {

QString pathFor(const QString& backup);

// Writes the SHA-256 file of `backup` under a temporary name first: a failure leaves
// none. Throws std::runtime_error with the reason.
void write(const QString& backup, const QByteArray& digest);

enum class Check { Matches, Missing };

// Reads `backup` whole and compares it with its SHA-256 file. A backup without one
// (made before backups had it) is Missing; a file that differs, or a SHA-256 file
// that cannot be read, throws std::runtime_error saying nothing was restored.
Check verify(const QString& backup);

} // namespace BackupChecksum
