/*
 * Exercises TLogSemaphor's log writer and reader on files in a temporary folder. The tests cover
 * writing with or without a date, clearing first, creating folders, failing on an unwritable path,
 * reading back into a list, and writing from several threads. Lines are compared as raw bytes, so
 * the tests pin both the CR LF line ends and the single-byte encoding of accented letters.
 */
#include "shell/Logs.Register.h"
#include "shell/Logs.Semaphor.h"
#include "tests/fixtures/Scripted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Reads the whole file as bytes; if the open fails, readAll yields an empty array, so a missing
// file compares as empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Each test gets a fresh temporary folder and keeps scripted seams for its whole run; the expected
// dated lines carry a fixed timestamp, not the time of the run.
class LogWriterTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    ScriptedSeams seams;
};

TEST_F(LogWriterTest, CreatesTheFolderAndWritesDatedWindowsLines)
{
    const QString path = folder.filePath(QStringLiteral("Estacao/sub/MeuLog.log"));
    // As these tests use them, the flags after the message are may-create, clear-first and
    // with-date. Estacao/sub is made here because may-create is true.
    EXPECT_TRUE(TLogSemaphor::WriteLog(path, QStringLiteral("Criando o formulário."), true, false, true));
    EXPECT_TRUE(TLogSemaphor::WriteLog(path, QStringLiteral("sem data"), true, false, false));
    // "á" is written as the one byte E1, as in Latin-1, and every line ends in CR LF. A dated line
    // puts " - " between the timestamp and the message.
    EXPECT_EQ(contents(path), QByteArray("2026-03-04 07:05:09 - Criando o formul\xe1rio.\r\nsem data\r\n"));
}

TEST_F(LogWriterTest, ClearBeforeWriteLeavesOneLine)
{
    const QString path = folder.filePath(QStringLiteral("MeuLog.log"));
    for (int i = 0; i < 3; ++i)
        TLogSemaphor::WriteLog(path, QStringLiteral("linha"), true, false, false);
    EXPECT_TRUE(TLogSemaphor::WriteLog(path, QStringLiteral("única"), true, true, false));
    // Clearing first drops the three earlier lines, leaving only the new one.
    EXPECT_EQ(contents(path), QByteArray("\xfanica\r\n"));
}

TEST_F(LogWriterTest, WithoutCanCreateNothingIsMade)
{
    const QString path = folder.filePath(QStringLiteral("nova/MeuLog.log"));
    EXPECT_FALSE(TLogSemaphor::WriteLog(path, QStringLiteral("x"), false, false, true));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("nova"))));
}

TEST_F(LogWriterTest, ALineBreakInTheMessageIsWrittenAsIs)
{
    const QString path = folder.filePath(QStringLiteral("MeuLog.log"));
    TLogSemaphor::WriteLog(path, QStringLiteral("primeira\r\nsegunda"), true, false, true);
    EXPECT_EQ(contents(path), QByteArray("2026-03-04 07:05:09 - primeira\r\nsegunda\r\n"));
}

TEST_F(LogWriterTest, AFileThatCannotBeWrittenRaisesAnError)
{
    // A folder where the file should be cannot be opened for writing, whoever runs this.
    const QString path = folder.filePath(QStringLiteral("MeuLog.log"));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(TLogSemaphor::WriteLog(path, QStringLiteral("y"), true, false, false), LogWriteError);
    // After the throw, a write to another file in the same folder must still succeed.
    EXPECT_TRUE(TLogSemaphor::WriteLog(folder.filePath(QStringLiteral("outro.log")), QStringLiteral("z"), true, false,
                                       false))
        << "the lock is released after a failure";
}

TEST_F(LogWriterTest, LoadReplacesTheListOnlyWhenTheTextDiffers)
{
    const QString path = folder.filePath(QStringLiteral("MeuLog.log"));
    QStringList lines{QStringLiteral("antes")};
    // With no file, ReadLog returns false and leaves the list as it was; a null list is accepted
    // too.
    EXPECT_FALSE(TLogSemaphor::ReadLog(path, &lines));
    EXPECT_EQ(lines, QStringList{"antes"});
    EXPECT_FALSE(TLogSemaphor::ReadLog(path, nullptr));
    TLogSemaphor::WriteLog(path, QStringLiteral("Formulário"), true, false, false);
    TLogSemaphor::WriteLog(path, QStringLiteral("segunda"), true, false, false);
    EXPECT_TRUE(TLogSemaphor::ReadLog(path, &lines));
    EXPECT_EQ(lines, (QStringList{"Formulário", "segunda"}));
    QStringList sameButCase{QStringLiteral("FORMULÁRIO"), QStringLiteral("SEGUNDA")};
    // This list differs from the file only in case, so ReadLog returns true but keeps the list.
    EXPECT_TRUE(TLogSemaphor::ReadLog(path, &sameButCase));
    EXPECT_EQ(sameButCase, (QStringList{"FORMULÁRIO", "SEGUNDA"})) << "a list equal but for case is left alone";
}

TEST_F(LogWriterTest, WritersFromSeveralThreadsNeverInterleave)
{
    const QString path = folder.filePath(QStringLiteral("MeuLog.log"));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&path, t] {
            for (int i = 0; i < 50; ++i)
                TLogSemaphor::WriteLog(path, QStringLiteral("escritor %1 linha %2").arg(t).arg(i), true, false, false);
        });
    for (std::thread& writer : writers)
        writer.join();
    // Four writers of 50 lines each give 200 lines. Splitting on LF leaves an empty 201st piece
    // after the last CR LF. Each other piece must begin with a writer's prefix and keep its CR, so
    // no two writes were mixed within a line.
    const QList<QByteArray> lines = contents(path).split('\n');
    EXPECT_EQ(lines.size(), 201);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith("escritor ") && lines[i].endsWith('\r')) << lines[i].toStdString();
}

} // namespace
