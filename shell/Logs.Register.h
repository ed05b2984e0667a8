#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// A log file that cannot be opened or written (read-only, held by another program).
class LogWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends lines to a local text log: CRLF line ends, Windows-1252 text, and optionally
// the date and time "YYYY-MM-DD HH:NN:SS - " before the message. One instance.
class TLog {
public:
    static TLog& Instance();

    // Reads the file into `strings` when its text differs from theirs (ignoring case).
    // False when `strings` is missing or the file does not exist.
    virtual bool Load(const QString& logFile, QStringList* strings);

    // True when the line was written; false when the file is missing and may not be
    // created, or its folder cannot be made. Throws LogWriteError when the file cannot
    // be opened or written.
    bool WriteLog(const QString& logFile, const QString& message, bool canCreate, bool clearBeforeWrite,
                  bool useDateTimeInLog);

    virtual ~TLog() = default;

protected:
    TLog() = default;
};

// Where the program keeps its log: C:\Estacao\MeuLog.log on Windows, ~/Estacao/MeuLog.log
// elsewhere.
QString defaultLogFile();
