/*
 * Holds one Firebird attachment. Both open and create close first and then attach. attach builds
 * the connection parameter block, attaches or creates through the dispatcher, and reads the
 * database's default character set to decide whether text needs a legacy code page. Attachment
 * failures come back as DatabaseError with the attach string and a reason a clerk can read, and
 * the engine's codes are kept. reconnect reattaches with the saved parameters, reruns the session
 * setup, counts the reconnection and notifies. The flags m_reconnectable, m_lost and
 * m_reconnecting decide what handle() and canReconnect() report between these calls.
 */
#include "data/firebird/Connection.h"

#include "data/firebird/DatabaseError.h"
#include "data/firebird/EmbeddedFile.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>

using namespace Firebird;

namespace db {

namespace {

// Seconds a workstation waits for an unreachable server before giving up.
constexpr int kConnectTimeoutSeconds = 15;
// Applied only when the file is created; an existing database keeps its own page size.
constexpr int kPageSize = 16384;
// The embedded engine's page cache, in pages (64 MB) instead of the engine's 256 (4 MB,
// less than the ten tables read at start-up: 1,700 pages at 200,000 placement requests).
// A server's cache is the server's own setting.
constexpr int kEmbeddedPageBuffers = 4096;

QString failureMessage(const ConnectionParams& params, const QString& reason)
{
    return QStringLiteral("Não foi possível conectar ao banco de dados \"%1\": %2").arg(params.attachString(), reason);
}

// Why an attachment failed, in the clerk's words where the engine's code tells it.
QString failureReason(const DatabaseError& error)
{
    // Tested in order: a lost link comes first, so a dead server is not described as a login or
    // file problem.
    constexpr long loginRefused = 335544472L;
    constexpr long fileNotFound = 335544344L;
    const auto has = [&error](long code) { return std::ranges::find(error.codes(), code) != error.codes().end(); };
    if (error.connectionLost())
        return QStringLiteral("o servidor não respondeu (desligado ou fora da rede). Tente de novo quando ele "
                              "voltar.");
    if (has(loginRefused))
        return QStringLiteral("o usuário ou a senha do banco de dados não conferem.");
    if (has(fileNotFound))
        return QStringLiteral("o arquivo do banco de dados não existe ou não pode ser aberto.");
    return error.message();
}

} // namespace

Connection::~Connection()
{
    close();
}

void Connection::open(const ConnectionParams& params)
{
    close();
    attach(params, false);
}

void Connection::create(const ConnectionParams& params)
{
    close();
    attach(params, true);
}

// Callers have already dropped any attachment, so the dropAttachment call here normally finds
// nothing. An empty path is refused before the engine is asked.
void Connection::attach(const ConnectionParams& params, bool createFile)
{
    dropAttachment();
    if (params.database.trimmed().isEmpty())
        throw DatabaseError(failureMessage(params, QStringLiteral("o caminho do banco de dados está vazio.")));
    if (params.isEmbedded())
        EmbeddedFile::check(params.database);
    try {
        fb::guarded([&](ThrowStatusWrapper* status) {
            fb::Ref<IXpbBuilder> dpb(fb::util()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0));
            // The UTF8 connection character set makes all text cross the link as UTF-8, which is
            // why SQL is converted with toUtf8 elsewhere.
            dpb->insertInt(status, isc_dpb_sql_dialect, SQL_DIALECT_V6);
            dpb->insertString(status, isc_dpb_lc_ctype, "UTF8");
            dpb->insertInt(status, isc_dpb_connect_timeout, kConnectTimeoutSeconds);
            // User and password are put in the block only when given.
            if (!params.userName.isEmpty())
                dpb->insertString(status, isc_dpb_user_name, params.userName.toUtf8().constData());
            if (!params.password.isEmpty())
                dpb->insertString(status, isc_dpb_password, params.password.toUtf8().constData());
            if (params.isEmbedded())
                dpb->insertInt(status, isc_dpb_num_buffers, kEmbeddedPageBuffers);
            // Page size and default character set only take effect for a new file; attaching an
            // existing one leaves them alone.
            if (createFile) {
                dpb->insertInt(status, isc_dpb_page_size, kPageSize);
                dpb->insertString(status, isc_dpb_set_db_charset, "UTF8");
            }
            IProvider* provider = fb::master()->getDispatcher();
            const QByteArray where = params.attachString().toUtf8();
            const unsigned length = dpb->getBufferLength(status);
            const unsigned char* buffer = dpb->getBuffer(status);
            IAttachment* attachment = createFile ? provider->createDatabase(status, where.constData(), length, buffer)
                                                 : provider->attachDatabase(status, where.constData(), length, buffer);
            provider->release();
            m_attachment.reset(attachment);
        });
    } catch (const DatabaseError& error) {
        // The original code and code vector are kept, so callers can still test connectionLost()
        // or rowInUse() on the rewritten error.
        throw DatabaseError(failureMessage(params, failureReason(error)), error.code(), error.codes());
    }
    // The engine makes the file writable by its group as the umask allows; an embedded
    // database is its owner's alone (see EmbeddedFile).
    if (createFile && params.isEmbedded())
        QFile::setPermissions(params.database, QFile::permissions(params.database) &
                                                   ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // The parameters are stored only after a successful attachment, so reconnect() reuses the last
    // ones that worked.
    m_params = params;
    m_reconnectable = true;
    m_lost = false;
    // Failure here includes an unknown CODEPAGE name. close() then detaches and also clears the
    // session setup and reconnectability, so later reconnects stop too.
    try {
        readCharacterSet(params);
    } catch (...) {
        close();
        throw;
    }
    // The counter is process-wide and atomic, and it is advanced only by attachments that got this
    // far, so the first is 1.
    static std::atomic<quint64> attachments{0};
    m_attachmentNumber = ++attachments;
}

// The code page name is checked before the query, so a bad setting fails even for a database that
// has a character set of its own.
void Connection::readCharacterSet(const ConnectionParams& params)
{
    const std::optional<CodePage> codePage = CodePage::named(params.codePage);
    if (!codePage)
        throw DatabaseError(failureMessage(params, QStringLiteral("a página de código \"%1\" (CODEPAGE em config.ini) "
                                                                  "não é conhecida; use %2.")
                                                       .arg(params.codePage.trimmed(), CodePage::knownNames())));
    Transaction transaction(*this);
    Statement statement(transaction, QStringLiteral("SELECT TRIM(COALESCE(RDB$CHARACTER_SET_NAME, 'NONE')) "
                                                    "FROM RDB$DATABASE"));
    // COALESCE turns a missing default character set into NONE, and a missing row gives NONE as
    // well. Only NONE installs the configured code page.
    m_characterSet = statement.fetch() ? statement.text(0) : QStringLiteral("NONE");
    transaction.commit();
    m_codePage.reset();
    if (m_characterSet == QLatin1String("NONE"))
        m_codePage = codePage;
}

// Clearing m_reconnectable and the session setup makes canReconnect() false until the next
// successful attach.
void Connection::close()
{
    m_sessionSetup = nullptr;
    m_reconnectable = false;
    m_lost = false;
    dropAttachment();
}

// Also forgets the legacy code page; readCharacterSet sets it again on the next attachment.
void Connection::dropAttachment()
{
    if (!m_attachment)
        return;
    fb::Status status;
    try {
        m_attachment->detach(&status);
        m_attachment.release(); // detach gave the reference back
    } catch (const FbException&) {
        m_attachment.reset(); // the link is gone already; dropping our reference is all that is left
    }
    m_codePage.reset();
}

// m_lost separates a link that reconnect() dropped and could not restore from one that was never
// opened. The first case throws an error that connectionLost() recognises.
IAttachment* Connection::handle() const
{
    if (!m_attachment && m_lost)
        throw DatabaseError::lostConnection();
    if (!m_attachment)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_attachment.get();
}

// m_lost is set before the attempt, so if attach() throws, later calls to handle() report a lost
// connection rather than a closed one.
void Connection::reconnect()
{
    if (!m_reconnectable)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    // The old attachment is dead: the server forgot it, so letting it go is all there is.
    dropAttachment();
    m_lost = true;
    const ConnectionParams params = m_params;
    attach(params, false);
    // The session's own setup runs on the new attachment; should the link go again
    // meanwhile, that is reported, not retried in a loop.
    m_reconnecting = true;
    // The guard clears the flag even when the setup throws, so the next transaction may try again.
    const auto done = qScopeGuard([this] { m_reconnecting = false; });
    if (m_sessionSetup)
        m_sessionSetup(*this);
    // Counted and announced only after the attachment and the setup have both succeeded.
    ++m_reconnections;
    if (m_reconnectNotice)
        m_reconnectNotice();
}

void Connection::executeImmediate(const QString& sql)
{
    Transaction transaction(*this);
    executeImmediate(transaction, sql);
    transaction.commit();
}

void Connection::executeImmediate(Transaction& transaction, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    fb::guarded([&](ThrowStatusWrapper* status) {
        handle()->execute(status, transaction.handle(), 0, text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                          nullptr);
    });
}

// The name is pasted into the SQL text, so only a letter followed by letters, digits, _ or $ is
// accepted. A name with a space or a semicolon is refused before anything is sent.
qint64 Connection::executeIdProcedure(const QString& procedureName)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(procedureName).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de procedimento inválido: %1").arg(procedureName));
    Transaction transaction(*this);
    Statement statement(transaction, QStringLiteral("EXECUTE PROCEDURE ") + procedureName);
    statement.execute();
    const int column = statement.columnIndex(QStringLiteral("ID"));
    // The output is looked up by column name. A missing or null ID throws before the commit, so
    // the transaction is not committed.
    if (column < 0 || statement.isNull(column))
        throw DatabaseError(QStringLiteral("O procedimento %1 não devolveu um código.").arg(procedureName));
    const qint64 id = statement.intValue(column);
    transaction.commit();
    return id;
}

} // namespace db
