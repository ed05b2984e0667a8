#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// Of the registrations named, those the database no longer holds: another workstation
// deleted them since they were read.
QList<qint64> missing(Connection& connection, const QList<qint64>& codes);

// The class groups other than `exceptGroup` that hold a line of the registration.
QList<qint64> classGroupsOf(Connection& connection, qint64 code, qint64 exceptGroup);

// The classes that hold a line of the registration, each as "class - school" (or the
// class group's number when it names neither), in group order.
QStringList classNamesOf(Connection& connection, qint64 code);

} // namespace Registrations

} // namespace db
