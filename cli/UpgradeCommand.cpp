/*
 * Runs the upgrade command: reads the connection settings, opens the database and, with --check,
 * only reports the pending schema steps. Otherwise, when steps are pending, it first writes a
 * backup to a new file, then applies the steps and grants workstation rights. Because the backup
 * precedes every change, a later database error is reported with the backup's path. A database
 * newer than the program is handed to db::Schema::upgrade before any backup is attempted.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/BackupRestore.h"

#include "data/ConnectionSettings.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SchemaVersion.h"
#include "data/schema/WorkstationRights.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace {

// Wraps a message as std::runtime_error in UTF-8, which main prints after decoding it back from
// UTF-8.
std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

// Beside the database file when it is on this machine; in the current folder when a
// server holds it (the backup's bytes come through the service either way).
QString defaultBackupPath(const db::ConnectionParams& params, int version)
{
    const QFileInfo database(params.database);
    // For /dados/escola.fdb at version 7 this gives escola-antes-da-versao-7-<timestamp>.fbk;
    // completeBaseName keeps inner dots, so escola.v2.fdb gives escola.v2.
    const QString name = QStringLiteral("%1-antes-da-versao-%2-%3.fbk")
                             .arg(database.completeBaseName())
                             .arg(version)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QDir folder = params.isEmbedded() ? database.absoluteDir() : QDir::current();
    return folder.absoluteFilePath(name);
}

// Resolves the target to an absolute path and refuses a missing folder or an existing file, so an
// earlier copy is never overwritten. Every failure, including one from writeBackup, ends with the
// "database was not changed" suffix, since nothing has touched the schema yet. Returns the path
// that was written.
QString backupBeforeUpgrade(const db::ConnectionParams& params, const QString& wanted, int version)
{
    const QString path = QFileInfo(wanted.isEmpty() ? defaultBackupPath(params, version) : wanted).absoluteFilePath();
    const QFileInfo target(path);
    const QString untouched = QStringLiteral("; o banco de dados não foi alterado");
    if (!target.absoluteDir().exists())
        throw failure(QStringLiteral("a pasta \"%1\" da cópia de segurança não existe").arg(target.absolutePath()) +
                      untouched);
    if (target.exists())
        throw failure(QStringLiteral("\"%1\" já existe; uma cópia nunca é gravada sobre outra").arg(path) + untouched);
    try {
        // Any std::exception from the backup is rethrown with the suffix; the message text itself
        // is kept.
        writeBackup(params, path);
    } catch (const std::exception& error) {
        throw failure(QString::fromUtf8(error.what()) + untouched);
    }
    return path;
}

// Only reports; it never applies a step. The version is compared after pendingSteps is read but
// before anything is printed, so a newer database throws and prints nothing.
int check(db::Connection& connection, const db::ConnectionParams& params)
{
    const int from = db::Schema::databaseVersion(connection);
    const std::vector<db::Schema::UpgradeStep> pending = db::Schema::pendingSteps(connection);
    if (from > db::Schema::programVersion())
        throw failure(QStringLiteral("o banco de dados está na versão %1, mais nova que a deste programa (%2)")
                          .arg(from)
                          .arg(db::Schema::programVersion()));
    if (pending.empty()) {
        std::printf("O banco de dados já está na versão %d: %s\n", from, qPrintable(params.attachString()));
        return 0;
    }
    std::printf("O banco de dados está na versão %d; \"quadrivio-admin upgrade\" aplicaria %d passo(s), depois de "
                "uma cópia de segurança: %s\n",
                from, static_cast<int>(pending.size()), qPrintable(params.attachString()));
    QStringList widened;
    {
        // The transaction object lives only inside this block and is destroyed before the steps
        // are printed; narrowColumns returns the columns an upgrade would widen.
        db::Transaction transaction(connection);
        widened = db::Schema::narrowColumns(transaction);
    }
    for (const db::Schema::UpgradeStep& step : pending)
        std::printf("  versão %d: %s\n", step.version, qPrintable(step.description));
    if (!widened.isEmpty())
        std::printf("  colunas a alargar: %s\n", qPrintable(widened.join(QStringLiteral(", "))));
    return 0;
}

} // namespace

int AdminCommands::upgrade(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("backup")},
                                   {QStringLiteral("check")});
    // Positional words are refused; the options come only as --config, --backup and --check.
    if (!arguments.positional().isEmpty())
        throw UsageError("upgrade não recebe argumentos além de --config, --backup e --check");
    const db::ConnectionParams params = db::readConnectionSettings(arguments.configPath());
    db::Connection connection;
    connection.open(params);
    if (arguments.has(QStringLiteral("check")))
        return check(connection, params);

    const int from = db::Schema::databaseVersion(connection);
    // Nothing pending and not newer: rights are still granted, so a repeated run also restores
    // workstation rights, but no backup is made and the schema is left untouched.
    if (db::Schema::pendingSteps(connection).empty() && from <= db::Schema::programVersion()) {
        db::Schema::grantWorkstationRights(connection);
        std::printf("O banco de dados já está na versão %d: %s\n", from, qPrintable(params.attachString()));
        return 0;
    }
    // This call comes before the backup, so a newer database never produces a backup file.
    if (from > db::Schema::programVersion())
        db::Schema::upgrade(connection); // refuses, naming both versions
    // The starting version goes into the default backup name.
    const QString backup = backupBeforeUpgrade(params, arguments.value(QStringLiteral("backup")), from);
    std::vector<db::Schema::UpgradeStep> applied;
    try {
        applied = db::Schema::upgrade(connection);
    } catch (const db::DatabaseError& error) {
        throw failure(
            QStringLiteral("%1 (a cópia feita antes da atualização está em %2)").arg(error.message(), backup));
    }
    db::Schema::grantWorkstationRights(connection);
    QStringList steps;
    for (const db::Schema::UpgradeStep& step : applied)
        steps << step.description;
    // With no applied step, the final version shown is the starting one; from 5 with steps 6 and 7
    // it prints "da versão 5 para a 7".
    std::printf("Banco de dados atualizado da versão %d para a %d (%s): %s; cópia de segurança feita antes em %s\n",
                from, applied.empty() ? from : applied.back().version, qPrintable(steps.join(QStringLiteral("; "))),
                qPrintable(params.attachString()), qPrintable(backup));
    return 0;
}
