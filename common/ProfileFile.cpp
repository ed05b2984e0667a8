/*
 * Reads a profile file once into a map from folded "section\nkey" to value, and answers lookups
 * from that map. The constructor decodes the bytes, parse() walks the lines keeping track of the
 * current section, and readString() folds its arguments the same way before looking up.
 */
#include "common/ProfileFile.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

namespace {

// A line break cannot occur inside a parsed line, so no section and key pair can produce the key
// of another pair.
QString entryKey(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

QString unquoted(QString value)
{
    // Example: `  "a b"  ` gives "a b", `'x"` stays as it is, and a lone `"` is kept because it is
    // shorter than two characters.
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

ProfileFile::ProfileFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the map empty, so every read returns its default.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QByteArray bytes = file.readAll();
    // Files written by Windows editors are often in the ANSI code page rather than UTF-8.
    auto decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    // One bad UTF-8 sequence anywhere makes the whole file be read again as Latin-1.
    if (decoder.hasError())
        text = QString::fromLatin1(bytes);
    parse(text);
}

void ProfileFile::parse(const QString& text)
{
    QString section;
    bool inSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // trimmed() does not treat a byte order mark as blank, so it is still at the start of the
        // first line here.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // "[ Main ]" gives " Main ", which entryKey() trims later; without "]" the rest of the
            // line becomes the name. A repeated section header adds to the same section.
            section = line.mid(1, close < 0 ? -1 : close - 1);
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first header, lines without "=" and lines whose key is empty are
        // dropped.
        if (!inSection || equals <= 0)
            continue;
        const QString key = entryKey(section, line.left(equals));
        if (!m_values.contains(key))
            m_values.insert(key, unquoted(line.mid(equals + 1)));
    }
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return m_values.value(entryKey(section, key), defaultValue);
}
