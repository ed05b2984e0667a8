#include "data/ConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    QDir::setCurrent(elsewhere.path());
    const QString path = db::configFileBesideExecutable();
    QDir::setCurrent(previous);
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"));
}
