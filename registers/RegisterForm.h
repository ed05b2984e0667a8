#pragma once

#include "data/DuplicateFields.h"
#include "data/dataset/DataSource.h"
#include "registers/DetailLines.h"
#include "registers/RegisterControl.h"
#include "widgets/DataGridModel.h"
#include "widgets/RecordStamp.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class DuplicateQuestion;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace ui {
class CloseLock;
class DBEdit;
class DBGrid;
} // namespace ui

// The record-editing screen every register is: six command buttons over one shared
// dataset of the data module, the register's table of controls, a search box that
// filters the list, and a read-only grid. New rows take their id from the table's id
// procedure; every save and delete is written to the database at once. A register
// declares what it is (Definition) and overrides only what it does differently; what
// it adds goes into the named areas of the screen.
class RegisterForm : public QDialog {
    Q_OBJECT

public:
    using Button = CommandButton;
    // A tab of the data area; its controls are those declared with its index as page.
    struct Page {
        QString name = {};
        QString caption = {};
    };

    // "Novo", "Salvar", "Apagar", "Cancela", "Alterar".
    static std::vector<Button> standardCommands();

    // What a register is, in the terms every register shares.
    struct Definition {
        QString objectName = {};
        QString caption = {}; // the window's title
        QString title = {};   // the red banner
        db::ClientDataSet* dataSet = nullptr;
        QString dataSourceName = {};
        QString idField = {};
        QString idProcedure = {}; // empty: the register creates no rows, unless detailRows
        // "Novo" adds a row to the lines of the current master row, whose key it takes:
        // no id is drawn.
        bool detailRows = false;
        QString searchField = {}; // empty: the search box filters nothing
        QString searchLabel = QStringLiteral("Pesquisar");
        QString searchTitle = {}; // set: the search row is a titled group
        bool openOnShow = true;   // read the rows again on every show, else only open them
        bool closeDataSetsOnClose = false;
        bool rereadAfterDelete = true; // "Apagar" reads the rows again once written
        bool enterMovesOn = false;
        bool lockedCloseBox = false;
        QString requiredMessage = QStringLiteral("O campo nome é obrigatório");

        std::vector<RegisterControl> controls = {};
        int bodyColumns = 1;          // labelled controls side by side in the data area
        std::vector<Page> pages = {}; // none: the data area is one panel
        QString pagesName = {};       // the tab widget's object name
        // The tab that holds the grid, the command bar and the search row, under its
        // controls; -1: they stand around the tabs.
        int workPage = -1;
        QString required = {};      // the control "Salvar" requires; "-" for none
        ui::RecordStamp stamp = {}; // written on "Novo" and "Alterar"
        // The standard commands shown, in their order; those left out are hidden.
        std::vector<Button> commands = standardCommands();
        QString toolbarName = QStringLiteral("Panel6");
        std::vector<Button> buttons = {}; // the register's own, before "Sair"
        bool showsSearch = true;
        bool showsGrid = true;
        QString gridName = QStringLiteral("DBGrid1");
        std::vector<ui::GridColumn> gridColumns = {};
        bool gridBeside = false; // the grid stands right of the data, else below
        std::vector<DetailLines::Definition> details = {};
        // Set: saving a new row first asks about records that may be the same child.
        std::optional<DuplicateFields> duplicates = {};
    };

    // The parts of the screen a register may add to.
    enum class Area {
        Title,  // right of the banner
        Header, // right of the header's controls, above the tabs
        Beside, // right of the data area
        Side,   // under the grid
        Search, // after the search box, on its row
        Footer, // the bottom of the window
    };

    // Opens the register's dataset; opening an open one does nothing.
    virtual void ativabanco();
    virtual void desativabanco();
    // Browse state: new, edit, delete, exit and the register's own buttons work; save and
    // cancel, and the data controls, do not. desativabtn is the reverse.
    virtual void ativabtn();
    virtual void desativabtn();

    // What a search screen does with its filter on `rows` as it closes. Opened over the
    // register of those rows, it hands the filter back: the register lists what was found
    // and lifts the filter when it closes itself. Opened from anywhere else, nothing would
    // ever lift it and it would silently limit the next screen, so it is lifted here.
    static void handSearchBack(db::ClientDataSet* rows);

    // The control made for a line of the table of controls, by object name.
    template <typename Control>
    Control* control(const QString& name) const
    {
        return findChild<Control*>(name);
    }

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

    QBoxLayout* area(Area which) const;
    QGridLayout* dataPanel() const { return m_dataLayout; }
    // A tab of the data area, to which a register may add controls of its own.
    QWidget* page(int index) const;
    // The panel of a tab's declared controls, which a register may wrap (in a scroll box).
    QWidget* pageControls(int index) const;
    // Adds a widget of the register's own to a tab, under its declared controls.
    void addToPage(int index, QWidget* widget);
    QTabWidget* pages() const { return m_pages; }
    QPushButton* button(const QString& name) const;
    // The lines declared in `details`, in their order.
    DetailLines* details(size_t index) const { return m_details.at(index); }
    // Controls the register makes itself that, like the declared ones, take typing only
    // while a row is being edited; addLabelled also puts one under its label on the next
    // row of the data area.
    void addEntryControl(QWidget* control) { m_entryControls.push_back(control); }
    void addLabelled(const QString& label, QWidget* control, bool entry);
    // Writes the declared stamp into the current row.
    void stamp();

    // Hooks for what a register adds to the common steps.
    // Last word on "Novo", before any row is added: false adds none.
    virtual bool canInsert() { return true; }
    virtual void afterInsert() {}
    virtual void afterEdit() {}
    // Last changes to the row before "Salvar" posts it.
    virtual void beforePost() {}
    virtual bool canDelete() { return true; }
    // The question "Apagar" asks; a register whose rows take others with them says so.
    virtual QString deleteQuestion() { return QStringLiteral("Deseja Excluir o cadastro?"); }
    // Last word on "Salvar" (also the lines' "Salvar"), once the typing is handed over:
    // false keeps everything pending.
    virtual bool canSave() { return true; }
    virtual void afterShow() {}
    virtual void onClosed() {}
    // Stores what the screen writes on its own before it closes (in-place grid edits).
    virtual void beforeClosing() {}
    // The datasets whose unsaved changes closing the screen would leave behind.
    virtual std::vector<db::ClientDataSet*> pendingDataSets() const { return {dataSet()}; }

    // The delete guard: users at or below `level` get "Sem Permissão" and false.
    static bool levelAbove(int level);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildButtons();
    void buildBody();
    QWidget* buildSearch();
    QWidget* makeControl(const RegisterControl& line);
    void layOut(QWidget* body, QWidget* search);
    QWidget* requiredControl() const;
    // Asks what to do with changes the database refused before the screen closes: try
    // again, discard them, or stay. False when the screen stays open.
    bool settlePendingChanges();
    // False, after naming the first, while a control of a field the row cannot be stored
    // without is empty.
    bool requiredFieldsFilled();
    // The datasets whose rows are typed on this screen: its own and its lines'.
    std::vector<db::ClientDataSet*> typedDataSets() const;
    // False, after telling the clerk, while a row of those datasets is being typed: the
    // current row then stays the one the boxes show until it is saved or cancelled.
    bool readyToMoveRow() const;
    // Puts that guard on the grids and navigators over those datasets or their master.
    void guardRowMoves();
    // Empties the search box and lifts the filters this screen set on its datasets, those
    // it types and those its grids list: they are shared, and a filter left behind would
    // silently limit the next screen.
    void liftFilters();

    Definition m_definition;
    QGridLayout* m_dataLayout = nullptr;
    QTabWidget* m_pages = nullptr;
    std::vector<QWidget*> m_pageWidgets;
    std::vector<QWidget*> m_pagePanels;
    std::vector<QPushButton*> m_ownButtons;
    std::vector<DetailLines*> m_details;
    std::vector<QWidget*> m_entryControls;
    QGridLayout* m_headerLayout = nullptr;
    QBoxLayout* m_titleArea = nullptr;
    QBoxLayout* m_headerArea = nullptr;
    QBoxLayout* m_besideArea = nullptr;
    QBoxLayout* m_sideArea = nullptr;
    QBoxLayout* m_searchArea = nullptr;
    QBoxLayout* m_footerArea = nullptr;
    ui::CloseLock* m_closeLock;
    DuplicateQuestion* m_duplicateQuestion = nullptr;
    bool m_openedHere = false;
    bool m_movesGuarded = false;
};
