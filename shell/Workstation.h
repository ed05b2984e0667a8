#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// Facts about this workstation that the sign-in screen and the status bar show. Behind a
// seam so tests need no network.
class Workstation {
public:
    virtual ~Workstation() = default;

    // The program's version as "major.minor.release.build".
    virtual QString VersaoExe() const;
    // The workstation's internet address as seen from outside, asked of the echo page
    // config.ini names, or "ERRO AO RECUPERAR IP" when it cannot tell or the look-up is off.
    virtual QString GetIPReal();
    // The first address the host name resolves to; all of them joined by a non-empty
    // separator.
    virtual QString GetLocalIP(const QString& separator);
    // True while some network interface other than loopback is up with an address.
    virtual bool IsConnected();

    static Workstation& current();
    static std::unique_ptr<Workstation> install(std::unique_ptr<Workstation> workstation);

    // Keeps the dots and digits of an echo page's reply, in order.
    static QString addressFromReply(const QString& reply);
    // The echo page of the config.ini at `iniPath`: key IP_ECHO_URL of section CONFIG.
    // Without the key, the page the program always asked; set empty, or to an address
    // that is not HTTPS, no page is asked (an empty URL).
    static QUrl echoPage(const QString& iniPath);
    // The address `page` answers with, or "ERRO AO RECUPERAR IP"; an empty URL asks nothing.
    static QString askEchoPage(const QUrl& page);
};
