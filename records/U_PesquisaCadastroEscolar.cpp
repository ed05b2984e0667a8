#include "records/U_PesquisaCadastroEscolar.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/DataSource.h"
#include "data/dataset/Filter.h"
#include "preview/DocumentPreview.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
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
enum class List { School, Grade, Shift, Criterion };

struct ListBox {
    const char* name;
    List list;
};

// A group of boxes and the button that filters the registrations on all of them at once.
struct FilterGroup {
    const char* caption;
    std::vector<ListBox> boxes;
    const char* button;
    bool clearedByLimpar;
};

QString columnOf(List list)
{
    switch (list) {
    case List::School:
        return u"NOME_ESCOLA"_s;
    case List::Grade:
        return u"NOME_SERIE"_s;
    case List::Shift:
        return u"NOME_TURNO"_s;
    case List::Criterion:
        return u"CRITERIO"_s;
    }
    return {};
}

QString placeholderOf(List list)
{
    switch (list) {
    case List::School:
        return u"Escola"_s;
    case List::Grade:
        return u"Serie"_s;
    case List::Shift:
        return u"Turno"_s;
    case List::Criterion:
        return u"Criterio"_s;
    }
    return {};
}

QStringList itemsOf(List list)
{
    switch (list) {
    case List::School:
        return FixedLists::annualRegistrationSchoolNames();
    case List::Grade:
        // An empty entry last, so a grade can be looked for among the registrations that have none.
        return FixedLists::registrationGrades() + QStringList{QString()};
    case List::Shift:
        return FixedLists::shifts();
    case List::Criterion:
        return FixedLists::criteria();
    }
    return {};
}

// Every box of a group must equal its column; a box left without a choice stands for
// the empty text.
db::Filter everyChoice(const std::vector<std::pair<List, const QComboBox*>>& choices)
{
    db::Filter filter = db::Filter::equals(columnOf(choices.front().first), choices.front().second->currentText());
    for (size_t i = 1; i < choices.size(); ++i)
        filter = filter.andEquals(columnOf(choices[i].first), choices[i].second->currentText());
    return filter;
}

const std::vector<FilterGroup>& filterGroups()
{
    static const std::vector<FilterGroup> groups{
        {"ESCOLA - SERIE - TURNO",
         {{"db_escola_5", List::School}, {"db_serie_5", List::Grade}, {"db_turno_5", List::Shift}},
         "Button3",
         true},
        {"ESCOLA", {{"db_escola_1", List::School}}, "Button2", false},
        {"ESCOLA - SERIE", {{"db_escola_2", List::School}, {"db_serie_2", List::Grade}}, "Button4", false},
        {"ESCOLA - SERIE - TURNO", {{"db_escola_3", List::School}, {"db_turno_3", List::Shift}}, "Button5", false},
        {"ESCOLA - SERIE - TURNO - CRITERIO",
         {{"db_escola_6", List::School},
          {"db_serie_6", List::Grade},
          {"db_turno_6", List::Shift},
          {"db_criterio_6", List::Criterion}},
         "Button1",
         true},
        {"ESCOLA - SERIE - TURNO - CRITERIO",
         {{"db_escola_7", List::School}, {"db_serie_7", List::Grade}, {"db_criterio_7", List::Criterion}},
         "Button6",
         true},
    };
    return groups;
}

QPushButton* largeButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip)
{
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
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The menu entry does nothing yet; the list is printed with the "Imprimir" button below.
    auto* menu = new QMenuBar(this);
    menu->addMenu(u"Imprimir"_s)->addAction(u"Tabela"_s);

    ds_cad_escolar_anual = new db::DataSource(DM->cds_cad_escolar_anual, this);
    ds_cad_escolar_anual->setObjectName(u"ds_cad_escolar_anual"_s);
    dbgrid_aluno = new ui::DBGrid(u"dbgrid_aluno"_s, this);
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
    centreOnDesktop();

    connect(btfiltragem, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::btfiltragemClick);
    connect(btlimpafiltro, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::btlimpafiltroClick);
    connect(btSair, &QPushButton::clicked, this, &QWidget::close);
    connect(filtrar4, &QPushButton::clicked, this, &TFormPesquisaCadastroEscolar::filtrar4Click);
    // Typing replaces whatever filter was in force; the count stays as the last "Filtrar" left it.
    for (auto [box, column] : {std::pair{edtbuscanome, u"NOME_ALUNO"_s}, std::pair{edtmae, u"NOME_ESCOLA"_s}}) {
        ui::keepUpperCase(box, [column](const QString& text) {
            ui::setFilter(DM->cds_cad_escolar_anual, db::Filter::startsWith(column, text));
        });
    }
}

QWidget* TFormPesquisaCadastroEscolar::buildFilterGroups()
{
    // The groups stand in five columns, the two small ones together, so that the window
    // fits a 1366 x 768 desktop and leaves the grid most of its height.
    static constexpr int columnOf[] = {0, 1, 1, 2, 3, 4};
    auto* area = new QWidget(this);
    auto* columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(4);
    QVBoxLayout* column[5];
    for (QVBoxLayout*& c : column) {
        c = new QVBoxLayout;
        c->setSpacing(4);
        columns->addLayout(c, 1);
    }
    size_t placed = 0;
    for (const FilterGroup& group : filterGroups()) {
        auto* box = new QGroupBox(QString::fromLatin1(group.caption), area);
        // A single list stands beside its button; several stand over theirs.
        QBoxLayout* rows = group.boxes.size() == 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                                   : static_cast<QBoxLayout*>(new QVBoxLayout(box));
        rows->setContentsMargins(6, 2, 6, 4);
        rows->setSpacing(4);
        std::vector<std::pair<List, const QComboBox*>> choices;
        for (const ListBox& list : group.boxes) {
            QComboBox* comboBox = SearchControls::listBox(box, QString::fromLatin1(list.name), itemsOf(list.list));
            comboBox->setPlaceholderText(placeholderOf(list.list));
            SearchControls::allowNarrow(comboBox, 16);
            rows->addWidget(comboBox);
            choices.emplace_back(list.list, comboBox);
            if (group.clearedByLimpar)
                m_clearedByLimpar << comboBox;
        }
        QPushButton* action = SearchControls::plainButton(box, QString::fromLatin1(group.button), u"Filtrar"_s);
        rows->addWidget(action);
        connect(action, &QPushButton::clicked, this, [this, choices] { applyGroupFilter(everyChoice(choices)); });
        column[columnOf[placed++]]->addWidget(box);
    }
    for (QVBoxLayout* c : column)
        c->addStretch();
    return area;
}

QWidget* TFormPesquisaCadastroEscolar::buildSortBox()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(u"Panel6"_s);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);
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
    const QScreen* display = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (display)
        move(display->availableGeometry().center() - rect().center());
}

QComboBox* TFormPesquisaCadastroEscolar::combo(const QString& name) const
{
    return findChild<QComboBox*>(name);
}

QPushButton* TFormPesquisaCadastroEscolar::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TFormPesquisaCadastroEscolar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showCount();
}

void TFormPesquisaCadastroEscolar::showCount()
{
    Label38->setText(QString::number(DM->cds_cad_escolar_anual->recordCount()));
}

void TFormPesquisaCadastroEscolar::applyGroupFilter(const db::Filter& filter)
{
    if (ui::setFilter(DM->cds_cad_escolar_anual, filter))
        showCount();
}

void TFormPesquisaCadastroEscolar::btfiltragemClick()
{
    SearchControls::sortByFirstChecked(DM->cds_cad_escolar_anual, {{radioserie, "NOME_SERIE"},
                                                                   {radionome, "NOME_ALUNO"},
                                                                   {radioinscricao, "CONTROLE_INTERNO"},
                                                                   {radiocriterio, "CRITERIO"}});
}

void TFormPesquisaCadastroEscolar::btlimpafiltroClick()
{
    for (QComboBox* box : m_clearedByLimpar)
        box->setCurrentIndex(-1);
    if (!ui::reopenUnfiltered(DM->cds_cad_escolar_anual))
        return;
    // Emptying a box that holds a name sets the name filter with no text, which leaves
    // out the registrations without a name.
    edtbuscanome->clear();
    showCount();
}

void TFormPesquisaCadastroEscolar::filtrar4Click()
{
    documents::preview(u"TRelPesquisaCadastroEscolar"_s, this);
}
