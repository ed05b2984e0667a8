#pragma once

#include "ApplyResult.h"

namespace db {

class ClientDataSet;
class Connection;

// Writes a client dataset's change log (and its details') back to its table in one
// read-committed transaction: an INSERT of each inserted row, an UPDATE of the changed
// columns of each changed row, a DELETE of each deleted row. UPDATE and DELETE find
// their row by the values every non-BLOB column had when it was fetched, so a row
// another workstation changed or deleted meanwhile is not found, and that is a failure.
// More failures than `maxErrors` roll everything back and leave the whole log pending.
class Provider {
public:
    static ApplyResult apply(Connection& connection, ClientDataSet& dataSet, int maxErrors);
};

} // namespace db
