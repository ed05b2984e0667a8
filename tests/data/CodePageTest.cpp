#include "data/firebird/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The UTF-8 a read copies into a row, made a run of ASCII at a time, against the
// character-by-character decoding: high bytes at the start, the end, and on either side
// of every eight-byte step, in each single-byte code page.
TEST(CodePage, Utf8OfMixedTextMatchesItsDecoding)
{
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    const QByteArray texts[] = {
        QByteArray(),
        QByteArray("BRUNO"),
        QByteArray("MARIA EDUARDA DOS SANTOS"),
        QByteArray("\xC3NGELA"),
        QByteArray("JOS\xC9"),
        QByteArray("1234567\xE7"),
        QByteArray("12345678\xE7"),
        QByteArray("123456789012345\x80"
                   "01234567\x9F\xFF"),
        QByteArray("JO\xC3O D'\xC1VILA CONCEI\xC7\xC3O"),
        everyByte,
    };
    for (const char* name : {"WIN1252", "ISO8859_1"}) {
        const db::CodePage codePage = *db::CodePage::named(QString::fromLatin1(name));
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(std::string(name) + " " + text.toHex().toStdString());
            std::string out = "kept ";
            codePage.appendUtf8(text, out);
            EXPECT_EQ(out, "kept " + codePage.decode(text).toStdString());
            qsizetype ascii = 0;
            while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80)
                ++ascii;
            EXPECT_EQ(db::CodePage::asciiPrefix(text), ascii);
        }
    }
}

} // namespace
