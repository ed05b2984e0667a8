/*
 * Relays a ClientDataSet's signals through this DataSource and drops them while it is disabled.
 * setDataSet cuts the old connections and forwards five dataset signals to the same-named
 * DataSource signals. Re-enabling emits layoutChanged so listeners refresh after the updates they
 * missed.
 */
#include "data/dataset/DataSource.h"

namespace db {

DataSource::DataSource(ClientDataSet* dataSet, QObject* parent)
    : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(ClientDataSet* dataSet)
{
    // Old connections are cut first, so a replaced dataset no longer reaches listeners.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // The generic lambda passes on whatever arguments the signal carries, such as
        // fieldChanged's field index, and checks m_enabled when the signal fires, not when it is
        // connected.
        auto forward = [this](auto signal, auto emitted) {
            m_connections << connect(m_dataSet, signal, this, [this, emitted](auto... args) {
                if (m_enabled)
                    (this->*emitted)(args...);
            });
        };
        forward(&ClientDataSet::currentChanged, &DataSource::currentChanged);
        forward(&ClientDataSet::layoutChanged, &DataSource::layoutChanged);
        forward(&ClientDataSet::stateChanged, &DataSource::stateChanged);
        forward(&ClientDataSet::fieldChanged, &DataSource::fieldChanged);
        forward(&ClientDataSet::aboutToPost, &DataSource::aboutToPost);
    }
    emit dataSetChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        emit layoutChanged();
}

} // namespace db
