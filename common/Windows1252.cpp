/*
 * Converts between UTF-16 text and Windows-1252 bytes one unit at a time. Code points below 0x80
 * and from 0xA0 to 0xFF map to the byte of the same value, and the 0x80 to 0x9F range goes through
 * the table.
 */
#include "common/Windows1252.h"

namespace {

// Bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1; 0 where it has no character.
const char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Each UTF-16 unit is taken alone, so a character outside the Basic Multilingual Plane
        // becomes two "?".
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        char mapped = '?';
        // A linear search of the 32 entries; the C1 controls U+0080 to U+009F themselves find no
        // match and become "?".
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] && kHighControls[i] == unit)
                mapped = static_cast<char>(0x80 + i);
        bytes.append(mapped);
    }
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // A byte whose entry is zero decodes to the C1 control of the same value, which
        // toWindows1252() then writes as "?", so such bytes do not survive a round trip.
        if (value >= 0x80 && value <= 0x9F && kHighControls[value - 0x80])
            text.append(QChar(kHighControls[value - 0x80]));
        else
            text.append(QChar(value));
    }
    return text;
}
