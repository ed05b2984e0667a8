#include "UnitCadastroVagas.h"

#include "Blink.h"
#include "Clock.h"
#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DataActions.h"
#include "Dialogs.h"
#include "Filter.h"
#include "FixedLists.h"
#include "GridSamples.h"
#include "SearchControls.h"
#include "U_Modulo.h"
#include "UnitRelPesquisaVagas.h"
#include "U_pesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFormCadastroVagas* FormCadastroVagas = nullptr;

namespace {

RegisterForm::Definition vacancies()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroVagas");
    definition.caption = QStringLiteral("SME - CADASTRO DE VAGAS");
    definition.title = QStringLiteral("CADASTRO DE VAGAS");
    definition.dataSet = DM->cdsvagas;
    definition.dataSourceName = QStringLiteral("dsvagas");
    definition.idField = QStringLiteral("VAGA_CODIGO");
    definition.idProcedure = QStringLiteral("SP_GEN_VAGAS_ID");
    definition.openOnShow = false;
    definition.closeDataSetsOnClose = true;
    definition.enterMovesOn = true;
    definition.lockedCloseBox = true;
    return definition;
}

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
{
    FormCadastroVagas = this;
    setRequiredControl(nullptr); // the school box is checked by "Salvar" itself
    auto* buttons = static_cast<QHBoxLayout*>(Panel6->layout());
    bntfiltro = pushButton(Panel6, "bntfiltro", QStringLiteral("Filtro"));
    bntimprimir = pushButton(Panel6, "bntimprimir", QStringLiteral("Imprimir"));
    buttons->insertWidget(buttons->indexOf(bntsair), bntfiltro);
    buttons->insertWidget(buttons->indexOf(bntsair), bntimprimir);
    connect(bntfiltro, &QPushButton::clicked, this, &TFormCadastroVagas::bntfiltroClick);
    connect(bntimprimir, &QPushButton::clicked, this, [this] { (new TRelPesquisaVagas(this))->preview(this, true); });

    // Tabs on the left, the grid on the right, filters and totals below.
    Panel2->hide();
    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    cadastro = buildCadastroTab();
    outros = buildOutrosTab();
    pg->addTab(cadastro, QStringLiteral("Cadastro"));
    pg->addTab(outros, QStringLiteral("Outros"));
    pg->tabBar()->hide();
    DBGrid1->setObjectName(QStringLiteral("dbgrid_vagas"));
    QFont bold(QStringLiteral("Tahoma"), 8, QFont::Bold);
    DBGrid1->setFont(bold);
    setGridColumns({{QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA"), FixedLists::schoolNames()},
                    {QStringLiteral("QTD_VAGAS"), QStringLiteral("V"), {ui::samples::count}, Qt::AlignCenter},
                    {QStringLiteral("SERIE"), QStringLiteral("SERIE"), FixedLists::grades()},
                    {QStringLiteral("TURNO"), QStringLiteral("TURNO"), FixedLists::shifts()},
                    {QStringLiteral("Q_MAT_1"), QStringLiteral("Q"), {ui::samples::count}, Qt::AlignCenter}});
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

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(DBGrid1);
    QWidget* data = findChild<QWidget*>(QStringLiteral("pnlDados"));
    layout->removeWidget(data);
    static_cast<QVBoxLayout*>(cadastro->layout())->insertWidget(0, data);
    auto* middle = new QHBoxLayout;
    middle->addWidget(pg);
    middle->addWidget(DBGrid1, 1);
    layout->insertLayout(2, middle, 1);
    layout->addWidget(buildBottomPanel());

    auto* MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QAction* lists = MainMenu1->addMenu(QStringLiteral("PESQUISAS"))->addAction(QStringLiteral("LISTAS DE ENCAMINHAMENTOS"));
    lists->setObjectName(QStringLiteral("LISTASDEENCAMINHAMENTOS1"));
    connect(lists, &QAction::triggered, this, [this] {
        if (!FormPesquisaEncaminhamento)
            new TFormPesquisaEncaminhamento(this);
        const std::unique_ptr<TFormPesquisaEncaminhamento> search(FormPesquisaEncaminhamento);
        search->exec();
    });
    layout->setMenuBar(MainMenu1);
    auto* editar = new QAction(QStringLiteral("Editar"), DBGrid1);
    editar->setObjectName(QStringLiteral("Editar1"));
    connect(editar, &QAction::triggered, this, &TFormCadastroVagas::bnteditarClick);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(editar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);
    ui::blink(lblPesquisar, Timer1);
    Timer1->start();
    resize(1100, 600);
}

TFormCadastroVagas::~TFormCadastroVagas()
{
    if (FormCadastroVagas == this)
        FormCadastroVagas = nullptr;
}

QWidget* TFormCadastroVagas::buildCadastroTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("cadastro"));
    auto* column = new QVBoxLayout(tab);
    dbcodigo = addEdit(QStringLiteral("dbcodigo"), QStringLiteral("CODIGO"), QStringLiteral("VAGA_CODIGO"), false);
    dbusuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("USUARIO ATUAL"), QStringLiteral("USUARIO"), false,
                        false);
    dbdataedit = addEdit(QStringLiteral("dbdataedit"), QStringLiteral("DATA"), QStringLiteral("DATA"), false, false);
    dbhoraedit = addEdit(QStringLiteral("dbhoraedit"), QStringLiteral("HORA"), QStringLiteral("HORA"), false, false);
    for (ui::DBEdit* stamped : {dbusuario, dbdataedit, dbhoraedit})
        stamped->setEnabled(false);
    auto combo = [this](const char* name, const QStringList& items, const char* field, const QString& label) {
        auto* box = new ui::DBComboBox(QString::fromLatin1(name), items, false, this);
        box->bind(dataSource, QString::fromLatin1(field));
        box->setUpperCase(true);
        addLabelled(label, box, true);
        return box;
    };
    db_nomeescola = combo("db_nomeescola", FixedLists::schoolNames(), "ESCOLA", QStringLiteral("ESCOLA"));
    db_nomes_serie = combo("db_nomes_serie", FixedLists::grades(), "SERIE", QStringLiteral("SERIE"));
    db_look_nome_turnos = combo("db_look_nome_turnos", FixedLists::shifts(), "TURNO", QStringLiteral("TURNO"));
    db_vagas = addEdit(QStringLiteral("db_vagas"), QStringLiteral("VAGAS"), QStringLiteral("QTD_VAGAS"), false);
    db_vagas->setToolTip(QStringLiteral("Quantidade de vagas disponivel"));
    dbqtd = addEdit(QStringLiteral("dbqtd"), QStringLiteral("QUANTITATIVO"), QStringLiteral("Q_MAT_1"), false);
    dbqtd->setToolTip(QStringLiteral("Quantidade total"));
    btmaisdados = pushButton(tab, "btmaisdados", QStringLiteral("Busca Avancada"));
    connect(btmaisdados, &QPushButton::clicked, this, [this] { showTab(outros); });
    column->addWidget(btmaisdados);
    column->addStretch();
    return tab;
}

QWidget* TFormCadastroVagas::buildOutrosTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("outros"));
    auto* column = new QVBoxLayout(tab);
    const QStringList& schools = FixedLists::schoolNames();
    const QStringList& grades = FixedLists::grades();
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
    return tab;
}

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

void TFormCadastroVagas::ativabtn()
{
    RegisterForm::ativabtn();
    bntfiltro->setEnabled(true);
    btmaisdados->setEnabled(true);
}

void TFormCadastroVagas::desativabtn()
{
    RegisterForm::desativabtn();
    bntfiltro->setEnabled(false);
    btmaisdados->setEnabled(false);
}

void TFormCadastroVagas::afterShow()
{
    ativabtn();
    bntfiltroClick();
}

void TFormCadastroVagas::stamp()
{
    db::ClientDataSet* rows = DM->cdsvagas;
    const QDateTime now = Clock::current().now();
    const bool signedIn = DM->CDSlogin->isActive() && DM->CDSlogin->recordCount() > 0;
    rows->setValue(QStringLiteral("USUARIO"),
                   signedIn ? db::Value(DM->CDSlogin->displayText(QStringLiteral("USUARIO"))) : db::Value());
    rows->setValue(QStringLiteral("DATA"), now.date());
    rows->setValue(QStringLiteral("HORA"), QTime(now.time().hour(), now.time().minute()));
}

void TFormCadastroVagas::afterInsert()
{
    stamp();
    setFocus(); // no control takes the focus after "Novo"
}

void TFormCadastroVagas::bnteditarClick()
{
    guarded([this] {
        DM->cdsvagas->edit();
        desativabtn();
        stamp();
        showTab(cadastro);
    });
}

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

void TFormCadastroVagas::bntfiltroClick()
{
    for (QComboBox* box : {edt_nome_escola, edt_nome_escola_1, edt_nome_escola_2, edt_nome_serie, edt_nome_turno,
                           edt_serie, edt_pesq_nome_escola, db_serie_4})
        box->setCurrentIndex(-1);
    ui::reopenUnfiltered(DM->cdsvagas);
    soma();
    showTab(cadastro);
}

void TFormCadastroVagas::btfiltragemClick()
{
    SearchControls::sortByFirstChecked(DM->cdsvagas,
                                       {{radioserie, "SERIE"}, {radioescola, "escola"}, {radioturno, "turno"}});
}
