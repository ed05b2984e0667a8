/*
 * The vacancy register: a RegisterForm built from the Definition below over DM->cdsvagas, with two
 * tabs beside a grid coloured by shift and a footer of filters, sort choices and totals. Every
 * filter button builds a db::Filter and passes it to applyFilter, which sets it on the data set
 * and then recomputes the totals through soma. bntfiltroClick undoes all of that: it clears every
 * filter box, reopens the data set without a filter, recounts and goes back to the first tab.
 * Because openOnShow is false, the first load on showing comes from afterShow running that same
 * reset.
 */
#include "placement/UnitCadastroVagas.h"

#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "placement/U_pesquisa.h"
#include "preview/DocumentPreview.h"
#include "widgets/Blink.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/ScreenOpener.h"
#include "widgets/SearchControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a control for one of the fields the Definition's stamp fills (USUARIO, DATA, HORA); it
// keeps the text's case and sets entry to false.
RegisterControl stamped(const QString& name, const QString& label, const QString& field)
{
    return {.name = name, .label = label, .field = field, .upperCase = false, .entry = false};
}

// The field name doubles as the label, so list("db_nomeescola", "ESCOLA", schoolNames) gives a
// List control labelled ESCOLA, bound to ESCOLA and offering the school names.
RegisterControl list(const QString& name, const QString& field, const QStringList& items)
{
    return {.name = name, .label = field, .field = field, .kind = RegisterControl::Kind::List, .items = items};
}

// The control, button and page names declared here are the ones the constructor looks up with
// button(), control<>() and page(0)/page(1), so a rename has to be made in both places. The page
// order also matters: "cadastro" must stay at index 0 and "outros" at index 1.
RegisterForm::Definition vacancies()
{
    return {
        .objectName = u"FormCadastroVagas"_s,
        .caption = u"SME - CADASTRO DE VAGAS"_s,
        .title = u"CADASTRO DE VAGAS"_s,
        .dataSet = DM->cdsvagas,
        .dataSourceName = u"dsvagas"_s,
        .idField = u"VAGA_CODIGO"_s,
        .idProcedure = u"SP_GEN_VAGAS_ID"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls = {{.name = u"dbcodigo"_s, .label = u"CODIGO"_s, .field = u"VAGA_CODIGO"_s, .upperCase = false},
                     stamped(u"dbusuario"_s, u"USUARIO ATUAL"_s, u"USUARIO"_s),
                     stamped(u"dbdataedit"_s, u"DATA"_s, u"DATA"_s),
                     stamped(u"dbhoraedit"_s, u"HORA"_s, u"HORA"_s),
                     list(u"db_nomeescola"_s, u"ESCOLA"_s, FixedLists::schoolNames()),
                     list(u"db_nomes_serie"_s, u"SERIE"_s, FixedLists::grades()),
                     list(u"db_look_nome_turnos"_s, u"TURNO"_s, FixedLists::shifts()),
                     {.name = u"db_vagas"_s, .label = u"VAGAS"_s, .field = u"QTD_VAGAS"_s, .upperCase = false},
                     {.name = u"dbqtd"_s, .label = u"QUANTITATIVO"_s, .field = u"Q_MAT_1"_s, .upperCase = false}},
        .pages = {{u"cadastro"_s, u"Cadastro"_s}, {u"outros"_s, u"Outros"_s}},
        .pagesName = u"pg"_s,
        .required = u"-"_s, // the school box is checked by "Salvar" itself
        .stamp = {.user = u"USUARIO"_s, .date = u"DATA"_s, .time = u"HORA"_s, .seconds = false},
        .buttons = {{u"bntfiltro"_s, u"Filtro"_s}, {u"bntimprimir"_s, u"Imprimir"_s, true}},
        .showsSearch = false,
        .gridName = u"dbgrid_vagas"_s,
        .gridColumns = {{u"ESCOLA"_s, u"ESCOLA"_s, FixedLists::schoolNames()},
                        {u"QTD_VAGAS"_s, u"V"_s, {ui::samples::count}, Qt::AlignCenter},
                        {u"SERIE"_s, u"SERIE"_s, FixedLists::grades()},
                        {u"TURNO"_s, u"TURNO"_s, FixedLists::shifts()},
                        {u"Q_MAT_1"_s, u"Q"_s, {ui::samples::count}, Qt::AlignCenter}},
        .gridBeside = true,
    };
}

// Thin wrappers that turn a Latin-1 object name into a QString for SearchControls.
QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items)
{
    return SearchControls::listBox(parent, QString::fromLatin1(name), items);
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    return SearchControls::plainButton(parent, QString::fromLatin1(name), caption);
}

} // namespace

using db::Filter;

TFormCadastroVagas::TFormCadastroVagas(QWidget* parent)
    : RegisterForm(parent, vacancies())
    , bntfiltro(button(u"bntfiltro"_s))
    , bntimprimir(button(u"bntimprimir"_s))
    , pg(pages())
    , cadastro(page(0))
    , outros(page(1))
    , dbcodigo(control<ui::DBEdit>(u"dbcodigo"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbdataedit(control<ui::DBEdit>(u"dbdataedit"_s))
    , dbhoraedit(control<ui::DBEdit>(u"dbhoraedit"_s))
    , db_nomeescola(control<ui::DBComboBox>(u"db_nomeescola"_s))
    , db_nomes_serie(control<ui::DBComboBox>(u"db_nomes_serie"_s))
    , db_look_nome_turnos(control<ui::DBComboBox>(u"db_look_nome_turnos"_s))
    , db_vagas(control<ui::DBEdit>(u"db_vagas"_s))
    , dbqtd(control<ui::DBEdit>(u"dbqtd"_s))
{
    // The member pointers above come from widgets the base built from the Definition, so they can
    // be connected right away.
    connect(bntfiltro, &QPushButton::clicked, this, &TFormCadastroVagas::bntfiltroClick);
    connect(bntimprimir, &QPushButton::clicked, this,
            [this] { documents::preview(QStringLiteral("TRelPesquisaVagas"), this); });
    db_vagas->setToolTip(QStringLiteral("Quantidade de vagas disponivel"));
    dbqtd->setToolTip(QStringLiteral("Quantidade total"));
    // This button is not part of the Definition; it is created here and added to page 0. The tab
    // bar is hidden below, so this button, btvoltar, afterEdit and bntfiltroClick are the only
    // ways to switch tabs.
    btmaisdados = pushButton(cadastro, "btmaisdados", QStringLiteral("Busca Avancada"));
    connect(btmaisdados, &QPushButton::clicked, this, [this] { showTab(outros); });
    addToPage(0, btmaisdados);
    buildOutrosTab();
    // Tabs on the left, the grid on the right, filters and totals below.
    pg->tabBar()->hide();
    QFont bold(QStringLiteral("Tahoma"), 8, QFont::Bold);
    DBGrid1->setFont(bold);
    // Colours a row by its TURNO value, read straight from DM->cdsvagas at the grid's row index,
    // so grid row n is taken to be data set row n. For example, "VESPERTINO" gives navy (0, 0,
    // 0x80). A value that is not a string, or not one of the four keys (matching is
    // case-sensitive), gets a default RowStyle. INTEGRAL maps to an invalid QColor.
    DBGrid1->gridModel()->setRowStyle([](int row) {
        static const QHash<QString, QColor> colours{{QStringLiteral("MATUTINO"), QColor(0xFF, 0, 0)},
                                                    {QStringLiteral("VESPERTINO"), QColor(0, 0, 0x80)},
                                                    {QStringLiteral("NOTURNO"), QColor(0, 0x80, 0)},
                                                    {QStringLiteral("INTEGRAL"), QColor()}};
        db::ClientDataSet* rows = DM->cdsvagas;
        const db::Value shift = rows->valueAt(row, rows->fieldIndex(QStringLiteral("TURNO")));
        const auto* text = std::get_if<QString>(&shift);
        if (!text || !colours.contains(*text))
            return ui::RowStyle{};
        return ui::RowStyle{colours.value(*text), {}, true};
    });

    // buildBottomPanel creates lblPesquisar, so it must run before the timer below starts blinking
    // that label.
    area(Area::Footer)->addWidget(buildBottomPanel());

    // The menu holds one action, which opens the placement-request search as a modal form.
    auto* MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QAction* lists =
        MainMenu1->addMenu(QStringLiteral("PESQUISAS"))->addAction(QStringLiteral("LISTAS DE ENCAMINHAMENTOS"));
    lists->setObjectName(QStringLiteral("LISTASDEENCAMINHAMENTOS1"));
    connect(lists, &QAction::triggered, this, [this] { ui::openModal<TFormPesquisaEncaminhamento>(this); });
    layout()->setMenuBar(MainMenu1);
    // Right-clicking the grid offers "Editar", which runs the base form's edit handler. Because
    // the action is parented to the grid, it is deleted along with the grid.
    auto* editar = new QAction(QStringLiteral("Editar"), DBGrid1);
    editar->setObjectName(QStringLiteral("Editar1"));
    connect(editar, &QAction::triggered, this, &RegisterForm::bnteditarClick);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(editar);

    // Every 600 ms the timer drives the blink of the "Pesquisar por Escola" label. The timer runs
    // for as long as the form exists.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);
    ui::blink(lblPesquisar, Timer1);
    Timer1->start();
    resize(1100, 600);
}

// Relies on the outros page having a QVBoxLayout, since the cast is not checked. Each group box it
// adds stacks its list boxes above its own Filtrar button.
void TFormCadastroVagas::buildOutrosTab()
{
    QWidget* tab = outros;
    auto* column = static_cast<QVBoxLayout*>(tab->layout());
    const QStringList& schools = FixedLists::schoolNames();
    const QStringList& grades = FixedLists::grades();
    // Reparents each combo box into a new group box, creates that group's Filtrar button and
    // stores it through the reference parameter, then appends the group to the page's column. The
    // buttons must exist before the connects further down.
    auto group = [&](const QString& caption, std::initializer_list<QComboBox*> boxes, QPushButton*& button,
                     const char* name) {
        auto* box = new QGroupBox(caption, tab);
        auto* rows = new QVBoxLayout(box);
        for (QComboBox* combo : boxes) {
            combo->setParent(box);
            rows->addWidget(combo);
        }
        button = pushButton(box, name, QStringLiteral("Filtrar"));
        rows->addWidget(button);
        column->addWidget(box);
    };
    edt_nome_escola = listBox(tab, "edt_nome_escola", schools);
    edt_nome_serie = listBox(tab, "edt_nome_serie", grades);
    edt_nome_turno = listBox(tab, "edt_nome_turno", FixedLists::shifts());
    edt_serie = listBox(tab, "edt_serie", grades);
    edt_pesq_nome_escola = listBox(tab, "edt_pesq_nome_escola", schools);
    db_serie_4 = listBox(tab, "db_serie_4", grades);
    edt_nome_escola_1 = listBox(tab, "edt_nome_escola_1", schools);
    group(QStringLiteral("ESCOLA E SERIE E TURNO"), {edt_nome_escola, edt_nome_serie, edt_nome_turno}, filtrar1,
          "filtrar1");
    group(QStringLiteral("Serie"), {edt_serie}, filtrar3, "filtrar3");
    group(QStringLiteral("Escola e Serie"), {edt_pesq_nome_escola, db_serie_4}, filtrar4, "filtrar4");
    group(QStringLiteral("Escola"), {edt_nome_escola_1}, filtrar5, "filtrar5");
    btvoltar = pushButton(tab, "btvoltar", QStringLiteral("Voltar"));
    column->addWidget(btvoltar);
    column->addStretch();
    connect(btvoltar, &QPushButton::clicked, this, [this] { showTab(cadastro); });
    // Each Filtrar button filters on the text currently shown in its own boxes, joining the
    // conditions with andEquals. For example, escola X, serie Y and turno Z keep only the rows
    // that match all three.
    connect(filtrar1, &QPushButton::clicked, this, [this] {
        applyFilter(Filter::equals(QStringLiteral("escola"), edt_nome_escola->currentText())
                        .andEquals(QStringLiteral("serie"), edt_nome_serie->currentText())
                        .andEquals(QStringLiteral("turno"), edt_nome_turno->currentText()));
    });
    connect(filtrar3, &QPushButton::clicked, this,
            [this] { applyFilter(Filter::equals(QStringLiteral("serie"), edt_serie->currentText())); });
    connect(filtrar4, &QPushButton::clicked, this, [this] {
        applyFilter(Filter::equals(QStringLiteral("escola"), edt_pesq_nome_escola->currentText())
                        .andEquals(QStringLiteral("serie"), db_serie_4->currentText()));
    });
    connect(filtrar5, &QPushButton::clicked, this,
            [this] { applyFilter(Filter::equals(QStringLiteral("escola"), edt_nome_escola_1->currentText())); });
}

// Builds the footer: a school filter that works like filtrar5 but uses its own box, three sort
// choices with their button, and the two totals labels that soma fills. The totals are pushed to
// the right by the stretch.
QWidget* TFormCadastroVagas::buildBottomPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlRodape"));
    auto* row = new QHBoxLayout(panel);
    lblPesquisar = new QLabel(QStringLiteral("Pesquisar por Escola"), panel);
    lblPesquisar->setObjectName(QStringLiteral("lblPesquisar"));
    lblPesquisar->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edt_nome_escola_2 = listBox(panel, "edt_nome_escola_2", FixedLists::schoolNames());
    Button1 = pushButton(panel, "Button1", QStringLiteral("Filtrar"));
    connect(Button1, &QPushButton::clicked, this,
            [this] { applyFilter(Filter::equals(QStringLiteral("escola"), edt_nome_escola_2->currentText())); });
    radioescola = new QRadioButton(QStringLiteral("Escola"), panel);
    radioescola->setObjectName(QStringLiteral("radioescola"));
    radioturno = new QRadioButton(QStringLiteral("Turno"), panel);
    radioturno->setObjectName(QStringLiteral("radioturno"));
    radioserie = new QRadioButton(QStringLiteral("Serie"), panel);
    radioserie->setObjectName(QStringLiteral("radioserie"));
    btfiltragem = pushButton(panel, "btfiltragem", QStringLiteral("Filtrar por"));
    connect(btfiltragem, &QPushButton::clicked, this, &TFormCadastroVagas::btfiltragemClick);
    const QString totalStyle = QStringLiteral("color: red; font: 12pt 'Tahoma';");
    lbl_total_vagas = new QLabel(QStringLiteral("0"), panel);
    lbl_total_vagas->setObjectName(QStringLiteral("lbl_total_vagas"));
    lblquantitativo = new QLabel(QStringLiteral("0"), panel);
    lblquantitativo->setObjectName(QStringLiteral("lblquantitativo"));
    // Both totals start at "0" and use the same red 12pt style.
    for (QLabel* total : {lbl_total_vagas, lblquantitativo})
        total->setStyleSheet(totalStyle);
    for (QWidget* widget : std::initializer_list<QWidget*>{lblPesquisar, edt_nome_escola_2, Button1, radioescola,
                                                           radioturno, radioserie, btfiltragem})
        row->addWidget(widget);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Total Vagas:"), panel));
    row->addWidget(lbl_total_vagas);
    row->addWidget(new QLabel(QStringLiteral("Quantitativo:"), panel));
    row->addWidget(lblquantitativo);
    return panel;
}

void TFormCadastroVagas::showTab(QWidget* tab)
{
    pg->setCurrentWidget(tab);
}

// Reads the data set's aggregates named "qtdv" and "qtq" and formats each one as an Integer field
// would be shown. It is called after every filter, save and reset, so the labels are recomputed
// whenever the rows change.
void TFormCadastroVagas::soma()
{
    db::ClientDataSet* rows = DM->cdsvagas;
    const db::Field count = db::Field::data(QString(), db::FieldType::Integer);
    lbl_total_vagas->setText(db::ClientDataSet::displayText(count, rows->aggregate(QStringLiteral("qtdv"))));
    lblquantitativo->setText(db::ClientDataSet::displayText(count, rows->aggregate(QStringLiteral("qtq"))));
}

void TFormCadastroVagas::applyFilter(const db::Filter& filter)
{
    ui::setFilter(DM->cdsvagas, filter);
    soma();
}

// btmaisdados is enabled and disabled along with the base form's buttons, so "Busca Avancada"
// follows the same state as they do.
void TFormCadastroVagas::ativabtn()
{
    RegisterForm::ativabtn();
    btmaisdados->setEnabled(true);
}

void TFormCadastroVagas::desativabtn()
{
    RegisterForm::desativabtn();
    btmaisdados->setEnabled(false);
}

void TFormCadastroVagas::afterShow()
{
    bntfiltroClick();
}

void TFormCadastroVagas::afterInsert()
{
    setFocus(); // no control takes the focus after "Novo"
}

// Moves to the first tab when editing starts, because the bound edit controls live there and not
// on "outros".
void TFormCadastroVagas::afterEdit()
{
    showTab(cadastro);
}

// The "-" in required leaves this check to the save itself: an empty or all-blank school blocks
// the save and puts the focus back on the school box. Otherwise the base form saves the record and
// the totals are recounted.
void TFormCadastroVagas::bntgravarClick()
{
    if (db_nomeescola->currentText().trimmed().isEmpty()) {
        Dialogs::current().information(QStringLiteral("O campo nome é obrigatório"));
        db_nomeescola->setFocus();
        return;
    }
    RegisterForm::bntgravarClick();
    soma();
}

// Sets each of the eight filter boxes, including the footer's school box, to index -1 (no
// selection), so no stale choice stays on screen. It then drops the filter by reopening the data
// set and recounts.
void TFormCadastroVagas::bntfiltroClick()
{
    for (QComboBox* box : {edt_nome_escola, edt_nome_escola_1, edt_nome_escola_2, edt_nome_serie, edt_nome_turno,
                           edt_serie, edt_pesq_nome_escola, db_serie_4})
        box->setCurrentIndex(-1);
    ui::reopenUnfiltered(DM->cdsvagas);
    soma();
    showTab(cadastro);
}

// Sorts by the field of the first checked radio button, checked in the order serie, escola, turno.
// Radio buttons that share a parent are exclusive by default, so at most one of them is checked.
void TFormCadastroVagas::btfiltragemClick()
{
    SearchControls::sortByFirstChecked(DM->cdsvagas,
                                       {{radioserie, "SERIE"}, {radioescola, "escola"}, {radioturno, "turno"}});
}
