#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {

class Connection;
class Transaction;

// The schema's version: the creation scripts make version 1, and each numbered upgrade
// step (data/schema/upgrades) brings a database one version further. A database records
// the steps applied to it in VERSAO_BANCO.
namespace Schema {

struct UpgradeStep {
    int version;
    QString description; // for the administrator, in Portuguese
    QString script;      // resource path
    // Statements made from what the database holds once the script has run (the
    // change-history triggers, from the audited tables' columns); run after it.
    std::function<QStringList(Transaction&)> generated = {};
};

// Every step, in order; the last one's version is the one this program works with.
const std::vector<UpgradeStep>& upgradeSteps();
int programVersion();

// The version the database records: 1 when it was made before versions were recorded.
int databaseVersion(Connection& connection);

// The steps the database lacks, in the order upgrade() would apply them; changes nothing.
std::vector<UpgradeStep> pendingSteps(Connection& connection);

// The width of every text column as the creation script declares it, by "TABLE.COLUMN".
QHash<QString, int> declaredTextWidths();

// Text columns of the creation script that the database has narrower (a database made
// by another tool): "TABLE.COLUMN" with the widths, as "ACESSO.SENHA VARCHAR(30) -> 255".
QStringList narrowColumns(Transaction& transaction);
// The statements that widen them.
QStringList wideningStatements(Transaction& transaction);

// Applies each step the database lacks, in order, each in a transaction of its own that
// also records it, so a step is applied whole or not at all and never twice. Returns
// the steps applied. Refuses, changing nothing, a database newer than this program.
std::vector<UpgradeStep> upgrade(Connection& connection);

} // namespace Schema
} // namespace db
