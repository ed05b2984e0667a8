#pragma once

#include "data/dataset/ApplyResult.h"

namespace db {

class ClientDataSet;
class Connection;

// Writes a client dataset's change log (and its details') back to its table in one
// read-committed transaction: an INSERT of each inserted row, an UPDATE of the changed
// columns of each changed row, a DELETE of each deleted row. UPDATE and DELETE find
// their row by the values every column had when it was fetched (photographs by their
// content, times to the engine's tenth of a millisecond), so a row another workstation
// changed or deleted meanwhile is not found, and that is a failure; so is a row another
// workstation holds in an unsaved change past the connection's lock time-out. More
// failures than `maxErrors`, or a lost connection, roll everything back and leave the
// whole log pending.
class Provider {
public:
    static ApplyResult apply(Connection& connection, ClientDataSet& dataSet, int maxErrors);
};

} // namespace db
