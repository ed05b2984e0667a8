#pragma once

#include "data/dataset/RecordHandle.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// What a write-back did: nothing failed, or how many changes failed and why. When
// anything failed nothing was stored and every change is still pending.
struct ApplyResult {
    enum class FailureKind {
        Refused,        // the engine would not take the statement (a value out of range, say)
        Conflict,       // no row matched: another workstation changed or deleted it after it was read
        RowInUse,       // another workstation holds an unsaved change of the row, past the lock time-out
        ConnectionLost, // the link to the database went down
        Outdated,       // the rows were read before a change made elsewhere that forbids writing
                        // them (a month closed, say): nothing was written; read them again
    };

    struct Failure {
        QString row;    // which row, e.g. "VAGAS VAGA_CODIGO = 12"
        QString reason; // the database's message, or ours for a conflict or a row in use
        FailureKind kind = FailureKind::Refused;
        // The dataset whose change failed (a detail's own, for a detail row) and the row
        // there, for its databaseRecord, pendingRecord and reloadRecord.
        ClientDataSet* dataSet = nullptr;
        RecordHandle record;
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
