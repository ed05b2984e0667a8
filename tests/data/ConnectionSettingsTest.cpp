/*
 * Checks how db::readConnectionSettings turns an INI file into db::ConnectionParams, and where
 * db::configFileBesideExecutable looks for that file. Each test writes its own config.ini into a
 * QTemporaryDir, so no two tests share a file. A file with only DATABASE gives embedded settings,
 * and a file with all four keys gives the server form. The file is looked for beside the
 * executable whatever the working folder is. An unreadable file throws, while an absent one reads
 * as empty.
 */
#include "data/ConnectionSettings.h"
#include "data/firebird/DatabaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The quoted value, with spaces around the equals sign, must come back without quotes; with no
// host name the params count as embedded, so the attach string is the bare path.
TEST(ConnectionSettings, OnlyDatabaseSetLeavesTheRestEmpty)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CONFIG]\nDATABASE = \"/srv/banco.fdb\"\n");
    file.close();
    const db::ConnectionParams params = db::readConnectionSettings(path);
    EXPECT_EQ(params.database, QStringLiteral("/srv/banco.fdb"));
    EXPECT_TRUE(params.hostName.isEmpty());
    EXPECT_TRUE(params.userName.isEmpty());
    EXPECT_TRUE(params.password.isEmpty());
    EXPECT_TRUE(params.isEmbedded());
    EXPECT_EQ(params.attachString(), QStringLiteral("/srv/banco.fdb"));
}

TEST(ConnectionSettings, AllFourKeysAndTheServerForm)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section is written [Config] and the keys HostName and user_name, unlike [CONFIG] above,
    // so the reader must accept these spellings too; with a host, attachString joins host and path
    // with a colon.
    file.write("[Config]\nHostName=servidor\nDATABASE=/dados/banco.fdb\nuser_name=SYSDBA\nPASSWORD=segredo\n");
    file.close();
    const db::ConnectionParams params = db::readConnectionSettings(path);
    EXPECT_FALSE(params.isEmbedded());
    EXPECT_EQ(params.attachString(), QStringLiteral("servidor:/dados/banco.fdb"));
    EXPECT_EQ(params.userName, QStringLiteral("SYSDBA"));
    EXPECT_EQ(params.password, QStringLiteral("segredo"));
}

TEST(ConnectionSettings, ConfigFileIsBesideTheProgramWhateverTheWorkingFolder)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // Moving the working folder before the call shows the result does not follow the current path;
    // it is restored at once so later tests are unaffected.
    QDir::setCurrent(elsewhere.path());
    const QString path = db::configFileBesideExecutable();
    QDir::setCurrent(previous);
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"));
}

TEST(ConnectionSettings, AConfigFileThatCannotBeReadIsAnErrorNotAnEmptySetting)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    // A folder in its place cannot be read by anyone, root included; a file of mode 0640
    // that the account may not read is refused the same way.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));
    // Reaching FAIL means the call returned instead of throwing; only db::DatabaseError is caught,
    // so any other exception also fails the test.
    try {
        db::readConnectionSettings(path);
        FAIL() << "an unreadable config.ini must not read as empty";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("grupo \"quadrivio\""))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
    // A missing file, unlike an unreadable one, yields empty settings rather than an error.
    EXPECT_TRUE(db::readConnectionSettings(folder.filePath(QStringLiteral("ausente.ini"))).database.isEmpty());
}
