#include "data/schema/SqlScript.h"

#include <QRegularExpression>

namespace db {

namespace {

// Length of the quoted run or comment starting at `i`, or 0 when none starts there.
qsizetype literalLength(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    const qsizetype n = text.size();
    qsizetype end = i;
    if (c == u'\'' || c == u'"') {
        end = text.indexOf(c, i + 1);
        while (end >= 0 && end + 1 < n && text[end + 1] == c)
            end = text.indexOf(c, end + 2);
        end = end < 0 ? n : end + 1;
    } else if (text.mid(i, 2) == QLatin1String("--")) {
        end = text.indexOf(u'\n', i);
        end = end < 0 ? n : end;
    } else if (text.mid(i, 2) == QLatin1String("/*")) {
        end = text.indexOf(QLatin1String("*/"), i + 2);
        end = end < 0 ? n : end + 2;
    }
    return end - i;
}

} // namespace

QStringList splitSqlScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    qsizetype i = 0;
    const qsizetype n = script.size();
    auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const auto match = setTerm.match(statement);
        if (match.hasMatch())
            terminator = match.captured(1);
        else
            statements << statement;
    };
    while (i < n) {
        if (const qsizetype skip = literalLength(script, i)) {
            const bool comment = script[i] == u'-' || script[i] == u'/';
            if (!comment)
                current += QStringView(script).mid(i, skip);
            i += skip;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            finish();
        } else {
            current += script[i++];
        }
    }
    finish();
    return statements;
}

} // namespace db
