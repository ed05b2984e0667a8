#pragma once

#include <functional>

namespace db {
class ClientDataSet;
class Filter;
} // namespace db

// What every screen does around the data module's datasets: refusing to search over a
// row being typed, showing the data layer's errors, and writing changes back.
namespace ui {

// False, after telling the clerk, while a row of the dataset is being edited or
// inserted: a new filter or a fresh read would post it half-typed or lose it.
bool readyToSearch(const db::ClientDataSet* dataSet);
// As readyToSearch, for reading the rows again: pending changes are stored first, since
// a fresh read would drop them; false when they could not be.
bool readyToReread(db::ClientDataSet* dataSet);

// Runs a handler step; an error from the data layer ends it and is shown in Portuguese
// (a lost connection named as such), and the screen goes on.
bool guarded(const std::function<void()>& step);

// Writes the pending changes of a dataset (and its details) to the database, with a busy
// cursor. When the database refuses, says why and lets the clerk settle each refused
// row; rows read before a change made elsewhere that forbids writing them are given up
// and read again. Returns true only when every change was stored.
bool writeBack(db::ClientDataSet* dataSet);

// Sets the new filter and switches it on; a filter the dataset cannot apply is reported
// and leaves the old one as it was. False when refused, also while a row
// of the dataset is being typed.
bool setFilter(db::ClientDataSet* dataSet, const db::Filter& filter);
// Reads the rows again with no filter, as "Filtro" and "Limpar Filtro" do. False when
// refused: a row is being typed, or pending changes could not be stored first.
bool reopenUnfiltered(db::ClientDataSet* dataSet);
// Opens a dataset that is closed; false, after showing the error, when it cannot be read.
bool openIfClosed(db::ClientDataSet* dataSet);
// Shows every row already read, with no filter; false when refused.
bool clearFilter(db::ClientDataSet* dataSet);

} // namespace ui
