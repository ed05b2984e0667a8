#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace db {

// A time of day as the engine keeps it, in tenths of a millisecond. QTime stops at the
// millisecond, so a row that must be found again exactly as it was read is matched
// with this.
struct EngineTime {
    quint32 units = 0;
    bool operator==(const EngineTime&) const = default;
};

// One value going to or coming from the database. An empty variant is SQL NULL; a
// QByteArray is the whole content of a binary BLOB.
using Value =
    std::variant<std::monostate, qint64, double, QString, QDate, QTime, QDateTime, QByteArray, bool, EngineTime>;

inline bool isNull(const Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace db
