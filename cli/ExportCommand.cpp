#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/CsvOutput.h"

#include "data/ConnectionSettings.h"
#include "data/U_Modulo.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// Password hashes never leave the database, whatever is exported.
bool exported(const db::Field& field)
{
    return !field.isBlob() && field.name.compare(QLatin1String("SENHA"), Qt::CaseInsensitive) != 0;
}

void write(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

struct CsvColumns {
    std::vector<int> fields;
    bool raw = false;
};

// The CSV lines of the rows [from, to), appended to `out`.
void formatRows(const db::ClientDataSet& dataSet, const CsvColumns& columns, int from, int to, QByteArray& out)
{
    for (int row = from; row < to; ++row) {
        bool first = true;
        for (const int column : columns.fields) {
            if (!first)
                out += ',';
            first = false;
            const db::Field& field = dataSet.fields()[static_cast<size_t>(column)];
            const QString text = db::ClientDataSet::displayText(field, dataSet.valueAt(row, column));
            const bool numeric = field.type == db::FieldType::Integer || field.type == db::FieldType::Float;
            csv::appendField(out, columns.raw ? text : csv::safeForSpreadsheets(text, numeric));
        }
        out += "\r\n";
    }
}

// Formatting the text of a million rows takes longer than reading them: the rows are
// formatted in blocks, one per core, and written in order.
void writeRows(const db::ClientDataSet& dataSet, const CsvColumns& columns)
{
    constexpr int kBlockRows = 16384;
    const int rows = dataSet.recordCount();
    // Lookups build their index on first use; built here, the workers only read it.
    if (rows > 0)
        for (const int column : columns.fields)
            dataSet.valueAt(0, column);
    const int workers = std::max(1, std::min(static_cast<int>(std::thread::hardware_concurrency()), 8));
    std::vector<QByteArray> blocks(static_cast<size_t>(workers));
    for (int start = 0; start < rows; start += kBlockRows * workers) {
        std::vector<std::future<void>> running;
        for (int w = 0; w < workers; ++w) {
            const int from = std::min(rows, start + w * kBlockRows);
            const int to = std::min(rows, from + kBlockRows);
            QByteArray& block = blocks[static_cast<size_t>(w)];
            block.clear();
            running.push_back(std::async(std::launch::async,
                                         [&, from, to] { formatRows(dataSet, columns, from, to, block); }));
        }
        for (size_t w = 0; w < running.size(); ++w) {
            running[w].get();
            write(blocks[w]);
        }
    }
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

    CsvColumns columns;
    columns.raw = raw;
    QByteArray header;
    for (size_t i = 0; i < dataSet->fields().size(); ++i) {
        const db::Field& field = dataSet->fields()[i];
        if (!exported(field))
            continue;
        if (!columns.fields.empty())
            header += ',';
        columns.fields.push_back(static_cast<int>(i));
        csv::appendField(header, field.name);
    }
    write(header + "\r\n");
    writeRows(*dataSet, columns);
    return 0;
}
