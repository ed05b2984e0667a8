/*
 * Splits a SQL script into statements and rewrites its string literals for a database whose text
 * is kept in a single-byte code page. The splitter walks the script character by character.
 * literalLength() lets it step over quoted runs and comments whole, so a terminator inside them is
 * never seen, and SET TERM changes the terminator as it goes.
 */
#include "data/schema/SqlScript.h"

#include "data/firebird/CodePage.h"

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
        // A doubled quote, as in 'it''s', continues the run; a run with no closing quote extends
        // to the end of the text.
        while (end >= 0 && end + 1 < n && text[end + 1] == c)
            end = text.indexOf(c, end + 2);
        end = end < 0 ? n : end + 1;
    } else if (text.mid(i, 2) == QLatin1String("--")) {
        end = text.indexOf(u'\n', i);
        // A line comment stops before its newline, which is then scanned as ordinary text.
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
        // A SET TERM statement is consumed, not returned. After SET TERM ^ ; the terminator is ^,
        // and SET TERM ; ^ restores it.
        if (match.hasMatch())
            terminator = match.captured(1);
        else
            statements << statement;
    };
    while (i < n) {
        if (const qsizetype skip = literalLength(script, i)) {
            // A non-zero length that starts with - or / can only be a comment, which is dropped;
            // quoted runs are kept as they are.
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
    // Text after the last terminator still becomes a statement.
    finish();
    return statements;
}

QString literalsInCodePage(const QString& sql, const db::CodePage& codePage)
{
    static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
    // Literals are matched line by line, so one that spans a newline is left unchanged.
    QStringList lines = sql.split(u'\n');
    for (QString& line : lines) {
        if (line.contains(QLatin1String("RDB$GET_CONTEXT")))
            continue; // names of context variables, not text of ours
        QString rewritten;
        qsizetype at = 0;
        for (auto it = literal.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            rewritten += line.mid(at, match.capturedStart() - at);
            at = match.capturedEnd();
            const QString text = match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            QStringList pieces;
            QString run;
            const auto flush = [&] {
                if (!run.isEmpty())
                    pieces << QStringLiteral("_NONE '%1'").arg(QString(run).replace(u'\'', QStringLiteral("''")));
                run.clear();
            };
            for (const QChar c : text) {
                if (c.unicode() < 0x80) {
                    run += c;
                    continue;
                }
                flush();
                const std::optional<QByteArray> byte = codePage.encode(QString(c));
                // Each non-ASCII character becomes ASCII_CHAR of its single code-page byte, or a
                // literal question mark when the code page has no single byte for it. So 'São'
                // becomes (_NONE 'S' || ASCII_CHAR(n) || _NONE 'o'), where n is that byte.
                pieces << (byte && byte->size() == 1
                               ? QStringLiteral("ASCII_CHAR(%1)").arg(static_cast<unsigned char>(byte->front()))
                               : QStringLiteral("_NONE '?'"));
            }
            flush();
            // An empty literal stays an empty literal rather than disappearing.
            rewritten += pieces.isEmpty() ? QStringLiteral("_NONE ''")
                                          : u'(' + pieces.join(QStringLiteral(" || ")) + u')';
        }
        rewritten += line.mid(at);
        line = rewritten;
    }
    return lines.join(u'\n');
}

} // namespace db
