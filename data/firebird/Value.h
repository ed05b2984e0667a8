#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace db {

// One value going to or coming from the database. An empty variant is SQL NULL; a
// QByteArray is the whole content of a binary BLOB.
using Value = std::variant<std::monostate, qint64, double, QString, QDate, QTime, QDateTime, QByteArray, bool>;

inline bool isNull(const Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace db
