#pragma once

#include <QString>

#include <memory>

// Facts about this workstation that the sign-in screen and the status bar show. Behind a
// seam so tests need no network.
class Workstation {
public:
    virtual ~Workstation() = default;

    // The program's version as "major.minor.release.build".
    virtual QString VersaoExe() const;
    // The workstation's internet address as seen from outside, or "ERRO AO RECUPERAR IP".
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
};
