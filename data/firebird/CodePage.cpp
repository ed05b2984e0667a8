/*
 * Converts text between Unicode and the single-byte code pages Windows-1252 and ISO 8859-1, and
 * maps a configured name to one of these or to UTF-8. unicodeOf and byteOf translate one byte or
 * one UTF-16 unit. decode and encode apply them character by character. appendUtf8 copies ASCII
 * runs found by asciiPrefix as they stand and converts only the bytes between them. For the UTF-8
 * kind, every path hands the bytes to Qt's UTF-8 routines or copies them unchanged.
 */
#include "data/firebird/CodePage.h"

#include <QHash>

#include <cstdint>
#include <cstring>

namespace db {

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined read as
// the control characters of the same number, as Windows itself reads them, so that
// every byte comes back unchanged when the row is written or matched again.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80..0x9F, and for Latin-1 everywhere, the byte value is the code point: byte 0xE9
// gives U+00E9 in either code page.
char16_t unicodeOf(CodePage::Kind kind, unsigned char byte)
{
    if (kind == CodePage::Kind::Windows1252 && byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

// ASCII and 0xA0..0xFF are shared by both code pages. Latin-1 also takes 0x80..0xFF as themselves.
// For Windows-1252, a reverse search of the 32-entry table finds the byte, including the five
// undefined bytes that read back as themselves. Anything else, surrogates included, has no byte.
std::optional<unsigned char> byteOf(CodePage::Kind kind, char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100))
        return static_cast<unsigned char>(unit);
    if (kind == CodePage::Kind::Latin1)
        return unit < 0x100 ? std::optional<unsigned char>(static_cast<unsigned char>(unit)) : std::nullopt;
    for (unsigned i = 0; i < 32; ++i)
        if (kWindows1252High[i] == unit)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Writes a single UTF-16 unit in one to three bytes. That is enough here because unicodeOf only
// yields units below 0x10000 that are not surrogates. Worked example: U+00E9 gives 0xC0|3 = 0xC3,
// then 0x80|0x29 = 0xA9.
void appendUtf8Unit(char16_t unit, std::string& out)
{
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

} // namespace

// The lookup key is trimmed and upper-cased, so " win1252 " and "Cp1252" are found. Any other
// spelling returns nothing, and the caller reports it using knownNames().
std::optional<CodePage> CodePage::named(const QString& name)
{
    static const QHash<QString, Kind> names{
        {QString(), Kind::Windows1252},
        {QStringLiteral("WIN1252"), Kind::Windows1252},
        {QStringLiteral("WINDOWS-1252"), Kind::Windows1252},
        {QStringLiteral("CP1252"), Kind::Windows1252},
        {QStringLiteral("1252"), Kind::Windows1252},
        {QStringLiteral("ISO8859_1"), Kind::Latin1},
        {QStringLiteral("ISO-8859-1"), Kind::Latin1},
        {QStringLiteral("LATIN1"), Kind::Latin1},
        {QStringLiteral("UTF8"), Kind::Utf8},
        {QStringLiteral("UTF-8"), Kind::Utf8},
    };
    const auto found = names.constFind(name.trimmed().toUpper());
    if (found == names.constEnd())
        return std::nullopt;
    return CodePage(*found);
}

QString CodePage::knownNames()
{
    return QStringLiteral("WIN1252, ISO8859_1 ou UTF8");
}

// Returns the spellings named() accepts, so a name written back to the settings parses to the same
// kind.
QString CodePage::name() const
{
    switch (m_kind) {
    case Kind::Windows1252:
        return QStringLiteral("WIN1252");
    case Kind::Latin1:
        return QStringLiteral("ISO8859_1");
    case Kind::Utf8:
        break;
    }
    return QStringLiteral("UTF8");
}

// Each byte is exactly one UTF-16 unit in these code pages, so the string is sized once and every
// slot is filled.
QString CodePage::decode(QByteArrayView bytes) const
{
    if (m_kind == Kind::Utf8)
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(unicodeOf(m_kind, static_cast<unsigned char>(bytes[i])));
    return text;
}

// The mask tests the high bit of all eight bytes in one step. memcpy reads the word without
// needing alignment. Once a word fails, the byte loop finds the exact position inside it. Example:
// in 20 bytes with byte 13 non-ASCII, the word at 0 passes, the word at 8 fails, and the byte loop
// stops at 13.
qsizetype CodePage::asciiPrefix(QByteArrayView bytes)
{
    // Eight bytes at a time while none has its high bit set, then byte by byte.
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// Alternates between copying an ASCII run and converting the single byte that ends it, then
// continues on the remainder until no bytes are left.
void CodePage::appendUtf8(QByteArrayView bytes, std::string& out) const
{
    if (m_kind == Kind::Utf8) {
        out.append(bytes.data(), static_cast<size_t>(bytes.size()));
        return;
    }
    while (!bytes.isEmpty()) {
        const qsizetype ascii = asciiPrefix(bytes);
        out.append(bytes.data(), static_cast<size_t>(ascii));
        if (ascii == bytes.size())
            break;
        appendUtf8Unit(unicodeOf(m_kind, static_cast<unsigned char>(bytes[ascii])), out);
        bytes = bytes.sliced(ascii + 1);
    }
}

// One accepted UTF-16 unit becomes one byte, so the output is sized to the text. At the first unit
// without a byte, nothing is returned. A surrogate pair is reported whole, so the message shows
// the complete character.
std::optional<QByteArray> CodePage::encode(const QString& text, QString* refused) const
{
    if (m_kind == Kind::Utf8)
        return text.toUtf8();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<unsigned char> byte = byteOf(m_kind, text[i].unicode());
        if (!byte) {
            if (refused) {
                const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
                *refused = text.mid(i, pair ? 2 : 1);
            }
            return std::nullopt;
        }
        bytes[i] = static_cast<char>(*byte);
    }
    return bytes;
}

} // namespace db
