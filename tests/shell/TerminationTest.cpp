#include "shell/TerminationSignal.h"
#include "tests/fixtures/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The program itself, started the way a session starts it, on a test database.
class ProgramRun {
public:
    explicit ProgramRun(const TestDatabase& database)
    {
        // The program reads config.ini beside itself, so it runs from a folder of its own: a
        // hard link, or a copy on another file system (a symbolic link would lead it home).
        m_program = m_folder.filePath(QStringLiteral("quadrivio"));
        if (::link(QUADRIVIO_PROGRAM, QFile::encodeName(m_program).constData()) != 0)
            QFile::copy(QStringLiteral(QUADRIVIO_PROGRAM), m_program);
        QFile config(m_folder.filePath(QStringLiteral("config.ini")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("[CONFIG]\r\nHOSTNAME=\r\nDATABASE=%1\r\nUSER_NAME=SYSDBA\r\nPASSWORD=\r\n")
                         .arg(database.path())
                         .toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_folder.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(m_program, {});
    }

    QByteArray log() const
    {
        QFile file(m_folder.filePath(QStringLiteral("Estacao/MeuLog.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Waits until the log holds `line`; false when it never comes or the program ends.
    bool waitForLog(const QByteArray& line)
    {
        for (int tries = 0; tries < 1200; ++tries) {
            if (log().contains(line))
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }

    QString coreLimit() const
    {
        QFile limits(QStringLiteral("/proc/%1/limits").arg(process.processId()));
        if (!limits.open(QIODevice::ReadOnly))
            return {};
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Max core file size\\s+(\\S+)\\s+(\\S+)"))
                .match(QString::fromLatin1(limits.readAll()));
        return match.captured(1) + u' ' + match.captured(2);
    }

    QProcess process;

private:
    QTemporaryDir m_folder;
    QString m_program;
};

TEST(Termination, SigtermEndsTheProgramAsAnOrdinaryExitDoes)
{
    // At once, while the data is still being read, and later, when the program waits for
    // the clerk (in most runs; both must end the same way).
    for (const int settleMs : {0, 4000}) {
        TestDatabase database;
        ProgramRun run(database);
        ASSERT_TRUE(run.process.waitForStarted()) << run.process.errorString().toStdString();
        // The main window's first line: written after the program began to listen.
        ASSERT_TRUE(run.waitForLog("Criando o formul")) << run.process.readAllStandardError().toStdString();
        EXPECT_EQ(run.coreLimit(), QStringLiteral("0 0")) << "no core file, soft or hard";
        QThread::msleep(static_cast<unsigned long>(settleMs));

        run.process.terminate(); // SIGTERM, as a log-out or a shutdown sends it
        ASSERT_TRUE(run.process.waitForFinished(60000)) << "still running " << settleMs << " ms after start-up";
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(run.process.exitCode(), 0) << run.process.readAllStandardError().toStdString();
        const QByteArray log = run.log();
        EXPECT_GT(log.indexOf("Destruindo o formul"), log.indexOf("Criando o formul")) << log.toStdString();
    }
}

TEST(Termination, ProgramsStartedFromTheProgramStillEndOnSigterm)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("mask"));
    {
        const TerminationSignal listening;
        // grep, not a shell: a shell may reset the mask itself.
        QProcess child;
        child.setProgram(QStringLiteral("grep"));
        child.setArguments({QStringLiteral("SigBlk"), QStringLiteral("/proc/self/status")});
        child.setStandardOutputFile(report);
        ASSERT_TRUE(child.startDetached());
        for (int tries = 0; tries < 100 && QFileInfo(report).size() == 0; ++tries)
            QThread::msleep(50);
    }
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray line = file.readAll().simplified(); // "SigBlk: 0000000000000000"
    bool ok = false;
    const qulonglong blocked = line.mid(line.indexOf(' ') + 1).toULongLong(&ok, 16);
    ASSERT_TRUE(ok) << line.toStdString();
    EXPECT_EQ(blocked & (1ULL << (SIGTERM - 1)), 0ULL) << "SIGTERM blocked in the child";
    EXPECT_EQ(blocked & (1ULL << (SIGINT - 1)), 0ULL) << "SIGINT blocked in the child";
}

} // namespace
