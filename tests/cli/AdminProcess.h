/*
 * Runs a program as a child process, hands it optional standard input and returns its exit status
 * with its standard output and error decoded as UTF-8. quadrivioAdmin aims that runner at the
 * admin tool, whose path comes from the QUADRIVIO_ADMIN macro. writeConfigFor writes the
 * config.ini that the tool is pointed at with --config.
 */
#pragma once

#include "data/firebird/ConnectionParams.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of a program of ours as the administrator or a workstation would start it.
struct ProcessRun {
    // The exit code when the process ended normally, or -1 when it did not.
    int status;
    QString out;
    QString err;
};

inline ProcessRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    // Closing the write channel right after writing gives the child end-of-file, so a program that
    // reads standard input stops waiting even when the input is empty.
    process.write(input);
    process.closeWriteChannel();
    // Waits at most 300000 ms (five minutes); a timeout is not reported here.
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

inline ProcessRun quadrivioAdmin(const QStringList& arguments, const QByteArray& input = {})
{
    return runProgram(QStringLiteral(QUADRIVIO_ADMIN), arguments, input);
}

// A config.ini in `folder` naming the database of `params`.
inline QString writeConfigFor(const QString& folder, const db::ConnectionParams& params)
{
    const QString path = folder + QStringLiteral("/config.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=%3\nPASSWORD=%4\n")
                   .arg(params.hostName, params.database, params.userName, params.password)
                   .toUtf8());
    return path;
}
