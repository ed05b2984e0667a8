/*
 * Scans SQL text once, copying it out while skipLiteral steps over quoted runs and comments whole,
 * so a colon inside them is never taken for a parameter; each ":name" elsewhere becomes "?" and
 * its upper-cased name is appended.
 */
#include "data/firebird/NamedParameters.h"

namespace db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the end of the quoted run or comment that starts at `i`, or `i` when
// none starts there.
qsizetype skipLiteral(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    const qsizetype n = sql.size();
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                // A doubled quote is an escaped quote inside the run, as in 'it''s', so scanning
                // goes on past both.
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unclosed quote, like an unclosed block comment, runs to the end of the text.
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        // The line comment ends before its newline, so the newline itself is copied as ordinary
        // text.
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

NamedParameters NamedParameters::parse(const QString& sql)
{
    NamedParameters result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype afterLiteral = skipLiteral(sql, i);
        if (afterLiteral != i) {
            result.sql += QStringView(sql).mid(i, afterLiteral - i);
            i = afterLiteral;
            continue;
        }
        // A colon counts only when a letter or underscore follows; e.g. "a = :id or b = :Id" gives
        // "a = ? or b = ?" with names ID and ID.
        if (sql[i] == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql[j]))
                ++j;
            result.names << sql.mid(i + 1, j - i - 1).toUpper();
            result.sql += u'?';
            i = j;
            continue;
        }
        result.sql += sql[i++];
    }
    return result;
}

} // namespace db
