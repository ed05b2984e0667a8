/*
 * Checks ProfileFile::readString against a table of INI contents, one parameterised case per
 * ProfileCase. Each case writes its content into config.ini inside a fresh temporary folder, or
 * writes no file at all when content is null. It then reads one section and key with "<default>"
 * as the fallback and compares the result with expected. The cases cover a missing file, section
 * or key, names in another case, blanks around names and values, matching and unmatched quotes,
 * CRLF line ends, duplicate keys, ';' comments, keys before any section, '=' inside a value, and
 * non-ASCII values.
 */
#include "common/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProfileCase {
    const char* name;
    const char* content; // nullptr: no file at all
    const char* section;
    const char* key;
    const char* expected;
};

// Lets gtest show a failing parameter by its case name rather than by its raw pointer fields.
void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProfileFileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileFileTest, ReadsValueAsTheProfileApiDoes)
{
    const ProfileCase& c = GetParam();
    // The folder is removed when it goes out of scope, so each case starts with no config.ini left
    // by an earlier one.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    // Skipping the write leaves path naming a file that does not exist, which is how the
    // MissingFile case is built.
    if (c.content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    const ProfileFile ini(path);
    EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
              QString::fromUtf8(c.expected));
}

// The last argument names each instance after its case, so a failure reads as
// Cases/ProfileFileTest.ReadsValueAsTheProfileApiDoes/PlainValue and so on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileTest,
    ::testing::Values(
        ProfileCase{"MissingFile", nullptr, "CONFIG", "DATABASE", "<default>"},
        ProfileCase{"OtherSection", "[OUTRA]\nDATABASE=/x.fdb\n", "CONFIG", "DATABASE", "<default>"},
        ProfileCase{"MissingKey", "[CONFIG]\nHOSTNAME=srv\n", "CONFIG", "DATABASE", "<default>"},
        ProfileCase{"PlainValue", "[CONFIG]\nDATABASE=/dados/banco.fdb\n", "CONFIG", "DATABASE", "/dados/banco.fdb"},
        ProfileCase{"NamesIgnoreCase", "[config]\ndatabase=/a.fdb\n", "CONFIG", "DATABASE", "/a.fdb"},
        ProfileCase{"BlanksDropped", "[ CONFIG ]\n  DATABASE =   /a b.fdb   \n", "CONFIG", "DATABASE", "/a b.fdb"},
        ProfileCase{"DoubleQuotesDropped", "[CONFIG]\nPASSWORD=\" s3nha \"\n", "CONFIG", "PASSWORD", " s3nha "},
        ProfileCase{"SingleQuotesDropped", "[CONFIG]\nPASSWORD='x'\n", "CONFIG", "PASSWORD", "x"},
        ProfileCase{"UnmatchedQuoteKept", "[CONFIG]\nPASSWORD=\"x\n", "CONFIG", "PASSWORD", "\"x"},
        ProfileCase{"EmptyValue", "[CONFIG]\nHOSTNAME=\n", "CONFIG", "HOSTNAME", ""},
        ProfileCase{"WindowsLineEnds", "[CONFIG]\r\nHOSTNAME=srv\r\nDATABASE=c:\\banco.fdb\r\n", "CONFIG", "DATABASE",
                    "c:\\banco.fdb"},
        ProfileCase{"FirstOccurrenceWins", "[CONFIG]\nUSER_NAME=a\nUSER_NAME=b\n", "CONFIG", "USER_NAME", "a"},
        ProfileCase{"CommentsSkipped", "[CONFIG]\n;DATABASE=/old.fdb\nDATABASE=/new.fdb\n", "CONFIG", "DATABASE",
                    "/new.fdb"},
        ProfileCase{"KeyBeforeAnySectionIgnored", "DATABASE=/x.fdb\n[CONFIG]\n", "CONFIG", "DATABASE", "<default>"},
        ProfileCase{"EqualsInsideValue", "[CONFIG]\nPASSWORD=a=b\n", "CONFIG", "PASSWORD", "a=b"},
        ProfileCase{"Utf8Value", "[CONFIG]\nDATABASE=/educação/banco.fdb\n", "CONFIG", "DATABASE",
                    "/educação/banco.fdb"},
        ProfileCase{"AnsiValue", "[CONFIG]\nDATABASE=/educa\xe7\xe3o.fdb\n", "CONFIG", "DATABASE", "/educação.fdb"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
