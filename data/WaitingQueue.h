#pragma once

#include "data/dataset/RecordHandle.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class ClientDataSet;
}

// The waiting list of placement requests: per school, grade and shift, the requests
// whose status is "URGENTE" or "AGUARDANDO", urgent ones first, then by attendance date
// (a request without one last) and by code. The order is worked out per group when first
// asked after the requests change, so moving from row to row costs a binary search.
class WaitingQueue : public QObject {
    Q_OBJECT

public:
    // The fields of one request the queue reads.
    struct Request {
        qint64 code = 0;
        QString status = {};
        QString school = {};
        QString grade = {};
        QString shift = {};
        QDate attended = {};
        // The row the request is, when it is one of the dataset's: its own stored entry is
        // then not counted among the others. Codes can repeat, so the row, not the code.
        db::RecordHandle record = {};
    };
    // Where a request stands: position 1 is served first.
    struct Place {
        int position = 0;
        int size = 0;
        bool operator==(const Place&) const = default;
    };

    explicit WaitingQueue(db::ClientDataSet* requests, QObject* parent = nullptr);

    static bool waits(const QString& status);
    // The place `request` takes among the stored requests of its group, as it reads now
    // (a row being typed may have moved since it was stored); none when its status waits
    // in no queue.
    std::optional<Place> placeOf(const Request& request);
    // Every waiting request of every group, each group in queue order, groups one after
    // the other sorted by school, grade and shift.
    static std::vector<Request> inQueueOrder(std::vector<Request> requests);

private:
    // What orders a queue; smaller goes first.
    struct Rank {
        int urgency = 0;
        qint64 day = 0;
        qint64 code = 0;
        auto operator<=>(const Rank&) const = default;
    };
    static Rank rankOf(const Request& request);
    static QString groupOf(const Request& request);
    void rebuild();

    db::ClientDataSet* m_requests;
    QHash<QString, std::vector<Rank>> m_groups; // each sorted
    struct Stored {
        QString group = {};
        Rank rank = {};
    };
    QHash<db::RecordHandle, Stored> m_stored; // where each waiting row stands as stored
    bool m_built = false;
};
