#pragma once

#include "DataSource.h"

#include <QDialog>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DBEdit;
class DBGrid;
struct GridColumn;
} // namespace ui

// The record-editing screen most registers are: six command buttons over one shared
// dataset of the data module, labelled data controls, a search box that filters the
// list, and a read-only grid. New rows take their id from the table's id procedure;
// every save and delete is written to the database at once. Each register declares its
// dataset, controls and switches, and overrides only what it does differently.
class RegisterForm : public QDialog {
    Q_OBJECT

public:
    // What a register is, in the terms every register shares.
    struct Definition {
        QString objectName;
        QString caption;      // the window's title
        QString title;        // the red banner
        db::ClientDataSet* dataSet = nullptr;
        QString dataSourceName;
        QString idField;
        QString idProcedure;  // empty: the register creates no rows
        QString searchField;  // empty: the search box filters nothing
        QString searchLabel = QStringLiteral("Pesquisar");
        bool openOnShow = true;       // else the datasets open when the screen is created
        bool closeDataSetsOnClose = false;
        bool enterMovesOn = false;
        bool lockedCloseBox = false;
        QString requiredMessage = QStringLiteral("O campo nome é obrigatório");
    };

    // Opens the register's dataset; opening an open one does nothing.
    virtual void ativabanco();
    virtual void desativabanco();
    // Browse state: new, edit, delete and exit work; save and cancel, and the data
    // controls, do not. desativabtn is the reverse.
    virtual void ativabtn();
    virtual void desativabtn();

    QLabel* PnlPadrao;
    QWidget* Panel6;
    QPushButton* bntnovo;
    QPushButton* bntgravar;
    QPushButton* bntexcluir;
    QPushButton* bntcancelar;
    QPushButton* bnteditar;
    QPushButton* bntsair;
    QWidget* Panel2;
    QLineEdit* Editbusca;
    ui::DBGrid* DBGrid1;
    ui::DBEdit* dbid = nullptr;
    db::DataSource* dataSource;

public slots:
    virtual void bntnovoClick();
    virtual void bnteditarClick();
    virtual void bntcancelarClick();
    virtual void bntgravarClick();
    virtual void bntexcluirClick();
    virtual void bntsairClick();
    virtual void EditbuscaChange(const QString& text);

protected:
    RegisterForm(QWidget* parent, const Definition& definition);

    db::ClientDataSet* dataSet() const { return m_definition.dataSet; }
    // True when the screen found its dataset closed and read it itself.
    bool openedHere() const { return m_openedHere; }
    const Definition& definition() const { return m_definition; }

    // Adds a labelled edit for a field to the data panel; entry controls are enabled
    // only while editing.
    ui::DBEdit* addEdit(const QString& objectName, const QString& label, const QString& field,
                        bool upperCase = true, bool entry = true);
    void addIdEdit(const QString& label);
    // Adds any control under a label; an entry control is enabled only while editing.
    void addLabelled(const QString& label, QWidget* control, bool entry);
    void addEntryControl(QWidget* control) { m_entryControls.push_back(control); }
    QGridLayout* dataPanel() const { return m_dataLayout; }
    void setGridColumns(std::vector<ui::GridColumn> columns);
    // The control whose text "Salvar" requires, and the one "Novo" and "Alterar" focus.
    void setRequiredControl(QLineEdit* control) { m_required = control; }

    // Hooks for what a register adds to the common steps.
    virtual void afterInsert() {}
    // Last changes to the row before "Salvar" posts it.
    virtual void beforePost() {}
    virtual bool canDelete() { return true; }
    virtual void afterShow() {}
    virtual void onClosed() {}
    // Stores what the screen writes on its own before it closes (in-place grid edits).
    virtual void beforeClosing() {}
    // The datasets whose unsaved changes closing the screen would leave behind.
    virtual std::vector<db::ClientDataSet*> pendingDataSets() const { return {dataSet()}; }

    // The delete guard: users at or below `level` get "Sem Permissão" and false.
    static bool levelAbove(int level);
    // Runs a handler step; an error from the data layer ends it and is shown with its text.
    bool guarded(const std::function<void()>& step);
    // Writes the pending changes of the register's dataset, or of another; when the
    // database refuses, says so with its reasons and returns false, leaving the changes
    // pending.
    bool writeBack() { return writeBack(dataSet()); }
    static bool writeBack(db::ClientDataSet* dataSet);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Asks what to do with changes the database refused before the screen closes: try
    // again, discard them, or stay. False when the screen stays open.
    bool settlePendingChanges();

    Definition m_definition;
    QGridLayout* m_dataLayout = nullptr;
    std::vector<QWidget*> m_entryControls;
    QLineEdit* m_required = nullptr;
    bool m_leaving = false;
    bool m_openedHere = false;
};
