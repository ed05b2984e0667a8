#pragma once

#include "data/firebird/ConnectionParams.h"
#include "data/firebird/FirebirdApi.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The engine's own backup and restore, run by its service manager: in this process for
// an embedded database, on the server otherwise. The backup file never has to be where
// the engine runs: its bytes travel through the service, so a backup of a server's
// database is written here, and a restore reads a file from here.
// Engine errors come out as db::DatabaseError.
class ServiceManager {
public:
    // Attaches to the service manager of the engine `params` names (host, user,
    // password); the database itself is not opened.
    explicit ServiceManager(const db::ConnectionParams& params);
    ~ServiceManager();
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    // Hands over each piece of the backup file as the engine writes it.
    using Sink = std::function<void(const QByteArray& piece)>;
    // Fills `buffer` with up to `wanted` bytes of the backup file; 0 at its end.
    using Source = std::function<qint64(char* buffer, qint64 wanted)>;
    // One line of the engine's account of its work.
    using LineSink = std::function<void(const QString& line)>;

    // An online backup of `database` (a path where the engine runs), consistent as of
    // the moment it starts: transactions still open then are not in it.
    void backup(const QString& database, const Sink& sink);

    // Creates `database` (a path where the engine runs) from the backup `source` gives;
    // the engine refuses a file that exists.
    void restore(const QString& database, const Source& source, const LineSink& lines);

private:
    struct Reply;
    Reply query(const QByteArray& send, const QByteArray& receive);
    void start(const QByteArray& parameters);

    db::fb::Ref<Firebird::IService> m_service;
};
