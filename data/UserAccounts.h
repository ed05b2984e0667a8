#pragma once

#include <QString>

namespace db {

class Connection;

// The ACESSO rows that let people sign in. Passwords are stored only as Argon2id hashes.
// A login names one user: a new one is refused when another row already has it.
// Duplicates left by older installations still sign in, each with its own password.
namespace UserAccounts {

bool hasAnyUser(Connection& connection);

// Adds a user with an id from SP_GEN_USUARIO_ID and returns that id. The login and name
// are stored as given. Throws when the login is empty or already taken.
qint64 addUser(Connection& connection, const QString& login, const QString& name, int level, const QString& password);

// Replaces the password of the one row with this login; throws when there is none, or
// when several rows share it (each is then changed on the users screen). A login no
// row has exactly is looked for again without regard to case or surrounding blanks,
// as an older system may have stored it.
void changePassword(Connection& connection, const QString& login, const QString& password);

// Whether saving row `id` with `login` would make a second user of that login: another
// row has it, and row `id` does not have it already (a row that keeps its login may
// keep an old duplicate). Blank logins are never counted.
bool loginTakenByAnother(Connection& connection, const QString& login, qint64 id);

} // namespace UserAccounts
} // namespace db
