/*
 * Supplies the process-wide Workstation and its default, network-backed answers. current() hands
 * out the object held in one function-local slot, and install() swaps a replacement in and returns
 * the previous one, so a test can put it back. The external address comes from an HTTPS echo page
 * that config.ini may override: the page is fetched within a bounded wait, and its reply is
 * reduced to digits and dots. Local addresses come from the IPv4 results of the host-name lookup.
 * Connectivity is judged from the interface flags.
 */
#include "shell/Workstation.h"

#include "shell/ExternalAddresses.h"

#include "common/ProfileFile.h"
#include "data/ConnectionSettings.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTimer>

namespace {

// A workstation without internet waits at most this long for its external address.
constexpr int kEchoTimeoutMs = 4000;

std::unique_ptr<Workstation>& slot()
{
    // The first call creates the default Workstation, and every later call returns the same slot.
    static std::unique_ptr<Workstation> workstation = std::make_unique<Workstation>();
    return workstation;
}

} // namespace

Workstation& Workstation::current()
{
    return *slot();
}

std::unique_ptr<Workstation> Workstation::install(std::unique_ptr<Workstation> workstation)
{
    // After the swap, `workstation` holds whatever was installed before, and that object goes back
    // to the caller.
    std::swap(slot(), workstation);
    return workstation;
}

QString Workstation::VersaoExe() const
{
    return QStringLiteral(QUADRIVIO_VERSION);
}

QString Workstation::addressFromReply(const QString& reply)
{
    QString address;
    for (const QChar c : reply)
        if (c == u'.' || (c >= u'0' && c <= u'9'))
            address += c;
    return address.trimmed();
}

QUrl Workstation::echoPage(const QString& iniPath)
{
    const QString page = ProfileFile(iniPath).readString(QStringLiteral("CONFIG"), QStringLiteral("IP_ECHO_URL"),
                                                         ExternalAddresses::echoPage);
    const QUrl url(page.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() ? url : QUrl();
}

QString Workstation::GetIPReal()
{
    return askEchoPage(echoPage(db::configFileBesideExecutable()));
}

QString Workstation::askEchoPage(const QUrl& page)
{
    if (page.isEmpty())
        return QStringLiteral("ERRO AO RECUPERAR IP");
    QNetworkAccessManager network;
    QNetworkRequest request{page};
    // Both the transfer timeout and the single-shot timer below use 4000 ms, so the wait cannot
    // outlast that bound.
    request.setTransferTimeout(kEchoTimeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(kEchoTimeoutMs, &wait, &QEventLoop::quit);
    // The local loop quits on finished or on the timer, whichever comes first; user input is held
    // back while it runs.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // When the timer wins, the reply is not finished, and the result is the error text.
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QString text = ok ? QString::fromUtf8(reply->readAll()) : QString();
    // abort stops a request still in flight, and deleteLater frees the reply once the event loop
    // runs again.
    reply->abort();
    reply->deleteLater();
    return ok ? addressFromReply(text) : QStringLiteral("ERRO AO RECUPERAR IP");
}

QString Workstation::GetLocalIP(const QString& separator)
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName().left(64));
    QStringList addresses;
    for (const QHostAddress& address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addresses << address.toString();
    if (addresses.isEmpty())
        return {};
    return separator.isEmpty() ? addresses.front() : addresses.join(separator);
}

bool Workstation::IsConnected()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // An interface counts only when it is up, running, not loopback and has at least one
        // address entry.
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning) &&
            !(flags & QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}
