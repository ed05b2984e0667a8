#pragma once

#include <QString>

namespace db {

// Where and as whom to connect. An empty host opens the file with the embedded engine;
// otherwise the file is a path on that server.
struct ConnectionParams {
    QString hostName;
    QString database;
    QString userName;
    QString password;
    // The code page of the text in a database whose character set is NONE (empty:
    // Windows-1252). A database with a character set of its own ignores it.
    QString codePage = {};

    bool isEmbedded() const { return hostName.trimmed().isEmpty(); }

    // The engine's connection string: "HOST:PATH", or the bare path when embedded.
    QString attachString() const { return isEmbedded() ? database : hostName.trimmed() + u':' + database; }
};

} // namespace db
