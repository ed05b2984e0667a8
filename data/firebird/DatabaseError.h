#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <QString>

namespace db {

// Every failure of the database layer: the engine's own message text, or ours where the
// layer itself refuses something. `code` is the engine's first error code (0 for our
// own); `codes` holds every code of the engine's status, which tells what kind of
// failure it was.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, long code = 0, std::vector<long> codes = {})
        : std::runtime_error(message.toStdString())
        , m_code(code)
        , m_codes(std::move(codes))
    {
        if (m_codes.empty() && code != 0)
            m_codes.push_back(code);
    }

    // The link to the database is gone and has not been made again.
    static DatabaseError lostConnection();

    QString message() const { return QString::fromUtf8(what()); }
    long code() const { return m_code; }
    const std::vector<long>& codes() const { return m_codes; }

    // The link to the database is gone (server stopped, network cut, shutdown).
    bool connectionLost() const;
    // Another transaction holds the row: a lock conflict, a deadlock or a lock time-out.
    bool rowInUse() const;
    // The row was changed by a transaction that has ended since: reading it again finds
    // it free.
    bool updateConflict() const;
    // The text a clerk is shown: a lost connection and a row held elsewhere are told in
    // Portuguese, without the engine's own words.
    QString userMessage() const;

private:
    bool hasCode(std::initializer_list<long> wanted) const;

    long m_code;
    std::vector<long> m_codes;
};

} // namespace db
