/*
 * Wraps TLog's read and write in one process-wide QReadWriteLock, shared for reads and exclusive
 * for writes. The lockers release it when the call returns or throws.
 */
#include "shell/Logs.Semaphor.h"

#include "shell/Logs.Register.h"

#include <QReadWriteLock>

namespace {

QReadWriteLock& lock()
{
    static QReadWriteLock instance;
    return instance;
}

} // namespace

bool TLogSemaphor::ReadLog(const QString& logFile, QStringList* strings)
{
    QReadLocker reading(&lock());
    return TLog::Instance().Load(logFile, strings);
}

bool TLogSemaphor::WriteLog(const QString& logFile, const QString& message, bool canCreate, bool clearBeforeWrite,
                            bool useDateTimeInLog)
{
    QWriteLocker writing(&lock());
    return TLog::Instance().WriteLog(logFile, message, canCreate, clearBeforeWrite, useDateTimeInLog);
}
