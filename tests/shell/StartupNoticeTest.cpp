#include "data/schema/SchemaVersion.h"
#include "shell/Startup.h"
#include "tests/fixtures/Scripted.h"
#include "tests/fixtures/TestDatabase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The program on a database older than itself says so once it is up, and goes on.
TEST(StartupNotice, AnOlderDatabaseIsNamedWithHowToUpgradeIt)
{
    struct Case {
        const char* name;
        bool older;
    };
    for (const Case& c : {Case{"older", true}, Case{"current", false}}) {
        SCOPED_TRACE(c.name);
        TestDatabase database;
        if (c.older) // as made before the schema recorded its version
            database.execute(QStringLiteral("DELETE FROM VERSAO_BANCO"));
        ScriptedSeams seams;
        TDM dataModule(database.params());
        noticeOlderDatabase(dataModule);
        EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << "the box waits for the event loop";
        QCoreApplication::processEvents();
        if (!c.older) {
            EXPECT_TRUE(seams.dialogs->shown.isEmpty());
            continue;
        }
        ASSERT_EQ(seams.dialogs->shown.size(), 1);
        EXPECT_EQ(seams.dialogs->shown.front().kind, QStringLiteral("information"));
        const QString& text = seams.dialogs->shown.front().text;
        EXPECT_TRUE(
            text.contains(QStringLiteral("versão 1 e este programa usa a versão %1").arg(db::Schema::programVersion())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("quadrivio-admin upgrade"))) << text.toStdString();
        EXPECT_TRUE(dataModule.cds_escola->isActive()) << "the program goes on";
    }
}

} // namespace
