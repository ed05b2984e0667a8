/*
 * Prints as CSV the groups that duplicates::groups finds among one table's candidates. Each line
 * carries the group number, counted from 1, then the record's number, name, birth date, CPF, date
 * and status. A table that DuplicateFields::of rejects gets a usage error listing the accepted
 * ones.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/CsvOutput.h"

#include "common/ShortDate.h"
#include "data/ConnectionSettings.h"
#include "data/DuplicateGroups.h"
#include "data/firebird/Connection.h"

int AdminCommands::duplicates(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")});
    if (arguments.positional().size() != 1)
        throw UsageError("duplicates precisa de TABELA");
    const std::optional<DuplicateFields> fields = DuplicateFields::of(arguments.positional().front());
    if (!fields)
        throw UsageError(
            ("TABELA é uma destas: " + DuplicateFields::tables().join(QStringLiteral(", "))).toStdString());
    db::Connection connection;
    connection.open(db::readConnectionSettings(arguments.configPath()));
    const std::vector<duplicates::Candidate> records = duplicates::readCandidates(connection, *fields);

    csv::writeLine({"GRUPO", "NUMERO", "NOME", "DATA_NASC", "CPF", "DATA", "STATUS"});
    int group = 0;
    for (const std::vector<size_t>& members : duplicates::groups(records)) {
        ++group;
        // Members are indexes into `records`, the same vector the grouping was computed from.
        for (size_t member : members) {
            const duplicates::Candidate& record = records[member];
            QList<QByteArray> line{QByteArray::number(group), csv::field(record.number)};
            for (const QString& text : {record.name, record.birth.toString(shortDateFormat()), record.cpf,
                                        record.date.toString(shortDateFormat()), record.status})
                line << csv::field(csv::safeForSpreadsheets(text));
            csv::writeLine(line);
        }
    }
    return 0;
}
