#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// What a write-back did: nothing failed, or how many changes failed and why. When
// anything failed nothing was stored and every change is still pending.
struct ApplyResult {
    struct Failure {
        QString row;    // which row, e.g. "CODIGO = 12"
        QString reason; // the database's message, or ours when no row matched
    };

    int failures = 0;
    QList<Failure> reasons;

    bool ok() const { return failures == 0; }

    // The reasons as lines, ready for a message box.
    QString message() const
    {
        QStringList lines;
        for (const Failure& failure : reasons)
            lines << failure.row + QStringLiteral(": ") + failure.reason;
        return lines.join(u'\n');
    }
};

} // namespace db
