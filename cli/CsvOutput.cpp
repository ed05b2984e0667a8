#include "cli/CsvOutput.h"

#include <cstdio>

namespace csv {

QByteArray field(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QString safeForSpreadsheets(const QString& text, bool numeric)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (numeric || text.isEmpty() || !formulaStarts.contains(text.front()))
        return text;
    return u'\'' + text;
}

void writeLine(const QList<QByteArray>& fields)
{
    const QByteArray line = QByteArrayList(fields).join(',') + "\r\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

} // namespace csv
