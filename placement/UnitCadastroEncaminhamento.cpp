/*
 * Builds the request registration screen on RegisterForm from the Definition in requests(), then
 * adds what is particular to requests: search boxes by mother, observation and contact, an
 * attendance-date range, the child's age, a blinking big name, the queue place, the age-grade and
 * vacancy tabs, a red style for forwarded rows and a report menu. Every search filters
 * DM->cdsaluno, the same dataset the search, advanced search and WhatsApp windows opened from here
 * work on. Searches that can change the current request also ask the vacancy panel for the
 * vacancies matching its school, grade and shift. The base calls the hooks here when opening,
 * showing, inserting, editing and closing.
 */
#include "placement/UnitCadastroEncaminhamento.h"

#include "common/Clock.h"
#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "placement/AgeGradeTab.h"
#include "placement/QueuePlaceLabel.h"
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"
#include "placement/U_pesquisa.h"
#include "placement/U_whats.h"
#include "placement/VacancyPanel.h"
#include "preview/DocumentPreview.h"
#include "registers/RecordHistoryWindow.h"
#include "widgets/AgeLabel.h"
#include "widgets/BirthDateCheck.h"
#include "widgets/Blink.h"
#include "widgets/CpfCheck.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"
#include "widgets/DBText.h"
#include "widgets/DataActions.h"
#include "widgets/EditMask.h"
#include "widgets/GridSamples.h"
#include "widgets/ScreenOpener.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;

// Plain bound box; span 2 makes the control take the whole row of the two-column body.
RegisterControl text(const QString& name, const QString& label, const QString& field, int span = 1)
{
    return {.name = name, .label = label, .field = field, .span = span};
}

// upperCase defaults to true; the birth date and second contact pass false.
RegisterControl masked(const QString& name, const QString& label, const QString& field, const QString& mask,
                       bool upperCase = true)
{
    return {.name = name, .label = label, .field = field, .mask = mask, .upperCase = upperCase};
}

RegisterControl list(const QString& name, const QString& label, const QString& field, const QStringList& items,
                     int span = 1)
{
    return {.name = name, .label = label, .field = field, .kind = Kind::List, .items = items, .span = span};
}

// The program's stamps: shown, never typed into.
RegisterControl stamped(const QString& name, const QString& label, const QString& field, const QString& mask = {})
{
    // entry false keeps the stamp fields out of typing; they are filled through the stamp fields
    // of the Definition.
    return {.name = name, .label = label, .field = field, .mask = mask, .upperCase = false, .entry = false};
}

RegisterForm::Definition requests()
{
    using ui::DeclaredMasks::cpf;
    using ui::DeclaredMasks::date;
    using ui::DeclaredMasks::phone;
    // openOnShow is false because afterShow decides whether to reread the requests;
    // closeDataSetsOnClose closes them again when the screen closes.
    return {
        .objectName = u"FormCadastroEncaminhamento"_s,
        .caption = u"SME - CADASTRO DE ENCAMINHAMENTO"_s,
        .title = u"CADASTRO DE ALUNOS - ENCAMINHAMENTO"_s,
        .dataSet = DM->cdsaluno,
        .dataSourceName = u"ds_aluno"_s,
        .idField = u"CODIGO"_s,
        .idProcedure = u"SP_GEN_ENCAMINHAMENTO_ID"_s,
        .searchLabel = u"ALUNO"_s,
        .searchTitle = u"Digite para Localizar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        // Two labelled controls a row; names and addresses take the whole row.
        .controls = {{.name = u"dbcodigo"_s, .label = u"CODIGO"_s, .field = u"CODIGO"_s, .kind = Kind::ReadOnly},
                     masked(u"dbdataatendimento"_s, u"DATA ATEND."_s, u"DATA_ATENDIMENTO"_s, date),
                     stamped(u"dbusuario"_s, u"USUARIO"_s, u"USUARIO"_s),
                     stamped(u"dbdataedit"_s, u"DATA EDITADO"_s, u"DATA_ED"_s, date),
                     stamped(u"dbhoraedit"_s, u"HORA EDITADO"_s, u"HORA_ED"_s, ui::DeclaredMasks::time),
                     text(u"dbnome"_s, u"NOME"_s, u"NOME_ALUNO"_s, 2),
                     masked(u"dbdatanasc"_s, u"DATA NASC"_s, u"DATA_NASC"_s, date, false),
                     list(u"dbstatus"_s, u"STATUS"_s, u"STATUS"_s, FixedLists::statuses()),
                     text(u"dbmae"_s, u"MAE"_s, u"RESPONSAVEL_1"_s, 2),
                     text(u"dbpai"_s, u"PAI"_s, u"RESPONSAVEL_2"_s, 2),
                     text(u"dbendereco"_s, u"ENDERECO"_s, u"ENDERECO"_s, 2),
                     text(u"dbbairro"_s, u"BAIRRO"_s, u"BAIRRO"_s),
                     masked(u"dbcpf"_s, u"CPF"_s, u"CPF"_s, cpf),
                     masked(u"dbnis"_s, u"NIS_ALUNO"_s, u"NIS_ALUNO"_s, cpf),
                     list(u"dbrecebebf"_s, u"RECEBE_S_N"_s, u"RECEBE_S_N"_s, {u"NAO"_s, u"SIM"_s}),
                     list(u"db_look_escola"_s, u"ESCOLA"_s, u"NOME_ESCOLAS"_s, FixedLists::extendedSchoolNames(), 2),
                     list(u"db_look_turno"_s, u"TURNO"_s, u"NOMES_TURNOS"_s, FixedLists::shifts()),
                     list(u"db_look_serie"_s, u"SERIE"_s, u"NOMES_SERIES"_s, FixedLists::grades()),
                     masked(u"dbcontato1"_s, u"CONTATO 1"_s, u"CONTATO_1"_s, phone),
                     masked(u"dbcontato2"_s, u"CONTATO 2"_s, u"CONTATO_2"_s, phone, false),
                     {.name = u"dbobs"_s, .field = u"OBS"_s, .kind = Kind::Memo, .upperCase = false, .span = 2}},
        .bodyColumns = 2,
        .pages = {{u"tbcadastroaluno"_s, u"CADASTRO"_s},
                  {u"tbidadeserie"_s, u"IDADE-SERIE"_s},
                  {u"tbvagas"_s, u"VAGAS"_s}},
        .pagesName = u"PageControl1"_s,
        .required = u"dbnome"_s,
        .stamp = {.user = u"USUARIO"_s, .date = u"DATA_ED"_s, .time = u"HORA_ED"_s},
        .buttons = {{u"bntfiltrar"_s, u"Filtro"_s},
                    {u"bntpesquisar"_s, u"Pesquisar"_s},
                    {u"bntzap"_s, u"Whatapp"_s, true}},
        .gridName = u"dbgrid_aluno"_s,
        // The fourth column stays CONTATO_1: the WhatsApp screen takes the number from it.
        .gridColumns = {{u"DATA_ATENDIMENTO"_s, u"DATA"_s, {ui::samples::date}, Qt::AlignCenter},
                        {u"NOME_ALUNO"_s, u"ALUNO"_s, {ui::samples::personName}},
                        {u"STATUS"_s, u"STATUS"_s, FixedLists::statuses(), Qt::AlignCenter},
                        {u"CONTATO_1"_s, u"CONTATO_1"_s, {ui::samples::phone}}},
        .gridBeside = true,
        .duplicates = DuplicateFields::of(u"ENCAMINHAMENTO"_s),
    };
}

// A free search box whose search runs on the capitals it turns typed letters into.
QLineEdit* upperCaseBox(QWidget* parent, const QString& name, std::function<void(const QString&)> search)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::keepUpperCase(box, std::move(search));
    return box;
}

} // namespace

// The base builds every control from requests() before these initializers run, so button() and
// control<>() find them by the names given there.
TFormCadastroEncaminhamento::TFormCadastroEncaminhamento(QWidget* parent)
    : RegisterForm(parent, requests())
    , bntfiltrar(button(u"bntfiltrar"_s))
    , bntpesquisar(button(u"bntpesquisar"_s))
    , bntzap(button(u"bntzap"_s))
    , dbcodigo(control<ui::DBText>(u"dbcodigo"_s))
    , dbdataatendimento(control<ui::DBEdit>(u"dbdataatendimento"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbdataedit(control<ui::DBEdit>(u"dbdataedit"_s))
    , dbhoraedit(control<ui::DBEdit>(u"dbhoraedit"_s))
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbdatanasc(control<ui::DBEdit>(u"dbdatanasc"_s))
    , dbstatus(control<ui::DBComboBox>(u"dbstatus"_s))
    , dbmae(control<ui::DBEdit>(u"dbmae"_s))
    , dbcpf(control<ui::DBEdit>(u"dbcpf"_s))
    , dbnis(control<ui::DBEdit>(u"dbnis"_s))
    , db_look_escola(control<ui::DBComboBox>(u"db_look_escola"_s))
    , db_look_turno(control<ui::DBComboBox>(u"db_look_turno"_s))
    , db_look_serie(control<ui::DBComboBox>(u"db_look_serie"_s))
    , dbcontato1(control<ui::DBEdit>(u"dbcontato1"_s))
    , dbcontato2(control<ui::DBEdit>(u"dbcontato2"_s))
    , dbobs(control<ui::DBMemo>(u"dbobs"_s))
    , dbgrid_aluno(DBGrid1)
    , vacancies(new VacancyPanel(this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    PnlPadrao->setStyleSheet(QStringLiteral("color: red; font: bold 16pt 'Liberation Sans';"));
    area(Area::Title)->addWidget(SearchControls::totalPanel(this, lbl_total_aluno, u"lbl_total_aluno"_s, u"total"_s));
    // page(1) is IDADE-SERIE and page(2) is VAGAS, by the order of .pages.
    AgeGradeTab::fill(page(1));
    vacancies->buildSearchTab(page(2));
    area(Area::Side)->addWidget(vacancies, 2);
    styleRequestGrid();
    // Must run before the timer and followAge below, which use lblnomegrande and lb_idade created
    // in it.
    buildSearchRows();
    buildMenu();

    // A request may be saved with a CPF the clerk was warned about.
    ui::checkCpfOnExit(dbcpf, ui::CpfOnSave::Warns);
    // Picking a shift or grade, or clicking a row, shows again the vacancies for the current
    // school, grade and shift.
    connect(db_look_turno, &QComboBox::textActivated, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);
    connect(db_look_serie, &QComboBox::textActivated, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);
    connect(bntfiltrar, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntfiltrarClick);
    connect(bntpesquisar, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntpesquisarClick);
    connect(bntzap, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::bntzapClick);
    connect(dbgrid_aluno, &QAbstractItemView::clicked, this, &TFormCadastroEncaminhamento::filtrar_q_vagas);
    connect(dbgrid_aluno, &QAbstractItemView::doubleClicked, this, &TFormCadastroEncaminhamento::bnteditarClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The big name blinks on a 300 ms tick for as long as the window lives.
    Timer1->setInterval(300);
    ui::blink(lblnomegrande, Timer1);
    Timer1->start();
    resize(1340, 680);
    // The age and the big name always belong to the current request.
    ui::followAge(lb_idade, dataSource, QStringLiteral("DATA_NASC"));
    ui::warnFutureBirthDate(dbdatanasc);
    // Both the current row moving and the rows being refiltered or reordered rewrite the big name.
    connect(dataSource, &db::DataSource::currentChanged, this, &TFormCadastroEncaminhamento::showBigName);
    connect(dataSource, &db::DataSource::layoutChanged, this, &TFormCadastroEncaminhamento::showBigName);
}

void TFormCadastroEncaminhamento::styleRequestGrid()
{
    dbgrid_aluno->setShowsEveryColumn(true);
    const QColor window = palette().color(QPalette::Window);
    // The style is asked for each row by index, reading STATUS straight from DM->cdsaluno; a null
    // or non-text status, or any other status, gets the default style.
    dbgrid_aluno->gridModel()->setRowStyle([window](int row) {
        db::ClientDataSet* rows = DM->cdsaluno;
        const db::Value status = rows->valueAt(row, rows->fieldIndex(QStringLiteral("STATUS")));
        const auto* text = std::get_if<QString>(&status);
        if (text && *text == QLatin1String("ENCAMINHADO"))
            return ui::RowStyle{QColor(0xFF, 0, 0), window, true};
        return ui::RowStyle{};
    });
}

void TFormCadastroEncaminhamento::buildSearchRows()
{
    QBoxLayout* row = area(Area::Search);
    edtbuscamae = upperCaseBox(Panel2, u"edtbuscamae"_s, [this](const QString& typed) {
        // Mother and observation searches pass true, so the vacancy panel follows the request they
        // land on.
        searchRequests(db::Filter::startsWith(QStringLiteral("RESPONSAVEL_1"), typed), true);
    });
    edt_obs = upperCaseBox(Panel2, u"edt_obs"_s, [this](const QString& typed) {
        // Observations are typed in any case; the box shows capitals, the search ignores case.
        searchRequests(db::Filter::startsWithAnyCase(QStringLiteral("obs"), typed), true);
    });
    edtbusca_contato = new ui::MaskedEdit(QStringLiteral("edtbusca_contato"), Panel2);
    edtbusca_contato->setEditMask(ui::DeclaredMasks::phone);
    connect(edtbusca_contato, &QLineEdit::textChanged, this, [this] {
        // Searches on the masked text and passes false, so typing a phone number does not refresh
        // the vacancy panel.
        searchRequests(db::Filter::startsWith(QStringLiteral("CONTATO_1"), edtbusca_contato->maskedText()), false);
    });
    row->addWidget(new QLabel(u"MAE"_s, Panel2));
    row->addWidget(edtbuscamae, 1);
    row->addWidget(new QLabel(u"OBS"_s, Panel2));
    row->addWidget(edt_obs, 1);
    row->addWidget(edtbusca_contato, 1);
    // Editbusca comes from the base; all four boxes report their mouse presses to eventFilter.
    for (QLineEdit* box : searchBoxes())
        box->installEventFilter(this);

    // Under the search boxes: the age, the attendance dates and the big name.
    auto* second = new QHBoxLayout;
    area(Area::Footer)->addLayout(second);
    lb_idade = new QLabel(QStringLiteral("idade"), this);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    lb_idade->setStyleSheet(QStringLiteral("color: red; font: 20pt;"));
    lb_idade->setMinimumWidth(140);
    second->addWidget(lb_idade);
    const QDate today = Clock::current().today();
    // From the first day of the current year to today, so that the list never opens
    // empty in a later year.
    DateTimePicker1 = SearchControls::datePicker(this, QStringLiteral("DateTimePicker1"), QDate(today.year(), 1, 1));
    // Example: on 17 March the range is 1 January to 17 March of that year.
    DateTimePicker2 = SearchControls::datePicker(this, QStringLiteral("DateTimePicker2"), today);
    btn_data = SearchControls::plainButton(this, QStringLiteral("btn_data"), QStringLiteral("Data"));
    connect(btn_data, &QPushButton::clicked, this, &TFormCadastroEncaminhamento::btn_dataClick);
    // Reads the current request from the form's data source.
    lblposicaofila = new QueuePlaceLabel(dataSource, this);
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, btn_data, lblposicaofila})
        second->addWidget(w);
    lblnomegrande = new QLabel(this);
    lblnomegrande->setObjectName(QStringLiteral("lblnomegrande"));
    lblnomegrande->setStyleSheet(QStringLiteral("color: green; font: bold 24pt;"));
    lblnomegrande->setFixedSize(620, 44);
    second->addStretch();
    second->addWidget(lblnomegrande);
}

QList<QLineEdit*> TFormCadastroEncaminhamento::searchBoxes() const
{
    return {Editbusca, edtbuscamae, edt_obs, edtbusca_contato};
}

void TFormCadastroEncaminhamento::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* reports = MainMenu1->addMenu(QStringLiteral("Relatorios"));
    // Creates the action in the Relatorios menu and writes it back into the member passed by
    // reference.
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
    connect(DeclaracaoSemvaga1, &QAction::triggered, this,
            [this] { documents::preview(QStringLiteral("TRelDeclaracaoVaga"), this); });
    connect(ListadeEspera1, &QAction::triggered, this,
            [this] { documents::preview(QStringLiteral("TRelProcuraVaga"), this); });
    connect(ComprovantedeCadastro1, &QAction::triggered, this,
            [this] { documents::preview(QStringLiteral("TRelComprovanteCadastro"), this); });
    connect(EncaminhamentoCompleto1, &QAction::triggered, this,
            &TFormCadastroEncaminhamento::EncaminhamentoCompleto1Click);
    connect(PesquisasAvancadas1, &QAction::triggered, this, &TFormCadastroEncaminhamento::PesquisasAvancadas1Click);
    layout()->setMenuBar(MainMenu1);

    auto* PopupMenu1 = new QMenu(dbgrid_aluno);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The grid's menu prints the same documents as the main menu for the row clicked.
    PopupMenu1->addAction(QString::fromUtf8("Declaração sem Vaga"), DeclaracaoSemvaga1, &QAction::trigger);
    PopupMenu1->addAction(QStringLiteral("Encaminhamento Completo"), EncaminhamentoCompleto1, &QAction::trigger);
    PopupMenu1->addAction(QStringLiteral("Declaracao Inativar SUCEM"))->setEnabled(false);
    PopupMenu1->addAction(QString::fromUtf8("Histórico"), this, [this] {
        RecordHistoryWindow::showCurrent(DM->cdsaluno, QStringLiteral("Encaminhamento"), QStringLiteral("NOME_ALUNO"),
                                         this);
    });
    dbgrid_aluno->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection's context is the popup menu, so it ends with the menu; the click point is
    // mapped from the viewport because the grid reports it in viewport coordinates.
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
    // The vacancy panel stores its changes before cdsvagas is closed beneath it.
    vacancies->store();
    DM->cdsaluno->close();
    DM->cdsvagas->close();
    DM->cdspresidente->close();
}

void TFormCadastroEncaminhamento::afterShow()
{
    // "Filtro" reads the requests again, unless this screen has just read them.
    showEveryRequest(!openedHere());
    Editbusca->setFocus();
    showTotal();
    // Applies the year-to-date range right away, so the list shows this year's requests and the
    // total counts them.
    btn_dataClick();
    // The vacancy grid opens on the current request's match, never on every vacancy.
    filtrar_q_vagas();
}

void TFormCadastroEncaminhamento::onClosed()
{
    // Clearing the name box with signals blocked keeps it from running a search on a dataset that
    // is closing.
    const QSignalBlocker quiet(Editbusca);
    Editbusca->clear();
}

void TFormCadastroEncaminhamento::beforeClosing()
{
    vacancies->store();
}

std::vector<db::ClientDataSet*> TFormCadastroEncaminhamento::pendingDataSets() const
{
    // Only requests and vacancies are reported as datasets that may have unsaved changes.
    return {DM->cdsaluno, DM->cdsvagas};
}

void TFormCadastroEncaminhamento::afterInsert()
{
    // A new request is dated with today; the clerk can still change it.
    DM->cdsaluno->setValue(QStringLiteral("DATA_ATENDIMENTO"), Clock::current().today());
}

void TFormCadastroEncaminhamento::afterEdit()
{
    // Editing starts in the attendance date box, the first typed field.
    dbdataatendimento->setFocus();
}

void TFormCadastroEncaminhamento::bntfiltrarClick()
{
    showEveryRequest(true);
}

void TFormCadastroEncaminhamento::showEveryRequest(bool reread)
{
    // Both helpers share one signature; reread reopens the dataset from the database, otherwise
    // only the filter is lifted.
    const auto unfiltered = reread ? &ui::reopenUnfiltered : &ui::clearFilter;
    // When the requests cannot be unfiltered nothing else changes, vacancies and total included.
    if (!unfiltered(DM->cdsaluno))
        return;
    // Stores pending vacancy changes before the vacancy dataset is reopened or unfiltered; the
    // result of that second call is not checked.
    vacancies->store();
    unfiltered(DM->cdsvagas);
    showTotal();
}

void TFormCadastroEncaminhamento::btn_dataClick()
{
    // Refuses while the dataset is not ready for a search, and when it is closed and cannot be
    // opened.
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
    // Name search on the base's search box; it also refreshes the vacancy match.
    searchRequests(db::Filter::startsWith(QStringLiteral("NOME_ALUNO"), text), true);
}

void TFormCadastroEncaminhamento::searchRequests(const db::Filter& filter, bool matchVacancies)
{
    // A filter that does not take leaves the vacancy panel and the big name as they were.
    if (!ui::setFilter(DM->cdsaluno, filter))
        return;
    if (matchVacancies)
        filtrar_q_vagas();
    showBigName();
}

void TFormCadastroEncaminhamento::filtrar_q_vagas()
{
    // Uses the school, grade and shift shown for the current request, so the match follows the row
    // the filter lands on.
    vacancies->showMatch(db_look_escola->currentText(), db_look_serie->currentText(), db_look_turno->currentText());
}

void TFormCadastroEncaminhamento::startSearchIn(QLineEdit* box)
{
    if (!ui::readyToSearch(DM->cdsaluno))
        return;
    // Example: clicking into MAE empties the ALUNO, OBS and contact boxes, keeps the MAE text and
    // rereads every request.
    for (QLineEdit* other : searchBoxes()) {
        if (other == box)
            continue;
        // Blocked so the emptied boxes do not run their own searches before the reread.
        const QSignalBlocker quiet(other);
        other->clear();
    }
    bntfiltrarClick();
}

void TFormCadastroEncaminhamento::showBigName()
{
    db::ClientDataSet* rows = DM->cdsaluno;
    // A closed dataset shows no name rather than reading a field from it.
    lblnomegrande->setText(rows->isActive() ? rows->displayText(QStringLiteral("NOME_ALUNO")) : QString());
}

void TFormCadastroEncaminhamento::EncaminhamentoCompleto1Click()
{
    documents::preview(QStringLiteral("TRelEncaminhamento"), this);
}

void TFormCadastroEncaminhamento::bntpesquisarClick()
{
    // Opened modally; the search filters the same dataset, and done hands it back when it closes.
    ui::openModal<TFormPesquisaEncaminhamento>(this);
}

void TFormCadastroEncaminhamento::bntzapClick()
{
    // The WhatsApp window is not given a dataset here, so its number button reads CONTATO_1 of the
    // current request.
    ui::openModal<TFormWhats>(this);
}

void TFormCadastroEncaminhamento::PesquisasAvancadas1Click()
{
    ui::openModal<TFormPesquisaEncaminhamentoAvancada>(this);
}

bool TFormCadastroEncaminhamento::eventFilter(QObject* watched, QEvent* event)
{
    // A press in any of the four search boxes restarts the search from that box; the event is
    // still passed on so the box gets focus.
    if (event->type() == QEvent::MouseButtonPress)
        for (QLineEdit* box : searchBoxes())
            if (watched == box)
                startSearchIn(box);
    return RegisterForm::eventFilter(watched, event);
}
