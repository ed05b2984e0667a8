/*
 * Unit tests of ServerSettings' text helpers. They cover reading a SYSDBA password file as the
 * shell would, setting RemoteBindAddress in a server configuration text, and reading the service
 * port from that text.
 */
#include "cli/ServerSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerSettings, ReadsTheAdministratorFileAsTheShellWould)
{
    struct Case {
        const char* name;
        const char* text;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"Debian's, quoted", "# Password for firebird SYSDBA user\nISC_USER=sysdba\nISC_PASSWORD=\"s3cr$t\"\n",
         "sysdba", "s3cr$t"},
        {"unquoted", "ISC_USER=sysdba\nISC_PASSWORD=s3cret\n", "sysdba", "s3cret"},
        {"single quotes keep backslashes", "ISC_PASSWORD='a\\\"b'\n", "SYSDBA", "a\\\"b"},
        {"escapes inside double quotes", "ISC_PASSWORD=\"a\\\"b\\\\c\"\n", "SYSDBA", "a\"b\\c"},
        {"windows line ends and export", "export ISC_PASSWORD=\"abc\"\r\n", "SYSDBA", "abc"},
        {"the last assignment wins", "ISC_PASSWORD=old\nISC_PASSWORD=\"new\"\n", "SYSDBA", "new"},
        {"a comment is not a password", "#ISC_PASSWORD=commented\n", "SYSDBA", ""},
        {"no password line", "ISC_USER=sysdba\n", "sysdba", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerSettings::Administrator admin = ServerSettings::parseAdministratorFile(QString::fromUtf8(c.text));
        EXPECT_EQ(admin.user, QString::fromUtf8(c.user));
        EXPECT_EQ(admin.password, QString::fromUtf8(c.password));
    }
}

TEST(ServerSettings, BindAddressReplacesTheActiveLineOrFollowsTheExample)
{
    struct Case {
        const char* name;
        const char* conf;
        const char* expected;
    };
    // An active line is replaced in place, a commented example gets the new line right after it,
    // and otherwise the line is appended at the end.
    const Case cases[] = {
        {"Debian's active line", "# comment\nRemoteBindAddress = localhost\nRemoteServicePort = 3050\n",
         "# comment\nRemoteBindAddress = 192.168.0.10\nRemoteServicePort = 3050\n"},
        {"only the commented example", "#RemoteBindAddress =\nX = 1\n",
         "#RemoteBindAddress =\nRemoteBindAddress = 192.168.0.10\nX = 1\n"},
        {"nothing about it", "X = 1\n", "X = 1\nRemoteBindAddress = 192.168.0.10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServerSettings::withBindAddress(QString::fromUtf8(c.conf), QStringLiteral("192.168.0.10")),
                  QString::fromUtf8(c.expected));
    }
    // A commented RemoteServicePort is ignored and 3050 is returned; an active one gives its own
    // value.
    EXPECT_EQ(ServerSettings::servicePort(QStringLiteral("#RemoteServicePort = 3051\n")), 3050);
    EXPECT_EQ(ServerSettings::servicePort(QStringLiteral("RemoteServicePort = 3051\n")), 3051);
}

} // namespace
