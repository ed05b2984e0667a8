#pragma once

#include <QString>

#include <optional>

namespace db {

class Connection;

// What the annual registrations ask of the database beyond their own rows.
namespace Registrations {

// The candidate's name on another registration of the same base year that holds this
// inscription number, or nothing when none does. Asked of the database, so a number
// another workstation has just given out counts too.
std::optional<QString> inscriptionHolder(Connection& connection, const QString& inscription, const QString& baseYear,
                                         qint64 exceptCode);

} // namespace Registrations

} // namespace db
