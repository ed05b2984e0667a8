/*
 * Reads and appends lines of the local log through one shared TLog. The text is converted between
 * Windows-1252 bytes and QString, and between CRLF and LF line ends.
 */
#include "shell/Logs.Register.h"

#include "common/Clock.h"
#include "common/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TLog& TLog::Instance()
{
    // Function-local static: built on the first call, once even across threads.
    static TLog instance;
    return instance;
}

bool TLog::Load(const QString& logFile, QStringList* strings)
{
    if (!strings || !QFileInfo::exists(logFile))
        return false;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        throw LogWriteError(
            QStringLiteral("Não foi possível ler %1: %2").arg(logFile, file.errorString()).toStdString());
    QString text = fromWindows1252(file.readAll());
    // One trailing line end is dropped, so a file ending in CRLF gives no empty last entry; an
    // empty file gives an empty list.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    // A file that differs only in letter case leaves strings as they were.
    if (lines.join(u'\n').compare(strings->join(u'\n'), Qt::CaseInsensitive) != 0)
        *strings = lines;
    return true;
}

bool TLog::WriteLog(const QString& logFile, const QString& message, bool canCreate, bool clearBeforeWrite,
                    bool useDateTimeInLog)
{
    const QFileInfo info(logFile);
    const bool exists = info.exists();
    if (!exists && !canCreate)
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile file(logFile);
    // An existing file is appended to unless clearBeforeWrite; a new or cleared file opens
    // truncated.
    const QIODevice::OpenMode mode = (exists && !clearBeforeWrite) ? QIODevice::Append : QIODevice::Truncate;
    if (!file.open(QIODevice::WriteOnly | mode))
        throw LogWriteError(
            QStringLiteral("Erro de E/S ao abrir %1: %2").arg(logFile, file.errorString()).toStdString());
    QString line = message;
    if (useDateTimeInLog)
        line = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" - ") + message;
    const QByteArray bytes = toWindows1252(line) + "\r\n";
    // A short write or failed flush throws, so true means the whole line was written.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw LogWriteError(
            QStringLiteral("Erro de E/S ao gravar %1: %2").arg(logFile, file.errorString()).toStdString());
    return true;
}

QString defaultLogFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Estacao\\MeuLog.log");
#else
    return QDir::home().filePath(QStringLiteral("Estacao/MeuLog.log"));
#endif
}
