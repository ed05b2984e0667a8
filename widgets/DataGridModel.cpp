#include "DataGridModel.h"

#include "DataSource.h"
#include "DatabaseError.h"
#include "Dialogs.h"

#include <QFont>

namespace ui {

DataGridModel::DataGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

db::ClientDataSet* DataGridModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DataGridModel::setSource(db::DataSource* source)
{
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &db::DataSource::layoutChanged, this, &DataGridModel::rowsReplaced);
        m_connections << connect(source, &db::DataSource::stateChanged, this, &DataGridModel::stateChanged);
        m_connections << connect(source, &db::DataSource::fieldChanged, this, &DataGridModel::currentRowChanged);
        m_connections << connect(source, &db::DataSource::dataSetChanged, this, &DataGridModel::rowsReplaced);
    }
    rowsReplaced();
}

void DataGridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
    rowsReplaced();
}

void DataGridModel::rowsReplaced()
{
    db::ClientDataSet* data = dataSet();
    const int rows = data && data->isActive() ? data->recordCount() : 0;
    // The same number of rows in another order or with other values keeps the view's
    // current cell and any open editor; only a change of the row count starts over.
    const bool sameRows = rows == m_rows && rows > 0;
    if (sameRows)
        emit layoutAboutToBeChanged();
    else
        beginResetModel();
    m_rows = rows;
    m_fieldIndexes.clear();
    for (const GridColumn& column : m_columns)
        m_fieldIndexes.push_back(data ? data->fieldIndex(column.field) : -1);
    if (sameRows)
        emit layoutChanged();
    else
        endResetModel();
}

void DataGridModel::stateChanged()
{
    // Editing a row keeps the rows as they are; inserting or cancelling an insert does not.
    db::ClientDataSet* data = dataSet();
    const int rows = data && data->isActive() ? data->recordCount() : 0;
    if (rows != m_rows || rows == 0) {
        rowsReplaced();
        return;
    }
    emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

void DataGridModel::currentRowChanged()
{
    db::ClientDataSet* data = dataSet();
    if (!data || data->recNo() < 0 || data->recNo() >= m_rows)
        return;
    emit dataChanged(index(data->recNo(), 0), index(data->recNo(), columnCount() - 1));
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    db::ClientDataSet* data = dataSet();
    if (!index.isValid() || !data || index.row() >= m_rows || index.row() >= data->recordCount())
        return {};
    const int field = m_fieldIndexes[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return field < 0 ? QString()
                         : db::ClientDataSet::displayText(data->fields()[static_cast<size_t>(field)],
                                                          data->valueAt(index.row(), field));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[static_cast<size_t>(index.column())].alignment);
    case Qt::ForegroundRole:
        if (m_rowStyle) {
            const QColor color = m_rowStyle(index.row()).foreground;
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_rowStyle) {
            const QColor color = m_rowStyle(index.row()).background;
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::FontRole:
        if (m_rowStyle && m_rowStyle(index.row()).bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_columns[static_cast<size_t>(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && m_columns[static_cast<size_t>(index.column())].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::ClientDataSet* data = dataSet();
    if (role != Qt::EditRole || !index.isValid() || !data || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        data->moveTo(index.row());
        if (data->state() == db::ClientDataSet::State::Browse)
            data->edit();
        data->setText(m_columns[static_cast<size_t>(index.column())].field, value.toString());
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.message());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

} // namespace ui
