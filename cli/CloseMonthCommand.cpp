/*
 * Closes one month's attendance sheet from the command line. It checks the month against the fixed
 * month names and the year as a number, then opens the database as the administration tool. It
 * hands the month's single sheet to attendance::closeMonth and reports how many rows went to
 * history. A missing sheet, several sheets or a refusal ends the command with an exception before
 * anything is printed.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/AdminConnection.h"

#include "common/FixedLists.h"
#include "data/AttendanceMonths.h"
#include "data/ConnectionSettings.h"
#include "data/firebird/Connection.h"

#include <cstdio>
#include <stdexcept>

int AdminCommands::closeMonth(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")});
    if (arguments.positional().size() != 2)
        throw UsageError("close-month precisa do MES e do ANO");
    // Upper-cased before the lookup, so the list is matched against the upper-case form whatever
    // case was typed.
    const QString month = arguments.positional()[0].toUpper();
    if (!FixedLists::months().contains(month))
        throw UsageError(("MES é um destes: " + FixedLists::months().join(QStringLiteral(", "))).toStdString());
    bool number = false;
    // The flag tells an unparsable year from a typed 0, since toInt returns 0 for both.
    const int year = arguments.positional()[1].toInt(&number);
    if (!number)
        throw UsageError("ANO é um número, como 2026");

    db::Connection connection;
    openAsAdministrationTool(connection, db::readConnectionSettings(arguments.configPath()));
    // The program keeps one sheet per month; with more, which one is meant is not ours to guess.
    const QList<qint64> sheets = attendance::sheetsOf(connection, month);
    if (sheets.isEmpty())
        throw std::runtime_error(("não há folha de frequência de " + month).toStdString());
    if (sheets.size() > 1)
        throw std::runtime_error(QStringLiteral("há %1 folhas de frequência de %2; feche a certa pela tela de "
                                                "frequência")
                                     .arg(sheets.size())
                                     .arg(month)
                                     .toStdString());
    const attendance::CloseResult result = attendance::closeMonth(connection, sheets.front(), year);
    // A non-empty refusal means closeMonth declined, and its text becomes the error.
    if (!result.refusal.isEmpty())
        throw std::runtime_error(result.refusal.toStdString());
    // Zero rows gets its own message because nothing moved.
    if (result.rows == 0)
        std::printf("%s/%d: a folha não tem linhas; nada foi fechado.\n", qPrintable(month), year);
    else if (result.rows == 1)
        std::printf("%s/%d fechado: 1 linha passou para o histórico e a folha ficou vazia.\n", qPrintable(month), year);
    else
        std::printf("%s/%d fechado: %d linhas passaram para o histórico e a folha ficou vazia.\n", qPrintable(month),
                    year, result.rows);
    return 0;
}
