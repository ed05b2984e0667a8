#pragma once

#include <QString>

namespace db {

class Connection;

// The ACESSO rows that let people sign in. Passwords are stored only as Argon2id hashes.
namespace UserAccounts {

bool hasAnyUser(Connection& connection);

// Adds a user with an id from SP_GEN_USUARIO_ID and returns that id. The login and name
// are stored as given.
qint64 addUser(Connection& connection, const QString& login, const QString& name, int level,
               const QString& password);

// Replaces the password of every row with this login; throws when there is none.
void changePassword(Connection& connection, const QString& login, const QString& password);

} // namespace UserAccounts
} // namespace db
