#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

namespace db {
class ClientDataSet;
class Connection;
class Transaction;
} // namespace db

// The change history the database keeps of the registers that matter to families and
// staff: triggers on each audited table write a HISTORICO row per insert, update or
// delete, in the same transaction, naming the program's signed-in user and the
// workstation. No writer can skip it; a change rolled back leaves nothing.
namespace history {

struct AuditedTable {
    const char* table;
    const char* key; // the column whose value names a record in the history
};
const std::vector<AuditedTable>& auditedTables();
// The key column of an audited table (any case); empty for any other table.
QString keyColumnOf(const QString& table);

// The trigger of each audited table and the rights it needs, made from the columns the
// database holds now: run again after a table gains columns.
QStringList triggerStatements(db::Transaction& transaction);

// Tells this connection's triggers who makes the changes from now on: the program's
// user (or a tool's own name) and the workstation's address. An address the server
// sees itself takes precedence over the one given here.
void identify(db::Connection& connection, const QString& user, const QString& workstation);

struct FieldChange {
    QString field;
    QString before;
    QString after;
};
struct Entry {
    qint64 id = 0;
    QDateTime when;
    QString user;        // as the program gave it
    QString workstation; // the address the server saw, or else the one the program gave
    // What the server itself knew of the connection (empty in history written before it
    // was recorded): the database user it signed in as, and its address (empty with the
    // embedded engine).
    QString databaseUser;
    QString address;
    QString action; // "inclusão", "alteração" or "exclusão"
    std::vector<FieldChange> changes;
};
// "FIELD: before → after", an empty value shown as "(vazio)".
QString describe(const FieldChange& change);

// A record's history as a read-only dataset, a row per column each action touched,
// newest action first: ID, DATA, HORA, USUARIO, ESTACAO, ACAO, CAMPO, ANTES, DEPOIS,
// USUARIO_BANCO, ENDERECO. Open.
db::ClientDataSet* openRecordHistory(db::Connection& connection, const QString& table, const QString& key,
                                     QObject* parent);

// A record's history, newest first.
std::vector<Entry> recordHistory(db::Connection& connection, const QString& table, const QString& key);

} // namespace history
