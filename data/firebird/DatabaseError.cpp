/*
 * Sorts engine failures by the status codes a DatabaseError carries. connectionLost(), rowInUse()
 * and updateConflict() ask whether any code in the error's vector is in a fixed set. userMessage()
 * turns the first two into wording for the clerk and otherwise gives the engine's own message.
 * lostConnection() builds an error that carries one of the lost-link codes, so it sorts like one
 * the engine raised.
 */
#include "data/firebird/DatabaseError.h"

#include <algorithm>

namespace db {

namespace {
// The engine's status codes (iberror.h), written out so this header-free file needs no
// client library headers.
constexpr long badDbHandle = 335544324L;
constexpr long deadlock = 335544336L;
constexpr long lockConflict = 335544345L;
constexpr long updateConflictCode = 335544451L;
constexpr long shutdownInProgress = 335544506L;
constexpr long lockTimeout = 335544510L;
constexpr long shutdown = 335544528L;
constexpr long connectionLostCode = 335544648L;
constexpr long networkError = 335544721L;
constexpr long netReadError = 335544726L;
constexpr long netWriteError = 335544727L;
constexpr long lostDbConnection = 335544741L;
constexpr long attachmentShutdown = 335544856L;
} // namespace

// Scans every code in the vector against the wanted list; a match at any position counts.
bool DatabaseError::hasCode(std::initializer_list<long> wanted) const
{
    return std::any_of(m_codes.begin(), m_codes.end(),
                       [&](long code) { return std::find(wanted.begin(), wanted.end(), code) != wanted.end(); });
}

// A server shutdown and a broken network both count as a lost link here, since either leaves the
// attachment unusable.
bool DatabaseError::connectionLost() const
{
    return hasCode({badDbHandle, shutdownInProgress, shutdown, connectionLostCode, networkError, netReadError,
                    netWriteError, lostDbConnection, attachmentShutdown});
}

// An update conflict counts as a row in use too; updateConflict() tells it apart when a caller
// needs to.
bool DatabaseError::rowInUse() const
{
    return hasCode({deadlock, lockConflict, updateConflictCode, lockTimeout});
}

bool DatabaseError::updateConflict() const
{
    return hasCode({updateConflictCode});
}

DatabaseError DatabaseError::lostConnection()
{
    // Carries lostDbConnection, so connectionLost() is true and userMessage() gives the reconnect
    // text.
    return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida."), lostDbConnection);
}

QString DatabaseError::userMessage() const
{
    // Lost link is tested before row in use, so an error carrying both gets the reconnect message.
    if (connectionLost())
        return QStringLiteral("A conexão com o banco de dados foi perdida. O que não foi salvo continua pendente; "
                              "quando o servidor voltar a responder, o programa se reconecta sozinho na próxima "
                              "ação.");
    if (rowInUse())
        return QStringLiteral("O registro está em uso em outra estação; tente de novo em instantes.");
    return message();
}

} // namespace db
