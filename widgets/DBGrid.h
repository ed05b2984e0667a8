#pragma once

#include "widgets/DataGridModel.h"

#include <QTableView>

#include <functional>

namespace ui {

// A grid over a data source: whole-row selection that follows the dataset's current
// row and moves it when the clerk picks another row. Each column is as wide as the
// texts it declares it must show whole, measured in the grid's font.
class DBGrid : public QTableView {
    Q_OBJECT

public:
    explicit DBGrid(const QString& objectName, QWidget* parent = nullptr);

    void bind(db::DataSource* source, std::vector<GridColumn> columns);
    DataGridModel* gridModel() const { return m_model; }
    // Keeps the grid wide enough to show every column side by side, with room for the
    // vertical scroll bar, so that no column needs sideways scrolling to be seen.
    void setShowsEveryColumn(bool on);
    // Asked before the clerk's pick moves the current row; false keeps the row where it
    // is (the one whose boxes are being typed into) and the grid on it.
    void setMoveGuard(std::function<bool()> allowed) { m_moveGuard = std::move(allowed); }
    // The whole text of the cell at a point of the viewport when its column is too narrow
    // to show it, else empty: what the grid shows when the pointer rests on that cell.
    QString cutTextAt(const QPoint& position) const;

protected:
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void followDataSet();
    void rowPicked(const QModelIndex& current);
    void applyWidths();

    DataGridModel* m_model;
    QPointer<db::DataSource> m_source;
    bool m_following = false;
    int m_column = 0; // the clerk's column, kept while the rows are read again
    bool m_showsEveryColumn = false;
    std::function<bool()> m_moveGuard;
};

} // namespace ui
