#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace db {

// Every failure of the database layer: the engine's own message text, or ours where the
// layer itself refuses something. `code` is the engine's error code (0 for our own).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, long code = 0)
        : std::runtime_error(message.toStdString())
        , m_code(code)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    long code() const { return m_code; }

private:
    long m_code;
};

} // namespace db
