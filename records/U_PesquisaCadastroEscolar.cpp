/*
 * Builds the search window over the shared annual registration dataset: six filter groups laid out
 * in five columns, a sort box, the grid, and a bottom bar with the name searches, print and the
 * count. Group buttons go through applyGroupFilter, which sets the filter on
 * DM->cds_cad_escolar_anual and refreshes the count, while the two name boxes replace the filter
 * directly. "Limpar Filtro" empties the boxes of groups 0, 4 and 5 and reopens the dataset without
 * a filter. Closing hands the dataset back to the registration screen through
 * RegisterForm::handSearchBack before the dialog finishes.
 */
#include "records/U_PesquisaCadastroEscolar.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/DataSource.h"
#include "data/dataset/Filter.h"
#include "preview/DocumentPreview.h"
#include "registers/RegisterForm.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/FilterGroups.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The fixed lists a filter box offers, each compared with its own column.
SearchControls::FilterBox school(const char* name)
{
    // A school box offers the annual registration school names and compares its choice with
    // NOME_ESCOLA.
    return {.name = name,
            .items = FixedLists::annualRegistrationSchoolNames(),
            .column = "NOME_ESCOLA",
            .placeholder = "Escola"};
}

SearchControls::FilterBox grade(const char* name)
{
    // An empty entry last, so a grade can be looked for among the registrations that have none.
    return {.name = name,
            .items = FixedLists::registrationGrades() + QStringList{QString()},
            .column = "NOME_SERIE",
            .placeholder = "Serie"};
}

SearchControls::FilterBox shift(const char* name)
{
    // A shift box offers the fixed shifts and compares its choice with NOME_TURNO.
    return {.name = name, .items = FixedLists::shifts(), .column = "NOME_TURNO", .placeholder = "Turno"};
}

SearchControls::FilterBox criterion(const char* name)
{
    // A criterion box offers the fixed criteria and compares its choice with CRITERIO.
    return {.name = name, .items = FixedLists::criteria(), .column = "CRITERIO", .placeholder = "Criterio"};
}

// The groups stand in five columns, the two small ones together, so that the window
// fits a 1366 x 768 desktop and leaves the grid most of its height.
std::vector<SearchControls::FilterGroup> filterGroups()
{
    // Each entry gives the group title, its boxes, its button name and caption, and the layout
    // column from 0 to 4; entries 1 and 2 share column 1. kClearedByLimpar refers to positions in
    // this list, so reordering it changes which boxes "Limpar Filtro" empties.
    return {
        {"ESCOLA - SERIE - TURNO",
         {school("db_escola_5"), grade("db_serie_5"), shift("db_turno_5")},
         "Button3",
         "Filtrar",
         0},
        {"ESCOLA", {school("db_escola_1")}, "Button2", "Filtrar", 1},
        {"ESCOLA - SERIE", {school("db_escola_2"), grade("db_serie_2")}, "Button4", "Filtrar", 1},
        {"ESCOLA - SERIE - TURNO", {school("db_escola_3"), shift("db_turno_3")}, "Button5", "Filtrar", 2},
        {"ESCOLA - SERIE - TURNO - CRITERIO",
         {school("db_escola_6"), grade("db_serie_6"), shift("db_turno_6"), criterion("db_criterio_6")},
         "Button1",
         "Filtrar",
         3},
        {"ESCOLA - SERIE - TURNO - CRITERIO",
         {school("db_escola_7"), grade("db_serie_7"), criterion("db_criterio_7")},
         "Button6",
         "Filtrar",
         4},
    };
}

// The groups whose boxes "Limpar Filtro" empties: the first and the last two.
constexpr size_t kClearedByLimpar[] = {0, 4, 5};

QPushButton* largeButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
    // Builds a plain button with a tooltip and a minimum size of 110 by 44, shared by the bottom
    // bar's Limpar Filtro, Sair and Imprimir buttons.
    QPushButton* button = SearchControls::plainButton(parent, name, caption);
    button->setToolTip(tip);
    button->setMinimumSize(110, 44);
    return button;
}

} // namespace

TFormPesquisaCadastroEscolar::TFormPesquisaCadastroEscolar(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"FormPesquisaCadastroEscolar"_s);
    setWindowTitle(u"PESQUISA CADASTRO ESCOLAR"_s);
    // The flags list only a title, a system menu and a close button, so the window gets no
    // minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The menu entry does nothing yet; the list is printed with the "Imprimir" button below.
    auto* menu = new QMenuBar(this);
    menu->addMenu(u"Imprimir"_s)->addAction(u"Tabela"_s);

    // The data source wraps the shared dataset, so the grid shows whatever filter and sort are
    // currently set on it, including those left by other screens.
    ds_cad_escolar_anual = new db::DataSource(DM->cds_cad_escolar_anual, this);
    ds_cad_escolar_anual->setObjectName(u"ds_cad_escolar_anual"_s);
    dbgrid_aluno = new ui::DBGrid(u"dbgrid_aluno"_s, this);
    // The grid is read-only here; this window only narrows, sorts and counts the rows.
    dbgrid_aluno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid_aluno->bind(ds_cad_escolar_anual,
                       {{u"CONTROLE_INTERNO"_s, u"INSCRICAO"_s, {ui::samples::count}},
                        {u"NOME_ALUNO"_s, u"NOME_ALUNO"_s, {ui::samples::personName}},
                        {u"DATA_NASC"_s, u"DN"_s, {ui::samples::date}},
                        {u"NOME_ESCOLA"_s, u"NOME_ESCOLA"_s, FixedLists::annualRegistrationSchoolNames()},
                        {u"NOME_SERIE"_s, u"NOME_SERIE"_s, FixedLists::registrationGrades()},
                        {u"NOME_TURNO"_s, u"NOME_TURNO"_s, FixedLists::shifts()}});

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(buildFilterGroups(), 1);
    top->addWidget(buildSortBox());
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(dbgrid_aluno, 1);
    layout->addWidget(buildBottomBar());
    setFixedSize(1330, 680);
    // Centred after setFixedSize, so rect() already has its final 1330 by 680 size when the offset
    // is worked out.
    centreOnDesktop();

    connect(btfiltragem, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::btfiltragemClick);
    connect(btlimpafiltro, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::btlimpafiltroClick);
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);
    connect(filtrar4, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::filtrar4Click);
    // Typing replaces whatever filter was in force; the count stays as the last "Filtrar" left it.
    for (auto [box, column] : {std::pair{edtbuscanome, u"NOME_ALUNO"_s}, std::pair{edtmae, u"NOME_ESCOLA"_s}}) {
        // Each box filters its own column by prefix: edtbuscanome filters NOME_ALUNO and edtmae
        // filters NOME_ESCOLA.
        ui::keepUpperCase(box, [column](const QString& text) {
            ui::setFilter(DM->cds_cad_escolar_anual, db::Filter::startsWith(column, text));
        });
    }
}

QWidget* TFormPesquisaCadastroEscolar::buildFilterGroups()
{
    auto* area = new QWidget(this);
    // Five columns, matching the highest column index of 4 used in filterGroups.
    const std::vector<QVBoxLayout*> columns = SearchControls::filterColumns(area, 5);
    area->layout()->setSpacing(4);
    const auto apply = [this](const db::Filter& filter) { applyGroupFilter(filter); };
    // The boxes come back grouped in the order of filterGroups, so picking groups 0, 4 and 5
    // collects 3 + 4 + 3 = 10 boxes for "Limpar Filtro".
    const QList<QList<QComboBox*>> boxes = SearchControls::addFilterGroups(columns, filterGroups(), apply);
    for (size_t group : kClearedByLimpar)
        m_clearedByLimpar << boxes.at(qsizetype(group));
    // The stretch at the foot of each column keeps its groups at the top.
    for (QVBoxLayout* column : columns)
        column->addStretch();
    return area;
}

QWidget* TFormPesquisaCadastroEscolar::buildSortBox()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(u"Panel6"_s);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);
    // The lambda captures panel and rows by reference and is only called while this function runs.
    auto radio = [&](const QString& name, const QString& caption) {
        auto* option = new QRadioButton(caption, panel);
        option->setObjectName(name);
        rows->addWidget(option);
        return option;
    };
    radioinscricao = radio(u"radioinscricao"_s, u"Inscricao"_s);
    radionome = radio(u"radionome"_s, u"Nome"_s);
    radioserie = radio(u"radioserie"_s, u"Serie"_s);
    radiocriterio = radio(u"radiocriterio"_s, u"Criterio"_s);
    btfiltragem = SearchControls::plainButton(panel, u"btfiltragem"_s, u"Filtrar por"_s);
    rows->addWidget(btfiltragem);
    rows->addStretch();
    return panel;
}

QWidget* TFormPesquisaCadastroEscolar::buildBottomBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(u"pnlbotoes"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    btlimpafiltro = largeButton(bar, u"btlimpafiltro"_s, u"&Limpar Filtro"_s, u"LIMPAR FILTROS"_s);
    btSair = largeButton(bar, u"btSair"_s, u"&Sair"_s, u"SAIR"_s);
    row->addWidget(btlimpafiltro);
    row->addWidget(btSair);

    auto* names = new QGroupBox(bar);
    auto* nameRows = new QGridLayout(names);
    nameRows->setContentsMargins(6, 2, 6, 4);
    nameRows->setVerticalSpacing(0);
    auto nameBox = [&](const QString& name, const QString& caption, const QString& tip, int at) {
        auto* box = new QLineEdit(names);
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setMinimumWidth(260);
        nameRows->addWidget(new QLabel(caption, names), 0, at);
        nameRows->addWidget(box, 1, at);
        return box;
    };
    edtbuscanome = nameBox(u"edtbuscanome"_s, u"Pesquisar por Nome"_s, u"% QUALQUER PALAVRA"_s, 0);
    edtmae = nameBox(u"edtmae"_s, u"Nome da Escola"_s, u"% E NOME"_s, 1);
    row->addWidget(names);

    filtrar4 = largeButton(bar, u"filtrar4"_s, u"Imprimir"_s, u"Clique aqui para Imprimir"_s);
    row->addWidget(filtrar4);
    row->addStretch();
    row->addWidget(SearchControls::totalPanel(bar, Label38, u"Label38"_s, QString()));
    return bar;
}

void TFormPesquisaCadastroEscolar::centreOnDesktop()
{
    // Falls back to the primary screen when there is no parent, and skips the move when neither
    // gives a screen.
    const QScreen* display = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (display)
        move(display->availableGeometry().center() - rect().center());
}

QComboBox* TFormPesquisaCadastroEscolar::combo(const QString& name) const
{
    // findChild searches all descendants by object name and returns the first match or null; the
    // names are those given in filterGroups, such as "db_escola_5".
    return findChild<QComboBox*>(name);
}

QPushButton* TFormPesquisaCadastroEscolar::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TFormPesquisaCadastroEscolar::done(int result)
{
    // Runs before QDialog::done, so the dataset is handed back on every way out, because Sair's
    // close and the close box also end in done through reject.
    RegisterForm::handSearchBack(DM->cds_cad_escolar_anual);
    QDialog::done(result);
}

void TFormPesquisaCadastroEscolar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refreshed on each show because the dataset is shared and its filter may have changed while
    // the window was hidden.
    showCount();
}

void TFormPesquisaCadastroEscolar::showCount()
{
    // recordCount counts only the rows that pass the filter in force.
    Label38->setText(QString::number(DM->cds_cad_escolar_anual->recordCount()));
}

void TFormPesquisaCadastroEscolar::applyGroupFilter(const db::Filter& filter)
{
    // The count is refreshed only when setFilter reports success.
    if (ui::setFilter(DM->cds_cad_escolar_anual, filter))
        showCount();
}

void TFormPesquisaCadastroEscolar::btfiltragemClick()
{
    // The pairs are examined in this order, serie, nome, inscricao, criterio, and the first
    // checked radio decides the sort field.
    SearchControls::sortByFirstChecked(DM->cds_cad_escolar_anual, {{radioserie, "NOME_SERIE"},
                                                                   {radionome, "NOME_ALUNO"},
                                                                   {radioinscricao, "CONTROLE_INTERNO"},
                                                                   {radiocriterio, "CRITERIO"}});
}

void TFormPesquisaCadastroEscolar::btlimpafiltroClick()
{
    // An index of -1 leaves the box showing no item at all.
    for (QComboBox* box : m_clearedByLimpar)
        box->setCurrentIndex(-1);
    // If the unfiltered reopen fails, the name box and the count keep their previous state.
    if (!ui::reopenUnfiltered(DM->cds_cad_escolar_anual))
        return;
    // Emptying a box that holds a name sets the name filter with no text, which leaves
    // out the registrations without a name.
    edtbuscanome->clear();
    showCount();
}

void TFormPesquisaCadastroEscolar::filtrar4Click()
{
    // Opens the registered report over this dialog, using whichever modal or modeless mode the
    // registry gives that report.
    documents::preview(u"TRelPesquisaCadastroEscolar"_s, this);
}
