/*
 * Tests WaitingQueue::placeOf and inQueueOrder against waiting requests for one school and grade.
 * SetUp inserts seven requests, opens them in a ClientDataSet and builds the queue over that
 * dataset. The request helper builds a Request as if typed, carrying the handle of the live row
 * with the same code, so the queue can tell a request apart from its own stored copy. A Place
 * pairs a position with the size of its queue; SEM VAGA and ENCAMINHADO requests get no place.
 */
#include "data/WaitingQueue.h"
#include "data/dataset/ClientDataSet.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using Place = WaitingQueue::Place;

class WaitingQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One school, grade and shift, and a request of another shift.
        const char* const requests[] = {
            "5, 'AGUARDANDO', '2026-02-01', 'MATUTINO'",    "3, 'AGUARDANDO', '2026-02-01', 'MATUTINO'",
            "7, 'URGENTE', '2026-03-01', 'MATUTINO'",       "8, 'AGUARDANDO', '2026-01-15', 'MATUTINO'",
            "9, 'SEM VAGA', '2026-01-01', 'MATUTINO'",      "11, 'AGUARDANDO', NULL, 'MATUTINO'",
            "12, 'AGUARDANDO', '2026-01-20', 'VESPERTINO'",
        };
        // Each fragment supplies code, status, date and shift; the school and grade are fixed in
        // the statement.
        for (const char* values : requests)
            database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, STATUS, DATA_ATENDIMENTO, "
                                            "NOMES_TURNOS, NOME_ESCOLAS, NOMES_SERIES) VALUES (%1, 'CMEI GIRASSOL', "
                                            "'MATERNAL I')")
                                 .arg(QString::fromUtf8(values)));
        // Connects only after the inserts, so the dataset opened next reads all seven rows.
        connection = database.connect();
        rows = tableDataSet(*connection, QStringLiteral("ENCAMINHAMENTO"));
        rows->open();
        queue = std::make_unique<WaitingQueue>(rows.get());
    }

    // The request of this code as typed on its own row, or a new one when no row has the code.
    WaitingQueue::Request request(qint64 code, const char* status, QDate attended, const char* shift = "MATUTINO")
    {
        // Stays invalid when no live row has this code, which makes the request a new one.
        db::RecordHandle own;
        // isLive skips rows deleted in the dataset; if several live rows share the code, the last
        // one found wins.
        for (db::RecordHandle record : rows->everyRecord())
            if (rows->isLive(record) &&
                rows->storedValue(record, rows->fieldIndex(QStringLiteral("CODIGO"))) == db::Value(code))
                own = record;
        return {code,
                QString::fromUtf8(status),
                QStringLiteral("CMEI GIRASSOL"),
                QStringLiteral("MATERNAL I"),
                QString::fromUtf8(shift),
                attended,
                own};
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::ClientDataSet> rows;
    std::unique_ptr<WaitingQueue> queue;
};

TEST_F(WaitingQueueTest, UrgentFirstThenByDateThenByCode)
{
    // The morning queue holds 7, 8, 3, 5 and 11 (9 is SEM VAGA), so every morning place is out of
    // 5; the afternoon queue holds only 12.
    const QDate february(2026, 2, 1);
    const struct {
        WaitingQueue::Request request;
        std::optional<Place> expected;
    } cases[] = {
        {request(7, "URGENTE", QDate(2026, 3, 1)), Place{1, 5}},
        {request(8, "AGUARDANDO", QDate(2026, 1, 15)), Place{2, 5}},
        // The same date: the lower code first.
        {request(3, "AGUARDANDO", february), Place{3, 5}},
        {request(5, "AGUARDANDO", february), Place{4, 5}},
        // A request without an attendance date waits behind every dated one.
        {request(11, "AGUARDANDO", {}), Place{5, 5}},
        {request(12, "AGUARDANDO", QDate(2026, 1, 20), "VESPERTINO"), Place{1, 1}},
        // Other statuses wait in no queue.
        {request(9, "SEM VAGA", QDate(2026, 1, 1)), std::nullopt},
        {request(9, "ENCAMINHADO", QDate(2026, 1, 1)), std::nullopt},
        // As typed, before it is stored: urgent now, or moved to another shift.
        {request(5, "URGENTE", february), Place{1, 5}},
        {request(5, "AGUARDANDO", february, "VESPERTINO"), Place{2, 2}},
        {request(8, "AGUARDANDO", QDate(2026, 2, 2)), Place{4, 5}},
        // A new request joins at its place: after those of its date with lower codes.
        {request(100, "AGUARDANDO", february), Place{5, 6}},
        {request(100, "AGUARDANDO", {}, "NOTURNO"), Place{1, 1}},
    };
    // Worked cases: 8 retyped as 2 February comes after 3 and 5 but before the undated 11, so it
    // is 4 of 5. Moving 5 to VESPERTINO puts it behind 12, dated 20 January, at 2 of 2. The new
    // request 100 on 1 February follows 3 and 5 by code and comes before 11, at 5 of 6.
    for (const auto& c : cases)
        EXPECT_EQ(queue->placeOf(c.request), c.expected) << c.request.code << " " << c.request.status.toStdString();
}

TEST_F(WaitingQueueTest, StoredChangesMoveThePlaces)
{
    ASSERT_EQ(queue->placeOf(request(3, "AGUARDANDO", QDate(2026, 2, 1))), (Place{3, 5}));
    ASSERT_TRUE(rows->locate(QStringLiteral("CODIGO"), qint64{8}));
    rows->edit();
    rows->setValue(QStringLiteral("STATUS"), QStringLiteral("ENCAMINHADO"));
    rows->post();
    // Once 8 is ENCAMINHADO it leaves the queue, so 3 moves to 2 of 4.
    EXPECT_EQ(queue->placeOf(request(3, "AGUARDANDO", QDate(2026, 2, 1))), (Place{2, 4}));
    ASSERT_TRUE(rows->locate(QStringLiteral("CODIGO"), qint64{7}));
    // Removing 7, without any save, already moves 3 to 1 of 3. So the queue follows the dataset's
    // current rows, not the table.
    rows->remove();
    EXPECT_EQ(queue->placeOf(request(3, "AGUARDANDO", QDate(2026, 2, 1))), (Place{1, 3}));
}

TEST_F(WaitingQueueTest, ARepeatedCodeIsAnotherRequest)
{
    // Code 12 waits alone in the afternoon; a morning request carries the same code.
    database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, STATUS, DATA_ATENDIMENTO, NOMES_TURNOS, "
                                    "NOME_ESCOLAS, NOMES_SERIES) VALUES (12, 'AGUARDANDO', '2026-04-01', 'MATUTINO', "
                                    "'CMEI GIRASSOL', 'MATERNAL I')"));
    // refresh reads the new morning row with code 12 into the dataset.
    rows->refresh();
    // Takes the afternoon row's handle, so the request is tied to that row and not to the morning
    // row sharing code 12.
    db::RecordHandle afternoon;
    for (db::RecordHandle record : rows->everyRecord())
        if (rows->storedValue(record, rows->fieldIndex(QStringLiteral("NOMES_TURNOS"))) ==
            db::Value(QStringLiteral("VESPERTINO")))
            afternoon = record;
    ASSERT_TRUE(afternoon.isValid());
    WaitingQueue::Request alone{12,
                                QStringLiteral("AGUARDANDO"),
                                QStringLiteral("CMEI GIRASSOL"),
                                QStringLiteral("MATERNAL I"),
                                QStringLiteral("VESPERTINO"),
                                QDate(2026, 1, 20),
                                afternoon};
    // Alone in its shift: the morning request with code 12 is a different request and neither
    // counts as this one's stored copy nor joins the afternoon queue.
    EXPECT_EQ(queue->placeOf(alone), (Place{1, 1}));
}

TEST_F(WaitingQueueTest, PublishedOrderGroupsBySchoolGradeAndShift)
{
    // inQueueOrder works on the given list alone. 9 is dropped for its status, the morning
    // requests come out urgent first and then by date and code, and the afternoon 12 follows them.
    const std::vector<WaitingQueue::Request> ordered = WaitingQueue::inQueueOrder({
        request(12, "AGUARDANDO", QDate(2026, 1, 20), "VESPERTINO"),
        request(5, "AGUARDANDO", QDate(2026, 2, 1)),
        request(9, "SEM VAGA", QDate(2026, 1, 1)),
        request(7, "URGENTE", QDate(2026, 3, 1)),
        request(3, "AGUARDANDO", QDate(2026, 2, 1)),
    });
    std::vector<qint64> codes;
    for (const WaitingQueue::Request& r : ordered)
        codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<qint64>{7, 3, 5, 12}));
}

} // namespace
