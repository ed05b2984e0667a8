#include "UnitCadastroEncaminhamento.h"

#include "AgeGradeTab.h"
#include "AgeLabel.h"
#include "Blink.h"
#include "Clock.h"
#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBMemo.h"
#include "DBText.h"
#include "DataActions.h"
#include "Dialogs.h"
#include "Filter.h"
#include "FixedLists.h"
#include "GridSamples.h"
#include "SearchControls.h"
#include "U_Modulo.h"
#include "U_PesquisaRelatoriosEncaminhamento.h"
#include "U_RelComprovanteCadastro.h"
#include "U_RelEncaminhamentoVaga.h"
#include "U_RelProcuraVaga.h"
#include "U_RelSemVaga.h"
#include "U_pesquisa.h"
#include "U_whats.h"
#include "UFuncoes.h"
#include "UpperCaseInput.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

TFormCadastroEncaminhamento* FormCadastroEncaminhamento = nullptr;

namespace {

RegisterForm::Definition requests()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroEncaminhamento");
    definition.caption = QStringLiteral("SME - CADASTRO DE ENCAMINHAMENTO");
    definition.title = QStringLiteral("CADASTRO DE ALUNOS - ENCAMINHAMENTO");
    definition.dataSet = DM->cdsaluno;
    definition.dataSourceName = QStringLiteral("ds_aluno");
    definition.idField = QStringLiteral("CODIGO");
    definition.idProcedure = QStringLiteral("SP_GEN_ENCAMINHAMENTO_ID");
    definition.openOnShow = false;
    definition.closeDataSetsOnClose = true;
    definition.enterMovesOn = true;
    definition.lockedCloseBox = true;
    return definition;
}

// A free search box whose search runs on the capitals it turns typed letters into.
QLineEdit* upperCaseBox(QWidget* parent, const char* name, std::function<void(const QString&)> search)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::keepUpperCase(box, std::move(search));
    return box;
}

// True when leaving a control moves the focus elsewhere in the window, not when another
// window or a menu takes it for a moment.
bool leftForAnotherControl(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TFormCadastroEncaminhamento::TFormCadastroEncaminhamento(QWidget* parent)
    : RegisterForm(parent, requests())
{
    FormCadastroEncaminhamento = this;
    guarded([this] { ativabanco(); }); // the base opened only the requests
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    addButtons();
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertLayout(1, buildTitleRow());

    ds_vagas = new db::DataSource(DM->cdsvagas, this);
    ds_vagas->setObjectName(QStringLiteral("ds_vagas"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tbcadastroaluno = buildCadastroTab();
    tbidadeserie = AgeGradeTab::build(PageControl1);
    tbvagas = buildVagasTab();
    PageControl1->addTab(tbcadastroaluno, QStringLiteral("CADASTRO"));
    PageControl1->addTab(tbidadeserie, QStringLiteral("IDADE-SERIE"));
    PageControl1->addTab(tbvagas, QStringLiteral("VAGAS"));

    // The tabs at the left; the requests over their vacancy rows at the right.
    auto* right = new QWidget(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    layout->removeWidget(DBGrid1);
    rightColumn->addWidget(buildRequestGrid(), 3);
    rightColumn->addWidget(buildVacancyColumn(), 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(PageControl1);
    middle->addWidget(right, 1);
    Panel2->hide();
    layout->insertLayout(3, middle, 1);
    layout->addWidget(buildSearchGroup());
    buildMenu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    ui::blink(lblnomegrande, Timer1);
    Timer1->start();
    resize(1340, 680);
    // The age and the big name always belong to the current request.
    ui::followAge(lb_idade, dataSource, QStringLiteral("DATA_NASC"));
    connect(dataSource, &db::DataSource::currentChanged, this, &TFormCadastroEncaminhamento::showBigName);
    connect(dataSource, &db::DataSource::layoutChanged, this, &TFormCadastroEncaminhamento::showBigName);
}

void TFormCadastroEncaminhamento::addButtons()
{
    auto* buttons = static_cast<QHBoxLayout*>(Panel6->layout());
    bntfiltrar = SearchControls::plainButton(Panel6, QStringLiteral("bntfiltrar"), QStringLiteral("Filtro"));
    bntpesquisar = SearchControls::plainButton(Panel6, QStringLiteral("bntpesquisar"), QStringLiteral("Pesquisar"));
    bntzap = SearchControls::plainButton(Panel6, QStringLiteral("bntzap"), QStringLiteral("Whatapp"));
    for (QPushButton* button : {bntfiltrar, bntpesquisar, bntzap})
        buttons->insertWidget(buttons->indexOf(bntsair), button);
    connect(bntfiltrar, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntfiltrarClick);
    connect(bntpesquisar, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntpesquisarClick);
    connect(bntzap, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntzapClick);
}

QLayout* TFormCadastroEncaminhamento::buildTitleRow()
{
    // The title with the purple total at its right.
    PnlPadrao->setStyleSheet(QStringLiteral("color: red; font: bold 16pt 'Liberation Sans';"));
    QWidget* total = SearchControls::totalPanel(this, lbl_total_aluno, QStringLiteral("lbl_total_aluno"),
                                                QStringLiteral("total"));
    layout()->removeWidget(PnlPadrao);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(PnlPadrao, 1);
    titleRow->addWidget(total);
    return titleRow;
}

QWidget* TFormCadastroEncaminhamento::buildRequestGrid()
{
    dbgrid_aluno = DBGrid1;
    dbgrid_aluno->setObjectName(QStringLiteral("dbgrid_aluno"));
    dbgrid_aluno->setShowsEveryColumn(true);
    // The fourth column stays CONTATO_1: the WhatsApp screen takes the number from it.
    setGridColumns({{QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), {ui::samples::date}, Qt::AlignCenter},
                    {QStringLiteral("NOME_ALUNO"), QStringLiteral("ALUNO"), {ui::samples::personName}},
                    {QStringLiteral("STATUS"), QStringLiteral("STATUS"), FixedLists::statuses(), Qt::AlignCenter},
                    {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_1"), {ui::samples::phone}}});
    const QColor window = palette().color(QPalette::Window);
    dbgrid_aluno->gridModel()->setRowStyle([window](int row) {
        db::ClientDataSet* rows = DM->cdsaluno;
        const db::Value status = rows->valueAt(row, rows->fieldIndex(QStringLiteral("STATUS")));
        const auto* text = std::get_if<QString>(&status);
        if (text && *text == QLatin1String("ENCAMINHADO"))
            return ui::RowStyle{QColor(0xFF, 0, 0), window, true};
        return ui::RowStyle{};
    });
    connect(dbgrid_aluno, &QAbstractItemView::clicked, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);
    connect(dbgrid_aluno, &QAbstractItemView::doubleClicked, this, &TFormCadastroEncaminhamento::bnteditarClick);
    return dbgrid_aluno;
}

TFormCadastroEncaminhamento::~TFormCadastroEncaminhamento()
{
    if (FormCadastroEncaminhamento == this)
        FormCadastroEncaminhamento = nullptr;
}

QWidget* TFormCadastroEncaminhamento::buildCadastroTab()
{
    QWidget* data = findChild<QWidget*>(QStringLiteral("pnlDados"));
    static_cast<QVBoxLayout*>(layout())->removeWidget(data);
    auto edit = [this](ui::DBEdit*& target, const char* name, const char* field, bool upperCase) {
        target = new ui::DBEdit(QString::fromLatin1(name), this);
        target->bind(dataSource, QString::fromLatin1(field));
        target->setUpperCase(upperCase);
        return target;
    };
    auto combo = [this](ui::DBComboBox*& target, const char* name, const QStringList& items, const char* field) {
        target = new ui::DBComboBox(QString::fromLatin1(name), items, false, this);
        target->bind(dataSource, QString::fromLatin1(field));
        target->setUpperCase(true);
        addEntryControl(target);
        return target;
    };
    dbcodigo = new ui::DBText(QStringLiteral("dbcodigo"), this);
    dbcodigo->bind(dataSource, QStringLiteral("CODIGO"));
    edit(dbdataatendimento, "dbdataatendimento", "DATA_ATENDIMENTO", true)->setEditMask(ui::DeclaredMasks::date);
    edit(dbusuario, "dbusuario", "USUARIO", false);
    edit(dbdataedit, "dbdataedit", "DATA_ED", false)->setEditMask(ui::DeclaredMasks::date);
    edit(dbhoraedit, "dbhoraedit", "HORA_ED", false)->setEditMask(ui::DeclaredMasks::time);
    edit(dbnome, "dbnome", "NOME_ALUNO", true);
    edit(dbdatanasc, "dbdatanasc", "DATA_NASC", false)->setEditMask(ui::DeclaredMasks::date);
    combo(dbstatus, "dbstatus", FixedLists::statuses(), "STATUS");
    edit(dbmae, "dbmae", "RESPONSAVEL_1", true);
    edit(dbpai, "dbpai", "RESPONSAVEL_2", true);
    edit(dbendereco, "dbendereco", "ENDERECO", true);
    edit(dbbairro, "dbbairro", "BAIRRO", true);
    edit(dbcpf, "dbcpf", "CPF", true)->setEditMask(ui::DeclaredMasks::cpf);
    edit(dbnis, "dbnis", "NIS_ALUNO", true)->setEditMask(ui::DeclaredMasks::cpf);
    combo(dbrecebebf, "dbrecebebf", {QStringLiteral("NAO"), QStringLiteral("SIM")}, "RECEBE_S_N");
    combo(db_look_escola, "db_look_escola", FixedLists::extendedSchoolNames(), "NOME_ESCOLAS");
    combo(db_look_turno, "db_look_turno", FixedLists::shifts(), "NOMES_TURNOS");
    combo(db_look_serie, "db_look_serie", FixedLists::grades(), "NOMES_SERIES");
    edit(dbcontato1, "dbcontato1", "CONTATO_1", true)->setEditMask(ui::DeclaredMasks::phone);
    edit(dbcontato2, "dbcontato2", "CONTATO_2", false)->setEditMask(ui::DeclaredMasks::phone);
    dbobs = new ui::DBMemo(QStringLiteral("dbobs"), this);
    dbobs->bind(dataSource, QStringLiteral("OBS"));
    setRequiredControl(dbnome);
    // The stamps are the program's to write: their boxes are never enabled.
    for (ui::DBEdit* stamped : {dbusuario, dbdataedit, dbhoraedit})
        stamped->setEnabled(false);
    for (QWidget* entry : std::initializer_list<QWidget*>{
             dbnome, dbdataatendimento, dbdatanasc, dbstatus, dbmae, dbpai, dbendereco, dbbairro, dbcpf, dbnis,
             dbrecebebf, db_look_escola, db_look_turno, db_look_serie, dbobs, dbcontato1, dbcontato2})
        addEntryControl(entry);

    // Two labelled controls a row; names and addresses take the whole row.
    const struct {
        const char* label;
        QWidget* control;
        bool wide;
    } rows[] = {{"CODIGO", dbcodigo, false},         {"DATA ATEND.", dbdataatendimento, false},
                {"USUARIO", dbusuario, false},       {"DATA EDITADO", dbdataedit, false},
                {"HORA EDITADO", dbhoraedit, false}, {"NOME", dbnome, true},
                {"DATA NASC", dbdatanasc, false},    {"STATUS", dbstatus, false},
                {"MAE", dbmae, true},                {"PAI", dbpai, true},
                {"ENDERECO", dbendereco, true},      {"BAIRRO", dbbairro, false},
                {"CPF", dbcpf, false},               {"NIS_ALUNO", dbnis, false},
                {"RECEBE_S_N", dbrecebebf, false},   {"ESCOLA", db_look_escola, true},
                {"TURNO", db_look_turno, false},     {"SERIE", db_look_serie, false},
                {"CONTATO 1", dbcontato1, false},    {"CONTATO 2", dbcontato2, false}};
    QGridLayout* grid = dataPanel();
    int row = 0;
    int column = 0;
    for (const auto& item : rows) {
        if (item.wide && column > 0) {
            ++row;
            column = 0;
        }
        auto* caption = new QLabel(QString::fromUtf8(item.label), data);
        caption->setBuddy(item.control);
        grid->addWidget(caption, row, column);
        grid->addWidget(item.control, row, column + 1, 1, item.wide ? 3 : 1);
        column = item.wide ? 4 : column + 2;
        if (column >= 4) {
            ++row;
            column = 0;
        }
    }
    grid->addWidget(dbobs, row + 1, 0, 1, 4);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    dbcpf->installEventFilter(this);
    connect(db_look_turno, &QComboBox::textActivated, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);
    connect(db_look_serie, &QComboBox::textActivated, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);

    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tbcadastroaluno"));
    auto* column0 = new QVBoxLayout(tab);
    column0->setContentsMargins(0, 0, 0, 0);
    column0->addWidget(data);
    column0->addStretch();
    return tab;
}

QWidget* TFormCadastroEncaminhamento::buildSearchGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Digite para Localizar"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(6, 2, 6, 4);
    rows->setSpacing(4);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    Editbusca->setParent(group);
    edtbuscamae = upperCaseBox(group, "edtbuscamae", [this](const QString& text) {
        searchRequests(db::Filter::startsWith(QStringLiteral("RESPONSAVEL_1"), text), true);
    });
    edt_obs = upperCaseBox(group, "edt_obs", [this](const QString& text) {
        // Observations are typed in any case; the box shows capitals, the search ignores case.
        searchRequests(db::Filter::startsWithAnyCase(QStringLiteral("obs"), text), true);
    });
    edtbusca_contato = new ui::MaskedEdit(QStringLiteral("edtbusca_contato"), group);
    edtbusca_contato->setEditMask(ui::DeclaredMasks::phone);
    for (auto [label, box] : {std::pair{"ALUNO", Editbusca}, std::pair{"MAE", edtbuscamae},
                              std::pair{"OBS", edt_obs}, std::pair{"", static_cast<QLineEdit*>(edtbusca_contato)}}) {
        if (*label)
            row->addWidget(new QLabel(QString::fromLatin1(label), group));
        row->addWidget(box, 1);
        box->installEventFilter(this);
    }
    row = new QHBoxLayout;
    rows->addLayout(row);
    connect(edtbusca_contato, &QLineEdit::textChanged, this, [this] {
        searchRequests(db::Filter::startsWith(QStringLiteral("CONTATO_1"), edtbusca_contato->maskedText()), false);
    });

    lb_idade = new QLabel(QStringLiteral("idade"), group);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    lb_idade->setStyleSheet(QStringLiteral("color: red; font: 20pt;"));
    lb_idade->setMinimumWidth(140);
    row->addWidget(lb_idade);

    const QDate today = Clock::current().today();
    // From the first day of the current year to today, so that the list never opens
    // empty in a later year.
    DateTimePicker1 = SearchControls::datePicker(group, QStringLiteral("DateTimePicker1"), QDate(today.year(), 1, 1));
    DateTimePicker2 = SearchControls::datePicker(group, QStringLiteral("DateTimePicker2"), today);
    btn_data = SearchControls::plainButton(group, QStringLiteral("btn_data"), QStringLiteral("Data"));
    connect(btn_data, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::btn_dataClick);
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, btn_data})
        row->addWidget(w);

    lblnomegrande = new QLabel(group);
    lblnomegrande->setObjectName(QStringLiteral("lblnomegrande"));
    lblnomegrande->setStyleSheet(QStringLiteral("color: green; font: bold 24pt;"));
    lblnomegrande->setFixedSize(620, 44);
    row->addStretch();
    row->addWidget(lblnomegrande);
    return group;
}

void TFormCadastroEncaminhamento::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* reports = MainMenu1->addMenu(QStringLiteral("Relatorios"));
    auto entry = [reports](QAction*& target, const char* name, const QString& text) {
        target = reports->addAction(text);
        target->setObjectName(QString::fromLatin1(name));
    };
    entry(DeclaracaoSemvaga1, "DeclaracaoSemvaga1", QStringLiteral("Declaracao Sem vaga"));
    entry(ListadeEspera1, "ListadeEspera1", QStringLiteral("Lista de Espera"));
    entry(ComprovantedeCadastro1, "ComprovantedeCadastro1", QStringLiteral("Comprovante de Cadastro"));
    entry(EncaminhamentoCompleto1, "EncaminhamentoCompleto1", QStringLiteral("Encaminhamento Completo"));
    entry(DeclaracaoInativarSUCEM1, "DeclaracaoInativarSUCEM1", QStringLiteral("Declaracao - Inativar - SUCEM"));
    entry(PesquisasAvancadas1, "PesquisasAvancadas1", QStringLiteral("Pesquisas Avançadas"));
    DeclaracaoInativarSUCEM1->setEnabled(false); // this declaration has no document
    connect(DeclaracaoSemvaga1, &QAction::triggered, this, [this] { previewNew<TRelDeclaracaoVaga>(); });
    connect(ListadeEspera1, &QAction::triggered, this, [this] { previewNew<TRelProcuraVaga>(); });
    connect(ComprovantedeCadastro1, &QAction::triggered, this, [this] { previewNew<TRelComprovanteCadastro>(); });
    connect(EncaminhamentoCompleto1, &QAction::triggered, this, &TFormCadastroEncaminhamento::EncaminhamentoCompleto1Click);
    connect(PesquisasAvancadas1, &QAction::triggered, this, &TFormCadastroEncaminhamento::PesquisasAvancadas1Click);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(MainMenu1);

    auto* PopupMenu1 = new QMenu(dbgrid_aluno);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The grid's menu prints the same documents as the main menu for the row clicked.
    PopupMenu1->addAction(QString::fromUtf8("Declaração sem Vaga"), DeclaracaoSemvaga1, &QAction::trigger);
    PopupMenu1->addAction(QStringLiteral("Encaminhamento Completo"), EncaminhamentoCompleto1, &QAction::trigger);
    PopupMenu1->addAction(QStringLiteral("Declaracao Inativar SUCEM"))->setEnabled(false);
    dbgrid_aluno->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgrid_aluno, &QWidget::customContextMenuRequested, PopupMenu1,
            [this, PopupMenu1](const QPoint& at) { PopupMenu1->popup(dbgrid_aluno->viewport()->mapToGlobal(at)); });
}

void TFormCadastroEncaminhamento::ativabanco()
{
    DM->cdsaluno->open();
    DM->cdsvagas->open();
    DM->cdspresidente->open();
}

void TFormCadastroEncaminhamento::desativabanco()
{
    writeBackVacancies();
    DM->cdsaluno->close();
    DM->cdsvagas->close();
    DM->cdspresidente->close();
}

void TFormCadastroEncaminhamento::ativabtn()
{
    RegisterForm::ativabtn();
    bntpesquisar->setEnabled(true);
    bntfiltrar->setEnabled(true);
}

void TFormCadastroEncaminhamento::desativabtn()
{
    RegisterForm::desativabtn();
    bntpesquisar->setEnabled(false);
    bntfiltrar->setEnabled(false);
}

void TFormCadastroEncaminhamento::afterShow()
{
    ativabtn();
    // "Filtro" reads the requests again, unless this screen has just read them.
    showEveryRequest(!openedHere());
    Editbusca->setFocus();
    showTotal();
    btn_dataClick();
    // The vacancy grid opens on the current request's match, never on every vacancy.
    filtrar_q_vagas();
}

void TFormCadastroEncaminhamento::onClosed()
{
    const QSignalBlocker quiet(Editbusca);
    Editbusca->clear();
}

std::vector<db::ClientDataSet*> TFormCadastroEncaminhamento::pendingDataSets() const
{
    return {DM->cdsaluno, DM->cdsvagas};
}

void TFormCadastroEncaminhamento::stamp()
{
    db::ClientDataSet* rows = DM->cdsaluno;
    const QDateTime now = Clock::current().now();
    const bool signedIn = DM->CDSlogin->isActive() && DM->CDSlogin->recordCount() > 0;
    rows->setValue(QStringLiteral("USUARIO"),
                   signedIn ? db::Value(DM->CDSlogin->displayText(QStringLiteral("USUARIO"))) : db::Value());
    rows->setValue(QStringLiteral("DATA_ED"), now.date());
    rows->setValue(QStringLiteral("HORA_ED"), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void TFormCadastroEncaminhamento::afterInsert()
{
    DM->cdsaluno->setValue(QStringLiteral("DATA_ATENDIMENTO"), Clock::current().today());
    stamp();
}

void TFormCadastroEncaminhamento::bnteditarClick()
{
    guarded([this] {
        DM->cdsaluno->edit();
        desativabtn();
        stamp();
        dbdataatendimento->setFocus();
    });
}

void TFormCadastroEncaminhamento::bntfiltrarClick()
{
    showEveryRequest(true);
}

void TFormCadastroEncaminhamento::showEveryRequest(bool reread)
{
    const auto unfiltered = reread ? &ui::reopenUnfiltered : &ui::clearFilter;
    if (!unfiltered(DM->cdsaluno))
        return;
    writeBackVacancies();
    unfiltered(DM->cdsvagas);
    showTotal();
}

void TFormCadastroEncaminhamento::btn_dataClick()
{
    if (!ui::readyToSearch(DM->cdsaluno) || !ui::openIfClosed(DM->cdsaluno))
        return;
    if (ui::setFilter(DM->cdsaluno,
                      SearchControls::dateRange(QStringLiteral("data_atendimento"), DateTimePicker1, DateTimePicker2)))
        showTotal();
}

void TFormCadastroEncaminhamento::showTotal()
{
    lbl_total_aluno->setText(QString::number(DM->cdsaluno->recordCount()));
}

void TFormCadastroEncaminhamento::EditbuscaChange(const QString& text)
{
    searchRequests(db::Filter::startsWith(QStringLiteral("NOME_ALUNO"), text), true);
}

void TFormCadastroEncaminhamento::searchRequests(const db::Filter& filter, bool matchVacancies)
{
    if (!ui::setFilter(DM->cdsaluno, filter))
        return;
    if (matchVacancies)
        filtrar_q_vagas();
    showBigName();
}

void TFormCadastroEncaminhamento::startSearchIn(QLineEdit* box)
{
    if (!ui::readyToSearch(DM->cdsaluno))
        return;
    for (QLineEdit* other : {Editbusca, edtbuscamae, edt_obs, static_cast<QLineEdit*>(edtbusca_contato)}) {
        if (other == box)
            continue;
        const QSignalBlocker quiet(other);
        other->clear();
    }
    bntfiltrarClick();
}

void TFormCadastroEncaminhamento::showBigName()
{
    db::ClientDataSet* rows = DM->cdsaluno;
    lblnomegrande->setText(rows->isActive() ? rows->displayText(QStringLiteral("NOME_ALUNO")) : QString());
}

void TFormCadastroEncaminhamento::checkCpf()
{
    // Runs once the focus has settled on the next control, which it then takes back.
    // An empty box is not tested; a half-typed one is refused by the box itself.
    const QString cpf = dbcpf->maskedText();
    if (dbcpf->isBlank() || !dbcpf->hasAcceptableInput() || TestaCpf(cpf))
        return;
    Dialogs::current().information(QStringLiteral("CPF INVÁLIDO"));
    dbcpf->setFocus();
}

template <typename Screen>
void TFormCadastroEncaminhamento::showShared(Screen*& instance)
{
    if (!instance)
        new Screen(this); // the screen makes itself the shared instance
    const std::unique_ptr<Screen> screen(instance);
    screen->exec();
}

template <typename Document>
void TFormCadastroEncaminhamento::previewNew()
{
    // Each document is made anew for the current request and kept until this screen goes.
    (new Document(this))->preview(this, true);
}

void TFormCadastroEncaminhamento::EncaminhamentoCompleto1Click()
{
    // The referral made at start-up is reused, and its preview does not block this screen.
    if (!RelEncaminhamento)
        new TRelEncaminhamento(qApp);
    RelEncaminhamento->preview(this, false);
}

void TFormCadastroEncaminhamento::bntpesquisarClick()
{
    showShared(FormPesquisaEncaminhamento);
}

void TFormCadastroEncaminhamento::bntzapClick()
{
    showShared(FormWhats);
}

void TFormCadastroEncaminhamento::PesquisasAvancadas1Click()
{
    showShared(FormPesquisaEncaminhamentoAvancada);
}

bool TFormCadastroEncaminhamento::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbcpf && leftForAnotherControl(event))
        QMetaObject::invokeMethod(this, &TFormCadastroEncaminhamento::checkCpf, Qt::QueuedConnection);
    else if (event->type() == QEvent::MouseButtonPress) {
        for (QLineEdit* box : {Editbusca, edtbuscamae, edt_obs, static_cast<QLineEdit*>(edtbusca_contato)})
            if (watched == box)
                startSearchIn(box);
    }
    return RegisterForm::eventFilter(watched, event);
}
