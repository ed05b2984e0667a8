#include "cli/BackupRotation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace BackupRotation {

namespace {

// "quadrivio-20260301-0200.fbk" -> ^quadrivio\-\d+\-\d+\.fbk$
QRegularExpression namePattern(const QString& name)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString pattern;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = digits.globalMatch(name); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(name.mid(from, match.capturedStart() - from)) + QStringLiteral("\\d+");
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(name.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

QStringList series(const QString& file)
{
    const QFileInfo info(file);
    const QRegularExpression pattern = namePattern(info.fileName());
    QFileInfoList members;
    for (const QFileInfo& candidate : info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden))
        if (pattern.match(candidate.fileName()).hasMatch())
            members << candidate;
    std::sort(members.begin(), members.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime aTime = a.lastModified(), bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    QStringList paths;
    for (const QFileInfo& member : members)
        paths << member.absoluteFilePath();
    return paths;
}

QStringList removeOlder(const QString& file, int keep, QStringList& failures)
{
    QStringList removed;
    const QStringList members = series(file);
    for (qsizetype i = keep; i < members.size(); ++i) {
        if (QFile::remove(members[i]))
            removed << members[i];
        else
            failures << members[i];
    }
    return removed;
}

} // namespace BackupRotation
