#pragma once

#include "data/dataset/ClientDataSet.h"

#include <QObject>
#include <QPointer>

namespace db {

// What a screen binds its controls to: one client dataset, passed on to whoever
// listens, with a switch to stop listening while a screen rebuilds itself.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(ClientDataSet* dataSet = nullptr, QObject* parent = nullptr);

    ClientDataSet* dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet* dataSet);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void dataSetChanged();
    void currentChanged();
    void layoutChanged();
    void stateChanged();
    void fieldChanged(int field);
    void aboutToPost();

private:
    QPointer<ClientDataSet> m_dataSet;
    bool m_enabled = true;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace db
