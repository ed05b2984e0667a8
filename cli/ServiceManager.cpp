#include "cli/ServiceManager.h"

#include "data/firebird/DatabaseError.h"

#include <QStringList>
#include <QThread>

#include <functional>

using namespace Firebird;
namespace fb = db::fb;

namespace {

// Seconds a query waits for the service before it answers "not ready yet", so that
// progress keeps moving on long tables.
constexpr unsigned char kQueryTimeoutSeconds = 1;
// The largest piece of backup file sent to the engine in one query.
constexpr qint64 kLargestPiece = 32768;
// The engine keeps the length of a query's answer in 16 bits.
constexpr qsizetype kReplyBytes = 32768;
// How long the engine's service thread may still be ending after its last answer.
constexpr unsigned long kThreadEndMilliseconds = 200;
// As long as a workstation waits for an unreachable server.
constexpr int kConnectTimeoutSeconds = 15;

void appendLength(QByteArray& items, int length)
{
    items.append(static_cast<char>(length & 0xff));
    items.append(static_cast<char>((length >> 8) & 0xff));
}

// The send item every query starts with: how long it may wait for the service.
QByteArray waitItem()
{
    QByteArray items;
    items.append(static_cast<char>(isc_info_svc_timeout));
    appendLength(items, 4);
    items.append(static_cast<char>(kQueryTimeoutSeconds));
    items.append(3, '\0');
    return items;
}

quint32 littleEndian(const unsigned char* bytes, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The parameters that start one service action, as the builder `fill` writes them.
QByteArray startParameters(const std::function<void(IXpbBuilder*, ThrowStatusWrapper*)>& fill)
{
    return fb::guarded([&](ThrowStatusWrapper* status) {
        fb::Ref<IXpbBuilder> spb(fb::util()->getXpbBuilder(status, IXpbBuilder::SPB_START, nullptr, 0));
        fill(spb.get(), status);
        return QByteArray(reinterpret_cast<const char*>(spb->getBuffer(status)),
                          static_cast<qsizetype>(spb->getBufferLength(status)));
    });
}

QString serviceName(const db::ConnectionParams& params)
{
    return params.isEmbedded() ? QStringLiteral("service_mgr")
                               : params.hostName.trimmed() + QStringLiteral(":service_mgr");
}

} // namespace

// What one query brought: the pieces of output and how much input the service wants.
struct ServiceManager::Reply {
    QByteArray data;
    QStringList lines;
    quint32 inputWanted = 0;
    bool notReady = false;
};

ServiceManager::ServiceManager(const db::ConnectionParams& params)
{
    fb::guarded([&](ThrowStatusWrapper* status) {
        fb::Ref<IXpbBuilder> spb(fb::util()->getXpbBuilder(status, IXpbBuilder::SPB_ATTACH, nullptr, 0));
        if (!params.userName.isEmpty())
            spb->insertString(status, isc_spb_user_name, params.userName.toUtf8().constData());
        if (!params.password.isEmpty())
            spb->insertString(status, isc_spb_password, params.password.toUtf8().constData());
        spb->insertInt(status, isc_spb_connect_timeout, kConnectTimeoutSeconds);
        fb::Ref<IProvider> provider(fb::master()->getDispatcher());
        m_service.reset(provider->attachServiceManager(status, serviceName(params).toUtf8().constData(),
                                                       spb->getBufferLength(status), spb->getBuffer(status)));
    });
}

ServiceManager::~ServiceManager()
{
    // The engine's service thread answers its last query a moment before it has ended;
    // Firebird 3's embedded engine crashes when the service is detached (or the process
    // ends) under that thread.
    QThread::msleep(kThreadEndMilliseconds);
    fb::Status status;
    try {
        m_service->detach(&status);
        m_service.release(); // detach gave the reference back
    } catch (const FbException&) {
        m_service.reset();
    }
}

void ServiceManager::start(const QByteArray& parameters)
{
    fb::guarded([&](ThrowStatusWrapper* status) {
        m_service->start(status, static_cast<unsigned>(parameters.size()),
                         reinterpret_cast<const unsigned char*>(parameters.constData()));
    });
}

ServiceManager::Reply ServiceManager::query(const QByteArray& send, const QByteArray& receive)
{
    QByteArray buffer(kReplyBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    fb::guarded([&](ThrowStatusWrapper* status) {
        m_service->query(status, static_cast<unsigned>(send.size()),
                         reinterpret_cast<const unsigned char*>(send.constData()),
                         static_cast<unsigned>(receive.size()),
                         reinterpret_cast<const unsigned char*>(receive.constData()),
                         static_cast<unsigned>(buffer.size()), bytes);
    });
    Reply reply;
    const unsigned char* item = bytes;
    const unsigned char* const end = bytes + buffer.size();
    while (item < end && *item != isc_info_end) {
        switch (*item++) {
        case isc_info_svc_to_eof:
        case isc_info_svc_line: {
            const quint32 length = littleEndian(item, 2);
            const auto* text = reinterpret_cast<const char*>(item + 2);
            if (item[-1] == isc_info_svc_line && length > 0)
                reply.lines << QString::fromUtf8(text, length).trimmed();
            else
                reply.data.append(text, length);
            item += 2 + length;
            break;
        }
        case isc_info_svc_stdin:
            reply.inputWanted = littleEndian(item, 4);
            item += 4;
            break;
        case isc_info_svc_timeout:
        case isc_info_data_not_ready:
            reply.notReady = true;
            break;
        case isc_info_truncated:
            break;
        default:
            throw db::DatabaseError(QStringLiteral("Resposta inesperada do serviço do Firebird (item %1).")
                                        .arg(static_cast<int>(item[-1])));
        }
    }
    return reply;
}

void ServiceManager::backup(const QString& database, const Sink& sink)
{
    start(startParameters([&](IXpbBuilder* spb, ThrowStatusWrapper* status) {
        spb->insertTag(status, isc_action_svc_backup);
        spb->insertString(status, isc_spb_dbname, database.toUtf8().constData());
        spb->insertString(status, isc_spb_bkp_file, "stdout");
    }));
    const QByteArray receive(1, static_cast<char>(isc_info_svc_to_eof));
    for (;;) {
        const Reply reply = query(waitItem() + static_cast<char>(isc_info_end), receive);
        if (!reply.data.isEmpty())
            sink(reply.data);
        else if (!reply.notReady)
            return;
    }
}

void ServiceManager::restore(const QString& database, const Source& source, const LineSink& lines)
{
    start(startParameters([&](IXpbBuilder* spb, ThrowStatusWrapper* status) {
        spb->insertTag(status, isc_action_svc_restore);
        spb->insertString(status, isc_spb_bkp_file, "stdin");
        spb->insertString(status, isc_spb_dbname, database.toUtf8().constData());
        spb->insertInt(status, isc_spb_options, isc_spb_res_create);
        spb->insertTag(status, isc_spb_verbose);
    }));
    QByteArray receive;
    receive.append(static_cast<char>(isc_info_svc_line));
    receive.append(static_cast<char>(isc_info_svc_stdin));
    quint32 wanted = 0;
    for (;;) {
        QByteArray send = waitItem();
        if (wanted > 0) {
            // The service takes no more than it asked for; an empty piece tells it the
            // file has ended.
            QByteArray piece(std::min<qint64>(wanted, kLargestPiece), '\0');
            const qint64 got = source(piece.data(), piece.size());
            piece.truncate(std::max<qint64>(got, 0));
            send.append(static_cast<char>(isc_info_svc_line));
            appendLength(send, static_cast<int>(piece.size()));
            send.append(piece);
        }
        send.append(static_cast<char>(isc_info_end));
        const Reply reply = query(send, receive);
        for (const QString& line : reply.lines)
            lines(line);
        wanted = reply.inputWanted;
        if (reply.lines.isEmpty() && wanted == 0 && !reply.notReady)
            return;
    }
}
