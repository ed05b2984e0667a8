#pragma once

#include "data/firebird/CodePage.h"
#include "data/firebird/ConnectionParams.h"
#include "data/firebird/FirebirdApi.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {

class Transaction;

// One attachment to a Firebird database in SQL dialect 3 with the UTF8 character set.
// Closing (or destroying) detaches; work is done in Transactions lent from here.
// Text in a database of character set NONE is read and written in the code page the
// settings name (see Statement).
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionParams& params);
    // Creates the database file and stays attached to it. The engine refuses, touching
    // nothing, when the file already exists.
    void create(const ConnectionParams& params);
    void close();
    bool isOpen() const { return m_attachment != nullptr; }

    // After the link to the database was lost (a server stopped and started again, a
    // network cut), the next transaction attaches again with the same parameters, so
    // the program carries on without being restarted. While the database does not
    // answer, every attempt fails as a lost connection.
    void reconnect();
    // False until an attachment has been made once, and after close().
    bool canReconnect() const { return m_reconnectable && !m_reconnecting; }
    // What an attachment of this session needs besides its parameters (the user named in
    // the change history, say), run again on every reconnection.
    void setSessionSetup(std::function<void(Connection&)> setup) { m_sessionSetup = std::move(setup); }
    // Called after each reconnection, to tell the user.
    void setReconnectNotice(std::function<void()> notice) { m_reconnectNotice = std::move(notice); }
    int reconnections() const { return m_reconnections; }
    const ConnectionParams& params() const { return m_params; }
    // A number that no other attachment made by this process had: what was read through
    // one attachment can tell it from a later one, which may reach a database put back
    // from a copy meanwhile.
    quint64 attachmentNumber() const { return m_attachmentNumber; }

    // How long a statement waits for a row another workstation holds in an unsaved
    // change before it gives up with a lock time-out. Every transaction lent from here
    // takes the value current when it starts.
    static constexpr int kLockTimeoutSeconds = 10;
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int lockTimeout() const { return m_lockTimeout; }

    // Runs one statement without parameters (DDL, say) in its own transaction, or in
    // one already started.
    void executeImmediate(const QString& sql);
    void executeImmediate(Transaction& transaction, const QString& sql);

    // Executes a stored procedure that returns a new id in its output parameter ID.
    qint64 executeIdProcedure(const QString& procedureName);

    Firebird::IAttachment* handle() const;

    // The database's default character set, as the engine names it (UTF8, WIN1252, NONE...).
    const QString& characterSet() const { return m_characterSet; }
    // The code page of columns of character set NONE; nothing when the database has a
    // character set of its own (its NONE columns, if any, are then taken as UTF-8).
    const CodePage* legacyCodePage() const { return m_codePage ? &*m_codePage : nullptr; }

private:
    void attach(const ConnectionParams& params, bool createFile);
    void readCharacterSet(const ConnectionParams& params);
    void dropAttachment();

    ConnectionParams m_params;
    fb::Ref<Firebird::IAttachment> m_attachment;
    int m_lockTimeout = kLockTimeoutSeconds;
    quint64 m_attachmentNumber = 0;
    QString m_characterSet;
    std::optional<CodePage> m_codePage;
    bool m_reconnectable = false;
    bool m_lost = false; // the attachment was dropped as dead and not made again yet
    bool m_reconnecting = false;
    int m_reconnections = 0;
    std::function<void(Connection&)> m_sessionSetup;
    std::function<void()> m_reconnectNotice;
};

} // namespace db
