#pragma once

#include <QString>
#include <QStringList>

// The log writer behind one reader/writer lock: any number of reads at once, each write
// alone. The lock is released however the work ends.
class TLogSemaphor {
public:
    static bool ReadLog(const QString& logFile, QStringList* strings);
    static bool WriteLog(const QString& logFile, const QString& message, bool canCreate, bool clearBeforeWrite,
                         bool useDateTimeInLog);
};
