#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"

#include "data/ConnectionSettings.h"
#include "data/U_Modulo.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// RFC 4180: a field with a comma, quote or line break goes in quotes, quotes doubled.
// Appended to `line` in UTF-8 without a copy of its own: an export formats millions.
void appendCsvField(QByteArray& line, QStringView text)
{
    static const auto special = [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; };
    const bool quoted = std::any_of(text.begin(), text.end(), special);
    if (quoted)
        line += '"';
    QStringEncoder encoder(QStringEncoder::Utf8);
    qsizetype from = 0;
    while (from <= text.size()) {
        const qsizetype quote = quoted ? text.indexOf(u'"', from) : -1;
        const QStringView part = text.mid(from, (quote < 0 ? text.size() : quote) - from);
        const qsizetype at = line.size();
        line.resize(at + encoder.requiredSpace(part.size()));
        line.resize(encoder.appendToBuffer(line.data() + at, part) - line.data());
        if (quote < 0)
            break;
        line += "\"\"";
        from = quote + 1;
    }
    if (quoted)
        line += '"';
}

// A spreadsheet runs a cell that starts with one of these as a formula (a name such as
// "=HYPERLINK(...)" typed into a register would run on the machine that opens the
// list). A leading apostrophe makes it plain text. Numbers are numbers: -5 in a
// numeric column stays as it is.
QString safeForSpreadsheets(const db::Field& field, const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool numeric = field.type == db::FieldType::Integer || field.type == db::FieldType::Float;
    if (numeric || text.isEmpty() || !formulaStarts.contains(text.front()))
        return text;
    return u'\'' + text;
}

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
            appendCsvField(out, columns.raw ? text : safeForSpreadsheets(field, text));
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
        appendCsvField(header, field.name);
    }
    write(header + "\r\n");
    writeRows(*dataSet, columns);
    return 0;
}
