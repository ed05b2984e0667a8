/*
 * Works out where each waiting request stands in the queue of its school, grade and shift, using
 * the rows as stored in the dataset. rebuild reads every record and keeps only those whose status
 * waits. It files one Rank per group and one per record, then sorts each group. The constructor's
 * connections mark that result stale whenever rows are replaced or a record is stored, and placeOf
 * rebuilds it on its next call. placeOf counts the ranks below the request's rank as it reads now,
 * leaving out the request's own stored entry. inQueueOrder sorts a given list of requests without
 * using the dataset.
 */
#include "data/WaitingQueue.h"

#include "data/dataset/ClientDataSet.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

const QString urgent = QStringLiteral("URGENTE");
const QString waiting = QStringLiteral("AGUARDANDO");

// Any value that is not text, null included, reads as an empty string. A status that is not text
// therefore never waits, and a blank school forms a group of its own.
QString textOf(const db::Value& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

} // namespace

WaitingQueue::WaitingQueue(db::ClientDataSet* requests, QObject* parent)
    : QObject(parent)
    , m_requests(requests)
{
    // Any stored change may move many places; the groups are worked out again when next asked.
    connect(requests, &db::ClientDataSet::rowsReplaced, this, [this] { m_built = false; });
    connect(requests, &db::ClientDataSet::recordStored, this, [this] { m_built = false; });
}

bool WaitingQueue::waits(const QString& status)
{
    return status == urgent || status == waiting;
}

WaitingQueue::Rank WaitingQueue::rankOf(const Request& request)
{
    // Rank compares its fields in order: urgency (0 for urgent, before 1), then the Julian day,
    // then the code. A request with no date gets the largest qint64 so it follows every dated one.
    return {request.status == urgent ? 0 : 1,
            request.attended.isValid() ? request.attended.toJulianDay() : std::numeric_limits<qint64>::max(),
            request.code};
}

QString WaitingQueue::groupOf(const Request& request)
{
    // Joining with newlines keeps the fields apart: ("A","B","") gives "A\nB\n" while ("A","","B")
    // gives "A\n\nB".
    return request.school + u'\n' + request.grade + u'\n' + request.shift;
}

void WaitingQueue::rebuild()
{
    m_groups.clear();
    m_stored.clear();
    const int code = m_requests->fieldIndex(QStringLiteral("CODIGO"));
    const int status = m_requests->fieldIndex(QStringLiteral("STATUS"));
    const int school = m_requests->fieldIndex(QStringLiteral("NOME_ESCOLAS"));
    const int grade = m_requests->fieldIndex(QStringLiteral("NOMES_SERIES"));
    const int shift = m_requests->fieldIndex(QStringLiteral("NOMES_TURNOS"));
    const int attended = m_requests->fieldIndex(QStringLiteral("DATA_ATENDIMENTO"));
    for (db::RecordHandle record : m_requests->everyRecord()) {
        Request request{.status = textOf(m_requests->storedValue(record, status))};
        if (!waits(request.status))
            continue;
        const db::Value codeValue = m_requests->storedValue(record, code);
        const db::Value date = m_requests->storedValue(record, attended);
        // A code that is not an integer counts as 0.
        request.code = std::holds_alternative<qint64>(codeValue) ? std::get<qint64>(codeValue) : 0;
        request.school = textOf(m_requests->storedValue(record, school));
        request.grade = textOf(m_requests->storedValue(record, grade));
        request.shift = textOf(m_requests->storedValue(record, shift));
        request.attended = std::holds_alternative<QDate>(date) ? std::get<QDate>(date) : QDate();
        const QString group = groupOf(request);
        m_groups[group].push_back(rankOf(request));
        m_stored.insert(record, {group, rankOf(request)});
    }
    for (std::vector<Rank>& ranks : m_groups)
        std::ranges::sort(ranks);
    m_built = true;
}

std::optional<WaitingQueue::Place> WaitingQueue::placeOf(const Request& request)
{
    if (!waits(request.status))
        return std::nullopt;
    if (!m_built)
        rebuild();
    const QString group = groupOf(request);
    const Rank rank = rankOf(request);
    const auto found = m_groups.constFind(group);
    // No stored request shares its group, so the request stands alone at position 1 of 1.
    if (found == m_groups.cend())
        return Place{1, 1};
    const std::vector<Rank>& ranks = *found;
    // The request's own stored entry, when it is in this group, is not one of the others.
    std::optional<Rank> stored;
    if (const auto own = m_stored.constFind(request.record); own != m_stored.cend() && own->group == group)
        stored = own->rank;
    // lower_bound counts the stored ranks strictly below this one. Example: the group holds
    // (0,5,1), (1,3,2), (1,9,3) and row code 2 now reads (1,7,2). That gives 2, minus its own
    // smaller stored rank, so ahead is 1, others is 2, and the result is Place{2,3}.
    int ahead = static_cast<int>(std::ranges::lower_bound(ranks, rank) - ranks.begin());
    if (stored && *stored < rank)
        --ahead;
    const int others = static_cast<int>(ranks.size()) - (stored ? 1 : 0);
    return Place{ahead + 1, others + 1};
}

std::vector<WaitingQueue::Request> WaitingQueue::inQueueOrder(std::vector<Request> requests)
{
    std::erase_if(requests, [](const Request& r) { return !waits(r.status); });
    const auto key = [](const Request& r) {
        // The tuple holds references to the strings, so building a key copies none of them.
        // std::ranges::sort is not stable: requests with equal keys end in no set order.
        return std::tuple<const QString&, const QString&, const QString&, Rank>(r.school, r.grade, r.shift, rankOf(r));
    };
    std::ranges::sort(requests, [&key](const Request& a, const Request& b) { return key(a) < key(b); });
    return requests;
}
