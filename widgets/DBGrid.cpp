/*
 * Shows a data source in a table view and keeps the grid's current row and the dataset's current
 * row in step. The dataset moves the grid through followDataSet, which runs on currentChanged and
 * after each model reset or layout change. The clerk moves the dataset through rowPicked, which
 * can be refused by the move guard. m_following keeps these two from feeding each other. Column
 * widths come from each column's fits texts, measured as the cells paint them, and are measured
 * again on font or style changes.
 */
#include "widgets/DBGrid.h"

#include "data/dataset/DataSource.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace ui {

DBGrid::DBGrid(const QString& objectName, QWidget* parent)
    : QTableView(parent)
    , m_model(new DataGridModel(this))
{
    setObjectName(objectName);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Each row is 20 pixels high, and the row numbers are hidden.
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::rowPicked);
    // A reset clears the current index, so its column is saved first and followDataSet puts the
    // selection back in it.
    const auto keepColumn = [this] {
        if (currentIndex().isValid())
            m_column = currentIndex().column();
    };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, keepColumn);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, keepColumn);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followDataSet);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &DBGrid::followDataSet);
}

void DBGrid::bind(db::DataSource* source, std::vector<GridColumn> columns)
{
    // The old source's signals are cut so it no longer moves this grid.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_model->setColumns(std::move(columns));
    m_model->setSource(source);
    if (source)
        connect(source, &db::DataSource::currentChanged, this, &DBGrid::followDataSet);
    // Widths are measured after the model has its new columns; followDataSet then selects the
    // source's current row.
    applyWidths();
    followDataSet();
}

void DBGrid::applyWidths()
{
    // Each text is measured as the grid's cells measure what they paint, in bold since
    // any row may be painted bold; the grid line and the title must fit as well.
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.font.setBold(true);
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features |= QStyleOptionViewItem::HasDisplay;
    const int gridLine = showGrid() ? 1 : 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // The header's hint is the starting value, so the title always fits; each fits text can
        // only widen the column.
        int width = horizontalHeader()->sectionSizeHint(column);
        for (const QString& text : m_model->columns()[static_cast<size_t>(column)].fits) {
            cell.text = text;
            width = std::max(width,
                             style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, this).width() + gridLine);
        }
        setColumnWidth(column, width);
    }
    if (m_showsEveryColumn)
        setMinimumWidth(horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void DBGrid::setShowsEveryColumn(bool on)
{
    m_showsEveryColumn = on;
    applyWidths();
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Text size depends on font and style, so the widths are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyWidths();
}

QString DBGrid::cutTextAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return {};
    // Measured as the cell paints it, in the row's own font.
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    if (const QVariant font = index.data(Qt::FontRole); font.isValid())
        cell.font = qvariant_cast<QFont>(font).resolve(cell.font);
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features |= QStyleOptionViewItem::HasDisplay;
    cell.text = index.data().toString();
    const int needed = style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, this).width();
    // Text is returned only when it needs more width than the cell shows.
    return needed > visualRect(index).width() ? cell.text : QString();
}

bool DBGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = cutTextAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    // Returning true means the base view never shows its own tooltip for the cell.
    return true;
}

void DBGrid::followDataSet()
{
    const int row = m_model->currentGridRow();
    // Setting the current index emits currentRowChanged, and the flag makes rowPicked ignore it so
    // the dataset is not moved by its own change.
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // The clerk's column is kept; when there is no current index, the column saved before the
        // reset is used.
        const int column = currentIndex().isValid() ? currentIndex().column() : m_column;
        // Clamping keeps the saved column within range when the new columns are fewer.
        const QModelIndex target = m_model->index(row, std::clamp(column, 0, m_model->columnCount() - 1));
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(target, flags);
        scrollTo(target);
    } else {
        // With no current data row, or one outside the grid, nothing stays selected.
        selectionModel()->clearSelection();
    }
    m_following = false;
}

void DBGrid::rowPicked(const QModelIndex& current)
{
    db::ClientDataSet* dataSet = m_model->dataSet();
    // Picks the grid made itself and picks of the row already current do not move the dataset.
    if (m_following || !current.isValid() || !dataSet || current.row() == m_model->currentGridRow())
        return;
    if (m_moveGuard && !m_moveGuard()) {
        // Put back once the selection model has finished with the pick it reports.
        QMetaObject::invokeMethod(this, &DBGrid::followDataSet, Qt::QueuedConnection);
        return;
    }
    // Grid rows are mapped to dataset rows; a negative result moves nothing.
    const int row = m_model->dataRow(current.row());
    if (row >= 0)
        dataSet->moveTo(row);
}

} // namespace ui
