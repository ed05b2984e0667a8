#pragma once

#include <QWidget>

class QToolButton;

namespace db {
class DataSource;
}

namespace ui {

// First, prior, next and last buttons moving a data source's current row.
class DBNavigator : public QWidget {
    Q_OBJECT

public:
    explicit DBNavigator(const QString& objectName, QWidget* parent = nullptr);
    void bind(db::DataSource* source);

    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;

private:
    void updateButtons();
    db::DataSource* m_source = nullptr;
};

} // namespace ui
