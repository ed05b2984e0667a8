/*
 * Finds the other backups of a file's series in its folder and deletes all but the
 * highest-numbered ones. split cuts a name around its last run of digits; a member shares the text
 * before and after that run, and members are ranked by higher, which compares runs as numbers of
 * any length.
 */
#include "cli/BackupRotation.h"

#include "cli/BackupChecksum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace BackupRotation {

namespace {

struct SplitName {
    QString before;
    QString digits;
    QString after;
};

// "escola1-20260302.fbk" -> "escola1-", "20260302", ".fbk".
bool split(const QString& name, SplitName& parts)
{
    // The lazy prefix and non-digit tail capture the last run whole: "a12b345.fbk" gives "a12b",
    // "345", ".fbk". A name without a digit does not match.
    static const QRegularExpression lastDigits(QStringLiteral("^(.*?)(\\d+)(\\D*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = lastDigits.match(name);
    if (!match.hasMatch())
        return false;
    parts = {match.captured(1), match.captured(2), match.captured(3)};
    return true;
}

// Numbers of any length compared by value: leading zeros aside, a longer run is larger.
bool higher(const QString& a, const QString& b)
{
    const auto significant = [](const QString& digits) {
        qsizetype first = 0;
        // Keeps at least one digit, so "000" becomes "0"; equal lengths then compare as text,
        // which for digits is by value.
        while (first + 1 < digits.size() && digits[first] == u'0')
            ++first;
        return digits.mid(first);
    };
    const QString x = significant(a), y = significant(b);
    return x.size() != y.size() ? x.size() > y.size() : x > y;
}

} // namespace

bool hasSeriesNumber(const QString& name)
{
    SplitName parts;
    return split(name, parts);
}

QStringList olderMembers(const QString& file)
{
    const QFileInfo info(file);
    SplitName own;
    if (!split(info.fileName(), own))
        return {};
    struct Member {
        QString path;
        QString digits;
    };
    QList<Member> members;
    // Hidden files can be members; the file itself is skipped by name.
    for (const QFileInfo& candidate : info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden)) {
        SplitName parts;
        if (candidate.fileName() == info.fileName() || !split(candidate.fileName(), parts))
            continue;
        if (parts.before == own.before && parts.after == own.after)
            members.append({candidate.absoluteFilePath(), parts.digits});
    }
    // Highest first: "100" before "99" by length. Runs of equal value such as "7" and "007" fall
    // back to text order, "7" first, so the order is strict.
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.digits != b.digits &&
               (higher(a.digits, b.digits) || (!higher(b.digits, a.digits) && a.digits > b.digits));
    });
    QStringList paths;
    for (const Member& member : members)
        paths << member.path;
    return paths;
}

QStringList removeOlder(const QString& file, int keep, QStringList& failures)
{
    QStringList removed;
    const QStringList others = olderMembers(file);
    // Skips the keep - 1 highest others; a keep of 1 or less deletes them all. A checksum goes
    // only with its backup, so a backup that cannot be removed keeps its own.
    for (qsizetype i = std::max(keep - 1, 0); i < others.size(); ++i) {
        if (!QFile::remove(others[i])) {
            failures << others[i];
            continue;
        }
        removed << others[i];
        const QString checksum = BackupChecksum::pathFor(others[i]);
        if (QFileInfo::exists(checksum) && !QFile::remove(checksum))
            failures << checksum;
    }
    return removed;
}

} // namespace BackupRotation
