#pragma once

#include <QLabel>

class WaitingQueue;

namespace db {
class DataSource;
}

// "Posição na fila: N de M": where the current request stands in the waiting list of its
// school, grade and shift, kept up as the clerk moves between requests or changes the
// school, grade, shift, status or date of the one being typed. Empty for a request that
// waits in no queue.
class QueuePlaceLabel : public QLabel {
    Q_OBJECT

public:
    QueuePlaceLabel(db::DataSource* requests, QWidget* parent = nullptr);

private:
    void showPlace();

    db::DataSource* m_requests;
    WaitingQueue* m_queue;
};
