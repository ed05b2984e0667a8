/*
 * A label showing where the current request stands in its waiting queue. On each change of current
 * row, layout, state or field of the data source, it builds a Request from the current row. It
 * then asks a WaitingQueue built on the same dataset for that request's place, showing for example
 * "Posição na fila: 3 de 12".
 */
#include "placement/QueuePlaceLabel.h"

#include "data/WaitingQueue.h"
#include "data/dataset/DataSource.h"

using namespace Qt::StringLiterals;

QueuePlaceLabel::QueuePlaceLabel(db::DataSource* requests, QWidget* parent)
    : QLabel(parent)
    , m_requests(requests)
    , m_queue(new WaitingQueue(requests->dataSet(), this))
{
    setObjectName(u"lblposicaofila"_s);
    setStyleSheet(u"color: blue;"_s);
    QFont bold = font();
    bold.setPointSize(10);
    bold.setBold(true);
    setFont(bold);
    // Wide enough for any queue of one school, grade and shift, so the row never shifts
    // as the text changes.
    setFixedWidth(fontMetrics().horizontalAdvance(u"Posição na fila: 00000 de 00000"_s) + 8);
    for (auto signal : {&db::DataSource::currentChanged, &db::DataSource::layoutChanged, &db::DataSource::stateChanged})
        connect(requests, signal, this, &QueuePlaceLabel::showPlace);
    connect(requests, &db::DataSource::fieldChanged, this, &QueuePlaceLabel::showPlace);
}

void QueuePlaceLabel::showPlace()
{
    db::ClientDataSet* rows = m_requests->dataSet();
    // With no dataset, a closed dataset or no current row, the label is cleared.
    if (!rows || !rows->isActive() || rows->recNo() < 0) {
        clear();
        return;
    }
    const db::Value attended = rows->value(u"DATA_ATENDIMENTO"_s);
    const db::Value code = rows->value(u"CODIGO"_s);
    const WaitingQueue::Request request{
        .code = std::holds_alternative<qint64>(code) ? std::get<qint64>(code) : 0,
        .status = rows->asString(u"STATUS"_s),
        .school = rows->asString(u"NOME_ESCOLAS"_s),
        .grade = rows->asString(u"NOMES_SERIES"_s),
        .shift = rows->asString(u"NOMES_TURNOS"_s),
        .attended = std::holds_alternative<QDate>(attended) ? std::get<QDate>(attended) : QDate(),
        .record = rows->state() == db::ClientDataSet::State::Insert ? db::RecordHandle()
                                                                    : rows->recordAt(rows->recNo()),
    };
    const std::optional<WaitingQueue::Place> place = m_queue->placeOf(request);
    // When the queue gives no place, the text is set empty.
    setText(place ? u"Posição na fila: %1 de %2"_s.arg(place->position).arg(place->size) : QString());
}
