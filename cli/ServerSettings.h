#pragma once

#include <QString>

// The Firebird server's own files as Debian keeps them, read and changed by server-setup.
namespace ServerSettings {

// The administrator's user and password from a file of shell assignments as Debian
// writes /etc/firebird/3.0/SYSDBA.password: ISC_USER=sysdba, ISC_PASSWORD="…" (quoted
// with double or single quotes, or not at all). The user is SYSDBA when the file names
// none; the password is empty when it has none.
struct Administrator {
    QString user;
    QString password;
};
Administrator parseAdministratorFile(const QString& text);

// firebird.conf with the server listening on `address` only: the active RemoteBindAddress
// line changed, or one added after the commented example (or at the end).
QString withBindAddress(const QString& conf, const QString& address);

// The TCP port the server listens on as firebird.conf sets it: 3050 unless changed.
int servicePort(const QString& conf);

} // namespace ServerSettings
