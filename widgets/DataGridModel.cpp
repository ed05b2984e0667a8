/*
 * Presents a data source's dataset as a table model, one column per GridColumn. readRows snapshots
 * the record handles, each column's field index and the row count, placing the row being inserted
 * at the dataset's insert position; data and setData map grid rows back through dataRow. Source
 * signals choose how much to redo: a new dataset resets the model, layout changes remap persistent
 * indexes by record handle, state changes redo rows or repaint, and field changes repaint only the
 * current row. m_rowStyle, when set, gives per-row colours and bold.
 */
#include "widgets/DataGridModel.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/dataset/DataSource.h"
#include "data/firebird/DatabaseError.h"

#include <QFont>
#include <QHash>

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
    // Each connection is kept so replacing the source drops only this model's links.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &db::DataSource::layoutChanged, this, &DataGridModel::rowsMoved);
        m_connections << connect(source, &db::DataSource::stateChanged, this, &DataGridModel::stateChanged);
        m_connections << connect(source, &db::DataSource::fieldChanged, this, &DataGridModel::currentRowChanged);
        m_connections << connect(source, &db::DataSource::dataSetChanged, this, &DataGridModel::startOver);
    }
    // The reset runs even for a null source, so the grid empties.
    startOver();
}

void DataGridModel::setColumns(std::vector<GridColumn> columns)
{
    // New columns mean a new column count and new field indexes, hence a full reset.
    beginResetModel();
    m_columns = std::move(columns);
    readRows();
    endResetModel();
}

int DataGridModel::visibleRows() const
{
    db::ClientDataSet* data = dataSet();
    if (!data || !data->isActive())
        return 0;
    // An insert in progress adds one grid row beyond recordCount.
    return data->recordCount() + (data->insertPosition() >= 0 ? 1 : 0);
}

int DataGridModel::dataRow(int gridRow) const
{
    db::ClientDataSet* data = dataSet();
    const int inserted = data ? data->insertPosition() : -1;
    // Example: inserting at position 2, grid rows 0 and 1 are data rows 0 and 1, grid row 2 is -1
    // (the new row), and grid row 3 is data row 2.
    if (inserted < 0 || gridRow < inserted)
        return gridRow;
    return gridRow == inserted ? -1 : gridRow - 1;
}

db::Value DataGridModel::valueOf(int row, int field) const
{
    // The row being inserted or edited shows what is typed; while inserting, the row that
    // was current shows as posted.
    db::ClientDataSet* data = dataSet();
    // A negative row reads the dataset's current values, which belong to the row being typed.
    if (row < 0)
        return data->value(field);
    return data->insertPosition() >= 0 ? data->storedValueAt(row, field) : data->valueAt(row, field);
}

int DataGridModel::currentGridRow() const
{
    db::ClientDataSet* data = dataSet();
    if (!data || !data->isActive())
        return -1;
    const int inserted = data->insertPosition();
    // While inserting, the current grid row is the insert position, not recNo.
    return inserted >= 0 ? inserted : data->recNo();
}

void DataGridModel::readRows()
{
    db::ClientDataSet* data = dataSet();
    m_rows = visibleRows();
    m_fieldIndexes.clear();
    for (const GridColumn& column : m_columns)
        m_fieldIndexes.push_back(data ? data->fieldIndex(column.field) : -1);
    m_records.clear();
    m_showsInsert = false;
    // Returning here also keeps a null or closed dataset from being dereferenced below.
    if (m_rows == 0)
        return;
    m_records.reserve(static_cast<size_t>(m_rows));
    for (int row = 0; row < data->recordCount(); ++row)
        m_records.push_back(data->recordAt(row));
    const int inserted = data->insertPosition();
    m_showsInsert = inserted >= 0;
    // recordAt(-1) goes in at the insert position, so m_records lines up with grid rows.
    if (m_showsInsert)
        m_records.insert(m_records.begin() + inserted, data->recordAt(-1));
}

void DataGridModel::startOver()
{
    beginResetModel();
    readRows();
    endResetModel();
}

void DataGridModel::rowsMoved()
{
    db::ClientDataSet* data = dataSet();
    if (!data || !data->isActive()) {
        startOver();
        return;
    }
    // Only rows move, come or go; the columns, and the widths the view gave them, stay.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The old handles are moved out before readRows refills m_records, so old and new positions
    // can be compared.
    const std::vector<db::RecordHandle> shown = std::move(m_records);
    readRows();
    // An index past the old list yields an invalid handle, which never maps to a row.
    const auto recordOf = [&shown](const QModelIndex& index) {
        return static_cast<size_t>(index.row()) < shown.size() ? shown[static_cast<size_t>(index.row())]
                                                               : db::RecordHandle();
    };
    // Where each record that a persistent index stands on is now; rows read anew name
    // other records, so their indexes lapse.
    QHash<db::RecordHandle, int> rowNow;
    for (const QModelIndex& index : before)
        if (recordOf(index).isValid())
            rowNow.insert(recordOf(index), -1);
    // The scan is skipped when no persistent index stood on a record.
    for (int row = 0; row < m_rows && !rowNow.isEmpty(); ++row) {
        const auto found = rowNow.find(m_records[static_cast<size_t>(row)]);
        if (found != rowNow.end())
            *found = row;
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        // Example: an index on a record that was at row 5 and is now at row 3 moves to row 3 in
        // the same column; a record no longer present gives an invalid index.
        const int row = rowNow.value(recordOf(index), -1);
        after << (row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DataGridModel::stateChanged()
{
    db::ClientDataSet* data = dataSet();
    const bool inserting = data && data->insertPosition() >= 0;
    // Posting or cancelling an insert goes on to report the rows with the new row placed
    // or dropped; the grid waits for that rather than lose the new row in between.
    if (m_showsInsert && !inserting)
        return;
    // An insert just started, or a change in row count, remaps the rows; otherwise every cell is
    // repainted.
    if (inserting != m_showsInsert || visibleRows() != m_rows) {
        rowsMoved();
        return;
    }
    // Editing a row keeps the rows as they are.
    if (m_rows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void DataGridModel::currentRowChanged()
{
    const int row = currentGridRow();
    // A current row outside the snapshot is ignored rather than reported.
    if (row < 0 || row >= m_rows)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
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
    // Checking visibleRows too covers a dataset that has shrunk since the last snapshot.
    if (!index.isValid() || !data || index.row() >= m_rows || index.row() >= visibleRows())
        return {};
    const int field = m_fieldIndexes[static_cast<size_t>(index.column())];
    const int row = dataRow(index.row());
    if (row < 0 && role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return {}; // the row being typed has no colours of its own yet
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A column whose field is missing shows empty text.
        if (field < 0)
            return QString();
        return db::ClientDataSet::displayText(data->fields()[static_cast<size_t>(field)], valueOf(row, field));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[static_cast<size_t>(index.column())].alignment);
    case Qt::ForegroundRole:
        if (m_rowStyle) {
            // m_rowStyle is called with the data row, never -1 since the inserted row returned
            // earlier; an invalid colour leaves the view's default.
            const QColor color = m_rowStyle(row).foreground;
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_rowStyle) {
            const QColor color = m_rowStyle(row).background;
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::FontRole:
        // m_rowStyle is asked again here, this time for the bold flag.
        if (m_rowStyle && m_rowStyle(row).bold) {
            // Only the weight is set: the view's own family and size stay.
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
    // Only horizontal display text comes from the columns; anything else falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_columns[static_cast<size_t>(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only columns marked editable take edits.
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
        // An edit to a posted row first moves the dataset onto it; the inserted row is already
        // current.
        if (dataRow(index.row()) >= 0)
            data->moveTo(dataRow(index.row()));
        // A browsing dataset is put into edit; one already editing or inserting takes the text as
        // it is.
        if (data->state() == db::ClientDataSet::State::Browse)
            data->edit();
        // Any DatabaseError from moving, editing or setting the text is journaled and shown, and
        // the edit is refused.
        data->setText(m_columns[static_cast<size_t>(index.column())].field, value.toString());
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        return false;
    }
    // Only the edited cell is reported here; wider repaints come from the source's signals.
    emit dataChanged(index, index);
    return true;
}

} // namespace ui
