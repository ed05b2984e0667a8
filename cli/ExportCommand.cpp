#include "AdminArguments.h"
#include "AdminCommands.h"

#include "ConnectionSettings.h"
#include "U_Modulo.h"

#include <cstdio>
#include <stdexcept>

namespace {

// RFC 4180: a field with a comma, quote or line break goes in quotes, quotes doubled.
QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

void writeLine(const QList<QByteArray>& fields)
{
    const QByteArray line = QByteArrayList(fields).join(',') + "\r\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

} // namespace

int AdminCommands::exportChain(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("filter"), QStringLiteral("sort")});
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
        if (field.isBlob())
            continue;
        columns.push_back(static_cast<int>(i));
        header << csvField(field.name);
    }
    writeLine(header);
    for (int row = 0; row < dataSet->recordCount(); ++row) {
        QList<QByteArray> line;
        for (int column : columns)
            line << csvField(db::ClientDataSet::displayText(dataSet->fields()[static_cast<size_t>(column)],
                                                            dataSet->valueAt(row, column)));
        writeLine(line);
    }
    return 0;
}
