#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// What the database users the workstations connect as may do: read and write every
// register, take codes from the id procedures, read the change history and the schema
// version but never change them, and no metadata at all (a plain user has no right to
// create, alter or drop anything in a database it does not own). The history triggers
// get the rights they write with. SYSDBA and the database's owner are beyond grants:
// workstations never connect as either.
namespace Schema {

// The tables workstations read and never write.
const QStringList& readOnlyTables();

// The grantees that hold a workstation's rights now: every user (PUBLIC included) that
// may read the users table without being its owner.
QStringList workstationGrantees(Connection& connection);

// Gives `grantee` (a user name, or PUBLIC) exactly a workstation's rights on every table,
// sequence and procedure the database holds now, taking away any write on the
// read-only tables, and gives the history triggers theirs. Can be run again at any time.
void grantWorkstationRights(Connection& connection, const QString& grantee);
// The same for each grantee that holds a workstation's rights now: what an upgrade runs,
// so that tables it adds are open to the workstations as the old ones are.
void grantWorkstationRights(Connection& connection);

// Takes from PUBLIC every right on the program's tables, sequences and procedures, so
// that only the users given them explicitly (see above) reach the data. For a database
// on a server whose other users are none of the program's business.
void revokePublicRights(Connection& connection);

} // namespace Schema
} // namespace db
