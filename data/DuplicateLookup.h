#pragma once

#include "data/DuplicateFields.h"
#include "data/firebird/Value.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

// The question before a save asks the database too, for what other workstations stored
// since this one read its rows: the records sharing the CPF (written with its mask or as
// bare digits) or the birth date, the latter then kept when the name compares equal
// (see DuplicateKeys). Both go through an index, so a save does not read the table.
namespace duplicates {

struct StoredMatch {
    db::Value number; // the record's number, as DuplicateFields names it
    db::Value name;
    db::Value date;
    db::Value status;
};

// Up to `limit` stored records that may be the same child, those sharing the CPF first.
// Throws db::DatabaseError when the database cannot be read.
std::vector<StoredMatch> storedMatches(db::Connection& connection, const DuplicateFields& fields, const QString& cpf,
                                       const QString& name, const QDate& birth, size_t limit);

} // namespace duplicates
