#pragma once

#include "data/dataset/Field.h"

#include <vector>

namespace db {

// The persistent fields of a table's client dataset: one per column, with the column's
// name, type, width and required flag, in column order. Throws for an unknown table.
std::vector<Field> tableFields(const QString& table);

} // namespace db
