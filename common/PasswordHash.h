#pragma once

#include <QString>

// Argon2id password hashes in libsodium's self-describing string form, the only way a
// password is ever kept.
namespace PasswordHash {

// Throws std::runtime_error when the hashing library cannot run (out of memory).
QString hash(const QString& password);

bool verify(const QString& storedHash, const QString& password);

// Does the work of verify() against a hash no password matches, with the parameters
// hash() uses: a login that does not exist then costs as long as one that does, so the
// time a refusal takes does not tell which logins exist.
void verifyAgainstNothing(const QString& password);

// True when the stored text is a hash this module wrote, false for a legacy plain-text
// password left by an older installation.
bool isHash(const QString& stored);
// The text every stored hash starts with, for finding plain passwords in a query.
QString hashPrefix();

} // namespace PasswordHash
