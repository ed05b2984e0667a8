/*
 * Formats each journal entry as one line, prefixes the signed-in login when there is one, and
 * sends the entry either to an installed test writer or to syslog(). The writer and the login both
 * live in function-local statics shared by every call.
 */
#include "common/SystemJournal.h"

#include <syslog.h>

namespace SystemJournal {

namespace {

Writer& writer()
{
    static Writer current;
    return current;
}

QString& signedIn()
{
    static QString login;
    return login;
}

// Typed text on one line, so that no one can forge an entry with a line break, and
// short enough to read.
QString oneLine(const QString& text, qsizetype longest = 200)
{
    QString line;
    for (const QChar c : text)
        line += c.isPrint() ? c : QChar(u' ');
    // simplified() collapses the runs of spaces the replacement leaves and trims both ends; a
    // 250-character login then becomes its first 200 characters followed by "…".
    line = line.simplified();
    return line.size() > longest ? line.left(longest) + QStringLiteral("…") : line;
}

QString quoted(const QString& text)
{
    // Logins are cut at 60 characters inside the quotes, shorter than other text.
    return u'"' + oneLine(text, 60) + u'"';
}

void write(Level level, const QString& text)
{
    // The 2000-character cap applies to the message alone; the login prefix added after it is
    // capped separately by quoted().
    QString entry = oneLine(text, 2000);
    if (!signedIn().isEmpty())
        entry = QStringLiteral("[usuário %1] ").arg(quoted(signedIn())) + entry;
    // While a writer is installed, syslog() is neither opened nor called.
    if (writer()) {
        writer()(level, entry);
        return;
    }
    // openlog() runs once, during the static's initialisation, on the first entry that reaches
    // syslog().
    static const bool opened = [] {
        ::openlog("quadrivio", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    // Notice, the only remaining level, maps to LOG_NOTICE; the "%s" format keeps any "%" in typed
    // text from being read as a conversion.
    const int priority = level == Level::Error ? LOG_ERR : level == Level::Warning ? LOG_WARNING : LOG_NOTICE;
    ::syslog(priority, "%s", entry.toUtf8().constData());
}

} // namespace

void failedSignIn(const QString& login, const QString& workstation)
{
    write(Level::Warning,
          QStringLiteral("acesso negado: login %1, estação %2").arg(quoted(login), oneLine(workstation)));
}

void slowedSignIn(const QString& login, const QString& workstation, int seconds)
{
    write(Level::Warning, QStringLiteral("acesso retardado: login %1, estação %2, espera de %3 s após falhas seguidas")
                              .arg(quoted(login), oneLine(workstation))
                              .arg(seconds));
}

void setSignedIn(const QString& login)
{
    signedIn() = login;
}

void refusedSave(const QString& what)
{
    write(Level::Warning, QStringLiteral("gravação recusada: ") + what);
}

void databaseError(const QString& message)
{
    write(Level::Error, QStringLiteral("erro do banco de dados: ") + message);
}

Writer install(Writer replacement)
{
    // After the swap the argument holds the previous writer, which is returned so a test can put
    // it back.
    std::swap(writer(), replacement);
    return replacement;
}

} // namespace SystemJournal
