#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/CsvOutput.h"

#include "data/ConnectionSettings.h"
#include "data/U_Modulo.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Password hashes never leave the database, whatever is exported.
bool exported(const db::Field& field)
{
    return !field.isBlob() && field.name.compare(QLatin1String("SENHA"), Qt::CaseInsensitive) != 0;
}

// Takes the switch `word` out of the words, leaving alone a word that is the value of an
// option ("--filter --raw" filters by the text "--raw"). True when it was there.
bool takeSwitch(QStringList& words, const QString& word, const QSet<QString>& valued)
{
    bool found = false;
    for (qsizetype i = 0; i < words.size();) {
        if (words[i].startsWith(QLatin1String("--")) && valued.contains(words[i].mid(2))) {
            i += 2;
        } else if (words[i] == word) {
            words.removeAt(i);
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace

int AdminCommands::exportChain(const QStringList& words)
{
    const QSet<QString> valued{QStringLiteral("config"), QStringLiteral("filter"), QStringLiteral("sort")};
    QStringList rest = words;
    const bool raw = takeSwitch(rest, QStringLiteral("--raw"), valued);
    const AdminArguments arguments(rest, valued);
    if (arguments.positional().size() != 1)
        throw UsageError("export precisa do nome de um conjunto de dados, como cdsaluno");
    TDM dataModule(db::readConnectionSettings(arguments.configPath()));
    db::ClientDataSet* dataSet = dataModule.chain(arguments.positional().front());
    if (!dataSet)
        throw std::runtime_error(("conjunto de dados desconhecido; use um destes: " +
                                  dataModule.chainNames().join(QStringLiteral(", ")))
                                     .toStdString());
    dataSet->open();
    if (arguments.has(QStringLiteral("filter"))) {
        dataSet->setFilter(arguments.value(QStringLiteral("filter")));
        dataSet->setFiltered(true);
    }
    if (arguments.has(QStringLiteral("sort")))
        dataSet->setIndexFieldNames(arguments.value(QStringLiteral("sort")));

    std::vector<int> columns;
    QList<QByteArray> header;
    for (size_t i = 0; i < dataSet->fields().size(); ++i) {
        const db::Field& field = dataSet->fields()[i];
        if (!exported(field))
            continue;
        columns.push_back(static_cast<int>(i));
        header << csv::field(field.name);
    }
    csv::writeLine(header);
    for (int row = 0; row < dataSet->recordCount(); ++row) {
        QList<QByteArray> line;
        for (int column : columns) {
            const db::Field& field = dataSet->fields()[static_cast<size_t>(column)];
            const QString text = db::ClientDataSet::displayText(field, dataSet->valueAt(row, column));
            const bool numeric = field.type == db::FieldType::Integer || field.type == db::FieldType::Float;
            line << csv::field(raw ? text : csv::safeForSpreadsheets(text, numeric));
        }
        csv::writeLine(line);
    }
    return 0;
}
