/*
 * Builds a register form's widgets from its declaration `m_definition` and arranges them on the
 * screen. `buildButtons` fills the command bar `Panel6` and connects its clicks. `buildBody` turns
 * the declared controls into labelled widgets, placing them in one grid per tab plus a header
 * grid, with `makeControl` creating and binding each one. `buildSearch` makes the search panel.
 * `layOut` then stacks these into the form's layout and keeps named areas, which `area()` hands
 * out for later additions alongside `addLabelled`, `addToPage` and the page lookups; it reads
 * `Panel6`, `m_headerLayout`, `m_pages`, `PnlPadrao` and `DBGrid1`, so those must exist before it
 * runs.
 */
#include "registers/RegisterForm.h"

#include "widgets/DBCheckBox.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBImage.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBText.h"
#include "widgets/DataActions.h"
#include "widgets/SearchBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;

// How a register's declaration becomes its screen: the command bar, the data area with
// its tabs and labelled controls, the search row, the grid and the areas around them.

std::vector<RegisterForm::Button> RegisterForm::standardCommands()
{
    // `buildButtons` reads this list by position: indexes 0 to 4 feed `bntnovo`, `bntgravar`,
    // `bntexcluir`, `bntcancelar` and `bnteditar` in that order. Reordering it rebinds those
    // members.
    return {{QStringLiteral("bntnovo"), QStringLiteral("Novo")},
            {QStringLiteral("bntgravar"), QStringLiteral("Salvar")},
            {QStringLiteral("bntexcluir"), QStringLiteral("Apagar")},
            {QStringLiteral("bntcancelar"), QStringLiteral("Cancela")},
            {QStringLiteral("bnteditar"), QStringLiteral("Alterar")}};
}

void RegisterForm::buildButtons()
{
    // `Panel6` takes the toolbar's declared object name, and `button()` later looks command
    // buttons up among its children.
    Panel6 = new QWidget(this);
    Panel6->setObjectName(m_definition.toolbarName);
    auto* buttons = new QHBoxLayout(Panel6);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& name, const QString& caption) {
        auto* made = new QPushButton(caption, Panel6);
        made->setObjectName(name);
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    // Declared commands appear in declared order. A name declared twice adds two buttons, and the
    // map keeps the later one.
    std::map<QString, QPushButton*> standard;
    for (const Button& command : m_definition.commands)
        standard[command.name] = add(command.name, command.caption);
    // Every standard member ends up non-null: a standard command left out of the declaration still
    // gets a button, only hidden. The connects below therefore always have a button to connect.
    auto take = [&](QPushButton*& target, const Button& command) {
        target = standard.count(command.name) ? standard[command.name] : add(command.name, command.caption);
        if (!standard.count(command.name))
            target->hide();
    };
    const std::vector<Button> all = standardCommands();
    take(bntnovo, all[0]);
    take(bntgravar, all[1]);
    take(bntexcluir, all[2]);
    take(bntcancelar, all[3]);
    take(bnteditar, all[4]);
    // The register's own buttons follow the commands. Only those not marked `anyTime` are
    // collected in `m_ownButtons`.
    for (const Button& own : m_definition.buttons) {
        QPushButton* made = add(own.name, own.caption);
        if (!own.anyTime)
            m_ownButtons.push_back(made);
    }
    // The exit button always comes after every other button, and the trailing stretch packs the
    // row to the left.
    bntsair = add(QStringLiteral("bntsair"), QStringLiteral("Sair"));
    buttons->addStretch();
    ui::discardsTyping(bntcancelar);

    connect(bntnovo, &QPushButton::clicked, this, &RegisterForm::bntnovoClick);
    connect(bntgravar, &QPushButton::clicked, this, &RegisterForm::bntgravarClick);
    connect(bntexcluir, &QPushButton::clicked, this, &RegisterForm::bntexcluirClick);
    connect(bntcancelar, &QPushButton::clicked, this, &RegisterForm::bntcancelarClick);
    connect(bnteditar, &QPushButton::clicked, this, &RegisterForm::bnteditarClick);
    connect(bntsair, &QPushButton::clicked, this, &RegisterForm::bntsairClick);
}

// Controls fill each grid row by row. A control takes `span` logical columns, and each logical
// column is two grid columns: caption, then control.
void RegisterForm::buildBody()
{
    // The declared tabs each hold a grid of labelled controls; without tabs the data
    // area is one such grid.
    std::vector<QGridLayout*> grids{m_dataLayout};
    // With tabs, `m_dataLayout` is redirected to the first tab's grid, so `addLabelled` later
    // appends there.
    if (!m_definition.pages.empty()) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(m_definition.pagesName);
        grids.clear();
        for (const Page& declared : m_definition.pages) {
            auto* tab = new QWidget(m_pages);
            tab->setObjectName(declared.name);
            auto* column = new QVBoxLayout(tab);
            column->setContentsMargins(0, 0, 0, 0);
            auto* panel = new QWidget(tab);
            auto* grid = new QGridLayout(panel);
            grid->setContentsMargins(0, 0, 0, 0);
            column->addWidget(panel);
            m_pages->addTab(tab, declared.caption);
            m_pageWidgets.push_back(tab);
            m_pagePanels.push_back(panel);
            grids.push_back(grid);
        }
        m_dataLayout = grids.front();
    }
    // The header's controls stand above the tabs, in a grid of their own at the end.
    m_headerLayout = new QGridLayout;
    grids.push_back(m_headerLayout);
    const int columns = m_definition.bodyColumns;
    std::vector<std::pair<int, int>> next(grids.size(), {0, 0}); // row and column per grid
    for (const RegisterControl& line : m_definition.controls) {
        QWidget* made = makeControl(line);
        // Header controls go to the last grid, and any other page number is clamped into the tab
        // grids: a negative page lands on the first tab, a page past the end on the last. With
        // three tabs `grids` holds four layouts, so page 5 gives min(5, 2) = 2, the third tab.
        // Without tabs only index 0 is possible.
        const size_t index = line.page == RegisterControl::header
                                 ? grids.size() - 1
                                 : std::min<size_t>(size_t(std::max(line.page, 0)), grids.size() - 2);
        QGridLayout* grid = grids[index];
        auto& [row, column] = next[index];
        // Span is capped at the column count. With 3 columns, a span-2 control at column 2 would
        // end at 4 > 3, so it opens a new row. A control at column 0 never wraps first, even at
        // full width.
        const int span = std::min(line.span, columns);
        if (column > 0 && column + span > columns) {
            ++row;
            column = 0;
        }
        // Check boxes and radio groups are given their label by `makeControl`, so they take the
        // whole span with no separate caption.
        const bool ownCaption = line.kind == RegisterControl::Kind::CheckBox ||
                                line.kind == RegisterControl::Kind::Radio;
        if (line.label.isEmpty() || ownCaption) {
            grid->addWidget(made, row, column * 2, 1, span * 2);
        } else {
            // A tab control's caption is parented to that tab's panel. Header captions, whose
            // index lies past the panels, go on the form.
            auto* caption = new QLabel(line.label, index < m_pagePanels.size() ? m_pagePanels[index] : this);
            caption->setBuddy(made);
            grid->addWidget(caption, row, column * 2);
            // The caption takes the span's first grid column and the control the remaining `span *
            // 2 - 1`.
            grid->addWidget(made, row, column * 2 + 1, 1, span * 2 - 1);
        }
        column += span;
        if (column >= columns) {
            ++row;
            column = 0;
        }
    }
    // Tabs that received controls get a trailing stretch that holds the controls at the top.
    // `addToPage` and `layOut` look for this stretch as the layout's last item.
    for (size_t index = 0; index < m_pageWidgets.size(); ++index)
        if (!grids[index]->isEmpty())
            static_cast<QBoxLayout*>(m_pageWidgets[index]->layout())->addStretch();
    for (QGridLayout* grid : grids) {
        grid->setVerticalSpacing(3);
        // Only the control columns (odd indices) stretch, so captions keep their natural width.
        for (int column = 0; column < columns; ++column)
            grid->setColumnStretch(column * 2 + 1, 1);
    }
}

// Each kind is created with the declared name, bound to `dataSource` on its field, then given its
// kind's options.
QWidget* RegisterForm::makeControl(const RegisterControl& line)
{
    using Kind = RegisterControl::Kind;
    QWidget* made = nullptr;
    switch (line.kind) {
    case Kind::Edit: {
        auto* edit = new ui::DBEdit(line.name, this);
        edit->bind(dataSource, line.field);
        edit->setUpperCase(line.upperCase);
        edit->setCleanedOnExit(line.cleaned);
        if (!line.mask.isEmpty())
            edit->setEditMask(line.mask);
        // An edit bound to the declared id field becomes `dbid`; if several are, the last one made
        // wins.
        if (line.field == m_definition.idField)
            dbid = edit;
        made = edit;
        break;
    }
    case Kind::List: {
        auto* list = new ui::DBComboBox(line.name, line.items, line.typing, this);
        list->bind(dataSource, line.field);
        list->setUpperCase(line.upperCase);
        made = list;
        break;
    }
    case Kind::Lookup: {
        auto* lookup = new ui::DBLookupComboBox(line.name, this);
        lookup->bind(dataSource, line.field);
        lookup->setListSource(line.lookup.dataSet, line.lookup.keyField, line.lookup.listField);
        made = lookup;
        break;
    }
    case Kind::Memo: {
        auto* memo = new ui::DBMemo(line.name, this);
        memo->bind(dataSource, line.field);
        memo->setUpperCase(line.upperCase);
        made = memo;
        break;
    }
    case Kind::CheckBox: {
        // A check box needs exactly two stored values; with any other count it stores "S" and "N".
        const QStringList stored = line.values.size() == 2 ? line.values : QStringList{u"S"_s, u"N"_s};
        auto* box = new ui::DBCheckBox(line.name, line.label, stored[0], stored[1], this);
        box->bind(dataSource, line.field);
        made = box;
        break;
    }
    case Kind::Radio: {
        auto* group = new ui::DBRadioGroup(line.name, line.label, line.items, line.values, this);
        group->bind(dataSource, line.field);
        made = group;
        break;
    }
    case Kind::Image: {
        auto* image = new ui::DBImage(line.name, this);
        image->bind(dataSource, line.field);
        made = image;
        break;
    }
    case Kind::ReadOnly: {
        auto* text = new ui::DBText(line.name, this);
        text->bind(dataSource, line.field);
        // Read-only text returns here, so it skips the tooltip, accessible name, entry list and
        // disabling below.
        return text;
    }
    }
    made->setToolTip(line.tip);
    // Messages about the control name it as the clerk sees it.
    if (!line.label.isEmpty())
        made->setAccessibleName(line.label);
    // Entry controls are collected in `m_entryControls`.
    if (line.entry)
        m_entryControls.push_back(made);
    else
        made->setEnabled(false); // the program's to fill: never typed into
    return made;
}

QWidget* RegisterForm::buildSearch()
{
    // Without a search title, `Panel2` is a plain coloured panel; with one, it is a titled group
    // box. The stylesheet's `#Panel2` selector matches only through the object name set just
    // after.
    if (m_definition.searchTitle.isEmpty()) {
        Panel2 = new QWidget(this);
        Panel2->setAutoFillBackground(true);
        Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: #87ceeb; }"));
    } else {
        Panel2 = new QGroupBox(m_definition.searchTitle, this);
    }
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // A hidden search panel is still built, so `Editbusca` and `m_searchArea` exist either way.
    if (!m_definition.showsSearch)
        Panel2->hide();
    m_searchArea = new QHBoxLayout(Panel2);
    auto* searchLabel = new QLabel(m_definition.searchLabel, Panel2);
    searchLabel->setObjectName(QStringLiteral("lblbusca"));
    m_searchArea->addWidget(searchLabel);
    Editbusca = new QLineEdit(Panel2);
    Editbusca->setObjectName(QStringLiteral("Editbusca"));
    // Stretch factor 1 lets the search edit take the row's spare width.
    m_searchArea->addWidget(Editbusca, 1);
    // The handler returns false, without calling `EditbuscaChange`, while any typed dataset is not
    // ready to search. It returns true once the text has been passed on.
    ui::searchBox(Editbusca, [this](const QString& text) {
        // A row being typed would be posted half-checked, or hidden, by a new filter.
        for (const db::ClientDataSet* each : typedDataSets())
            if (!ui::readyToSearch(each))
                return false;
        EditbuscaChange(text);
        return true;
    });
    return Panel2;
}

void RegisterForm::layOut(QWidget* body, QWidget* search)
{
    // Tight margins: the larger registers must fit a 1366 x 768 desktop with its taskbar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // A `workPage` naming an existing tab moves the grid, the command bar and the search panel
    // into that tab; otherwise the bar heads the form.
    QWidget* work = page(m_definition.workPage);
    if (!work)
        layout->addWidget(Panel6);
    m_titleArea = new QHBoxLayout;
    m_titleArea->addWidget(PnlPadrao, 1);
    layout->addLayout(m_titleArea);
    m_headerArea = new QHBoxLayout;
    m_headerArea->addLayout(m_headerLayout, 1);
    layout->addLayout(m_headerArea);

    // With tabs, `body` is hidden and the tab widget stands in its place.
    QWidget* dataArea = m_pages ? static_cast<QWidget*>(m_pages) : body;
    if (m_pages)
        body->hide(); // the tabs hold the controls
    m_besideArea = new QVBoxLayout;
    auto* dataRow = new QHBoxLayout;
    dataRow->addWidget(dataArea, 1);
    dataRow->addLayout(m_besideArea);
    m_sideArea = new QVBoxLayout;
    m_sideArea->setContentsMargins(0, 0, 0, 0);
    // The grid sits in `m_sideArea` with stretch 3, and each arrangement below gives the side area
    // the spare room.
    m_sideArea->addWidget(DBGrid1, 3);
    if (work) {
        // The tab's controls, then the grid taking what room is left, the bar and the search.
        auto* column = static_cast<QBoxLayout*>(work->layout());
        // The stretch `buildBody` added would push the grid down. Removing it lets the grid fill
        // whatever the tab's controls leave.
        if (column->count() > 0 && column->itemAt(column->count() - 1)->spacerItem())
            delete column->takeAt(column->count() - 1);
        column->addLayout(m_sideArea, 1);
        column->addWidget(Panel6);
        column->addWidget(search);
        layout->addLayout(dataRow, 1);
    } else if (m_definition.gridBeside) {
        auto* middle = new QHBoxLayout;
        middle->addLayout(dataRow);
        middle->addLayout(m_sideArea, 1);
        layout->addLayout(middle, 1);
        layout->addWidget(search);
    } else {
        layout->addLayout(dataRow);
        layout->addWidget(search);
        layout->addLayout(m_sideArea, 1);
    }
    // The footer area comes last, below everything else.
    m_footerArea = new QVBoxLayout;
    m_footerArea->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_footerArea);
}

void RegisterForm::addLabelled(const QString& label, QWidget* control, bool entry)
{
    // Appends a full-width row below whatever `m_dataLayout` holds: the caption in grid column 0
    // and the control across the other `bodyColumns * 2 - 1` columns. With tabs, the row lands in
    // the first tab's grid.
    const int row = m_dataLayout->rowCount();
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    control->setAccessibleName(label);
    m_dataLayout->addWidget(caption, row, 0);
    m_dataLayout->addWidget(control, row, 1, 1, m_definition.bodyColumns * 2 - 1);
    if (entry)
        m_entryControls.push_back(control);
}

// Returns the box layouts made by `layOut` and `buildSearch`. An `Area` outside the listed values
// falls back to the footer.
QBoxLayout* RegisterForm::area(Area which) const
{
    switch (which) {
    case Area::Title:
        return m_titleArea;
    case Area::Header:
        return m_headerArea;
    case Area::Beside:
        return m_besideArea;
    case Area::Side:
        return m_sideArea;
    case Area::Search:
        return m_searchArea;
    case Area::Footer:
        return m_footerArea;
    }
    return m_footerArea;
}

QWidget* RegisterForm::pageControls(int index) const
{
    // Both lookups return null for an index outside the tabs, which is every index when there are
    // none.
    return index >= 0 && size_t(index) < m_pagePanels.size() ? m_pagePanels[size_t(index)] : nullptr;
}

QWidget* RegisterForm::page(int index) const
{
    return index >= 0 && size_t(index) < m_pageWidgets.size() ? m_pageWidgets[size_t(index)] : nullptr;
}

void RegisterForm::addToPage(int index, QWidget* widget)
{
    // `index` must name an existing tab, because `page()` returns null otherwise and its layout is
    // read straight away.
    auto* column = static_cast<QBoxLayout*>(page(index)->layout());
    // Before the stretch that keeps declared controls at the top.
    const bool stretched = column->count() > 0 && column->itemAt(column->count() - 1)->spacerItem();
    column->insertWidget(stretched ? column->count() - 1 : column->count(), widget);
}

QPushButton* RegisterForm::button(const QString& name) const
{
    // `findChild` searches `Panel6`'s descendants by object name and returns null when none match.
    // Hidden standard commands are found too.
    return Panel6->findChild<QPushButton*>(name);
}
