#pragma once

#include "data/dataset/RecordHandle.h"
#include "data/firebird/Value.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class ClientDataSet;
class DataSource;
} // namespace db

namespace ui {

// One column of a grid: the field it shows, its title, the texts it must show whole
// (its longest usual contents; the grid makes the column as wide as the widest of them
// in its own font, bold included), and alignment.
struct GridColumn {
    QString field;
    QString title;
    QStringList fits;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool editable = false;
};

// How one row is painted: colours and weight of its text.
struct RowStyle {
    QColor foreground;
    QColor background;
    bool bold = false;
};

// The rows of a dataset that pass its filter, in its sort order, as a table model. When
// the rows reorder, come or go (a sort, a filter, a posted row finding its place), the
// model's persistent indexes follow their records, so the current cell and the selection
// stay on the same record; rows read anew start over.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataGridModel(QObject* parent = nullptr);

    void setSource(db::DataSource* source);
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    // Called per row to colour it; the default paints nothing special.
    void setRowStyle(std::function<RowStyle(int row)> style) { m_rowStyle = std::move(style); }
    db::ClientDataSet* dataSet() const;
    // A row being inserted has a grid row of its own, so no posted row is hidden under
    // it: grid rows after it are the dataset's rows one position up.
    int dataRow(int gridRow) const; // -1 for the row being inserted
    int currentGridRow() const;     // -1 when there is none

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void startOver();
    void rowsMoved();
    void readRows();
    void stateChanged();
    void currentRowChanged();
    int visibleRows() const;
    db::Value valueOf(int row, int field) const;

    QPointer<db::DataSource> m_source;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndexes;
    std::function<RowStyle(int)> m_rowStyle;
    int m_rows = 0;
    // The record each grid row showed when the rows were last read: what the persistent
    // indexes of a row follow once the dataset has put its rows in a new order.
    std::vector<db::RecordHandle> m_records;
    bool m_showsInsert = false; // one of the rows is the row being inserted
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
