#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace db {
class ClientDataSet;
class DataSource;
} // namespace db

namespace ui {

// First, prior, next and last buttons moving a data source's current row.
class DBNavigator : public QWidget {
    Q_OBJECT

public:
    explicit DBNavigator(const QString& objectName, QWidget* parent = nullptr);
    void bind(db::DataSource* source);
    db::ClientDataSet* dataSet() const;
    // Asked before a button moves the current row; false leaves it where it is.
    void setMoveGuard(std::function<bool()> allowed) { m_moveGuard = std::move(allowed); }

    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;

private:
    void updateButtons();
    db::DataSource* m_source = nullptr;
    std::function<bool()> m_moveGuard;
};

} // namespace ui
