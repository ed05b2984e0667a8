/*
 * Reads and edits server settings held as text. It parses a shell-style file of ISC_USER and
 * ISC_PASSWORD assignments into an administrator, rewrites or adds a configuration's
 * RemoteBindAddress line, and reads its RemoteServicePort. Shell values go through assigned, which
 * keeps the last matching line, and through shellWord, which unquotes one word as a shell would.
 * Configuration text is split on newlines and joined back with the same separator.
 */
#include "cli/ServerSettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace ServerSettings {

namespace {

// The value of a shell assignment's right-hand side: one word, quoted or not.
QString shellWord(const QString& text)
{
    QString value;
    qsizetype i = 0;
    // The word ends at the first unquoted space; quoted spaces are consumed inside the quote
    // branches, so 'a b'c gives "a bc".
    while (i < text.size() && !text[i].isSpace()) {
        const QChar c = text[i];
        if (c == u'\'') {
            const qsizetype end = text.indexOf(u'\'', i + 1);
            // An unclosed single quote takes the rest of the text.
            const qsizetype stop = end < 0 ? text.size() : end;
            value += text.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (c == u'"') {
            ++i;
            while (i < text.size() && text[i] != u'"') {
                // Inside double quotes a backslash escapes only these.
                if (text[i] == u'\\' && i + 1 < text.size() && QStringLiteral("\"\\$`").contains(text[i + 1]))
                    ++i;
                value += text[i++];
            }
            ++i;
        } else if (c == u'\\' && i + 1 < text.size()) {
            value += text[i + 1];
            i += 2;
        } else if (c == u'#' && value.isEmpty()) {
            break;
        } else {
            value += c;
            ++i;
        }
    }
    return value;
}

// The last assignment of `name` in the file, as the shell would leave it.
QString assigned(const QString& text, const QString& name)
{
    // The name goes into the pattern unescaped, and carriage returns are removed below so CRLF
    // files match too.
    const QRegularExpression line(QStringLiteral("^\\s*(?:export\\s+)?%1=(.*)$").arg(name));
    QString value;
    bool found = false;
    for (const QString& each : text.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(QString(each).remove(u'\r'));
        if (match.hasMatch()) {
            value = shellWord(match.captured(1));
            found = true;
        }
    }
    return found ? value : QString();
}

const QRegularExpression& activeBindLine()
{
    static const QRegularExpression line(QStringLiteral("^\\s*RemoteBindAddress\\s*="));
    return line;
}

} // namespace

Administrator parseAdministratorFile(const QString& text)
{
    const QString user = assigned(text, QStringLiteral("ISC_USER"));
    // A missing or empty ISC_USER falls back to SYSDBA.
    return {user.isEmpty() ? QStringLiteral("SYSDBA") : user, assigned(text, QStringLiteral("ISC_PASSWORD"))};
}

QString withBindAddress(const QString& conf, const QString& address)
{
    static const QRegularExpression example(QStringLiteral("^\\s*#\\s*RemoteBindAddress\\s*="));
    QStringList lines = conf.split(u'\n');
    const QString setting = QStringLiteral("RemoteBindAddress = ") + address;
    qsizetype exampleAt = -1;
    bool changed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Every active line is replaced, not only the first.
        if (activeBindLine().match(lines[i]).hasMatch()) {
            lines[i] = setting;
            changed = true;
        } else if (example.match(lines[i]).hasMatch()) {
            exampleAt = i;
        }
    }
    // With no active line, the setting goes right after a commented-out example. Failing that, it
    // goes before the empty element a final newline leaves, so the text still ends with a newline;
    // otherwise it is appended.
    if (!changed) {
        if (exampleAt >= 0)
            lines.insert(exampleAt + 1, setting);
        else if (!lines.isEmpty() && lines.back().isEmpty())
            lines.insert(lines.size() - 1, setting);
        else
            lines << setting;
    }
    return lines.join(u'\n');
}

int servicePort(const QString& conf)
{
    static const QRegularExpression line(QStringLiteral("^\\s*RemoteServicePort\\s*=\\s*(\\d+)\\s*$"));
    // 3050 stays when no line sets a port; with several lines, the last one wins.
    int port = 3050;
    for (const QString& each : conf.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(QString(each).remove(u'\r'));
        if (match.hasMatch())
            port = match.captured(1).toInt();
    }
    return port;
}

} // namespace ServerSettings
