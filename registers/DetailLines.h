#pragma once

#include "data/dataset/RecordHandle.h"
#include "registers/RegisterControl.h"
#include "widgets/DataGridModel.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace db {
class ClientDataSet;
class DataSource;
} // namespace db

namespace ui {
class DBGrid;
}

// The lines of a register's current row (a class group's pupils, a month sheet's rows)
// in a grid of their own, with line buttons whose states do not follow the register's:
// "Incluir" adds a line and posts it at once, "Salvar" stores the row with its lines,
// "Cancela" drops the line being typed, "Apagar" deletes the current line.
class DetailLines : public QWidget {
    Q_OBJECT

public:
    struct Definition {
        QString name = {}; // the panel's object name
        QString gridName = {};
        db::ClientDataSet* dataSet = nullptr; // the lines, a detail of the register's dataset
        QString dataSourceName = {};
        std::vector<ui::GridColumn> columns = {};
        // Include, cancel, delete and save, in the order they stand.
        CommandButton insert = {};
        CommandButton cancel = {};
        CommandButton remove = {};
        CommandButton save = {};
        int page = -1; // the register's tab it stands on; -1: under the register's grid
    };

    DetailLines(QWidget* parent, const Definition& definition);

    // Browse: include and delete work; cancel, save and the line's entry controls do not.
    // Edit is the reverse.
    void lineBrowseState();
    void lineEditState();
    // A control that takes typing only while a line is being edited.
    void addEntryControl(QWidget* control) { m_entryControls.push_back(control); }
    // Where a register adds buttons and boxes of its own beside the line buttons.
    QWidget* buttonPanel() const { return m_buttons; }
    // The register's last word before "Salvar" stores the row and its lines.
    void setSaveCheck(std::function<bool()> check) { m_saveCheck = std::move(check); }
    // The line "Incluir" added and "Salvar" has not stored yet, if it is current.
    bool addedLineIsCurrent() const;

    db::DataSource* dataSource;
    ui::DBGrid* grid;
    QPushButton* insertButton;
    QPushButton* cancelButton;
    QPushButton* deleteButton;
    QPushButton* saveButton;

signals:
    // The row and its lines were stored.
    void saved();

public slots:
    void insertLine();
    void cancelLine();
    void deleteLine();
    void saveLines();

private:
    db::ClientDataSet* lines() const { return m_definition.dataSet; }

    Definition m_definition;
    QWidget* m_buttons;
    std::vector<QWidget*> m_entryControls;
    std::function<bool()> m_saveCheck;
    db::RecordHandle m_added; // the line "Incluir" added, until it is stored or dropped
};
