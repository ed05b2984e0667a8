#pragma once

class QLabel;
class QString;

namespace db {
class DataSource;
}

namespace ui {

// Keeps a label showing the age of the current row's child, from its birth-date field,
// whenever the current row moves, the rows change or the date is edited. A row without
// a valid birth date, or with one in the future, shows nothing.
void followAge(QLabel* label, db::DataSource* source, const QString& birthField);

} // namespace ui
