/*
 * Builds the yearly registration screen from one declarative definition. registrations() describes
 * the controls, grid columns, buttons and duplicate check, and RegisterForm's constructor creates
 * the widgets from it. The constructor here then fetches those widgets back by name and adds the
 * school filter, the two totals, the age label, the navigator and the report menu. Both total
 * labels show the record count of the registrations data set, so they are rewritten after the
 * school filter, when the screen shows, and (the grand total) after the unfiltered reopen. Saving
 * asks the database for another holder of the inscription number in the same base year. Deleting
 * names the class groups that would keep a line with no pupil.
 */
#include "records/UnitCadastroAlunoAnual.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "data/Registrations.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "placement/U_whats.h"
#include "preview/DocumentPreview.h"
#include "records/U_PesquisaCadastroEscolar.h"
#include "registers/RecordHistoryWindow.h"
#include "widgets/AgeLabel.h"
#include "widgets/BirthDateCheck.h"
#include "widgets/CpfCheck.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/DBText.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/ScreenOpener.h"
#include "widgets/SearchControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;

// The common case: a free-text control bound to field. The cleaned flag is passed through to
// RegisterControl as given.
RegisterControl text(const QString& name, const QString& label, const QString& field, const QString& tip,
                     bool cleaned = false)
{
    return {.name = name, .label = label, .field = field, .cleaned = cleaned, .tip = tip};
}

// text() with cleaned set; used here for the names, the address and the deficiency note.
RegisterControl cleaned(const QString& name, const QString& label, const QString& field, const QString& tip)
{
    return text(name, label, field, tip, true);
}

// upperCase defaults to true; only the attendance date passes false.
RegisterControl masked(const QString& name, const QString& label, const QString& field, const QString& mask,
                       const QString& tip, bool upperCase = true)
{
    return {.name = name, .label = label, .field = field, .mask = mask, .upperCase = upperCase, .tip = tip};
}

// A Kind::List control whose choices are items.
RegisterControl list(const QString& name, const QString& label, const QString& field, const QStringList& items,
                     const QString& tip)
{
    return {.name = name, .label = label, .field = field, .kind = Kind::List, .items = items, .tip = tip};
}

// The base years on offer: last year, this year and next year.
QStringList baseYears()
{
    // Read from Clock each time registrations() runs, so for a year Y the list reads Y-1, Y, Y+1.
    // A stored year outside these still shows because of setOffersStoredValue in the constructor.
    const int year = Clock::current().today().year();
    return {QString::number(year - 1), QString::number(year), QString::number(year + 1)};
}

// The inscription numbers a clerk chooses from, in ascending order.
const QStringList& inscriptionNumbers()
{
    // A function-local static, built on the first call and shared by every later call, so the 3356
    // strings are not rebuilt each time the screen opens. They are "1" to "3356" in numeric order,
    // not alphabetical: "10" comes after "9".
    static const QStringList numbers = [] {
        QStringList all;
        for (int number = 1; number <= 3356; ++number)
            all << QString::number(number);
        return all;
    }();
    return numbers;
}

// The choices for the benefit and work-declaration lists.
const QStringList yesNo{u"SIM"_s, u"NAO"_s};

RegisterForm::Definition registrations()
{
    using ui::DeclaredMasks::cpf;
    using ui::DeclaredMasks::date;
    using ui::DeclaredMasks::phone;
    // Every control, button and grid here is named so the constructor can fetch it again with
    // control<>() or button(). A name changed here must also change there.
    return {
        .objectName = u"FormCadastroAlunoAnual"_s,
        .caption = u"SME - CADASTRO ALUNOS"_s,
        .title = u"CADASTRO ESCOLAR"_s,
        .dataSet = DM->cds_cad_escolar_anual,
        .dataSourceName = u"ds_cad_escolar_anual"_s,
        .idField = u"CODIGO"_s,
        .idProcedure = u"SP_GEN_CAD_ESCOLAR_ANUAL_ID"_s,
        .searchField = u"NOME_ALUNO"_s,
        .searchLabel = u"ALUNO"_s,
        .searchTitle = u"Pesquisar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .rereadAfterDelete = false,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls =
            {
                {.name = u"dbcodigo"_s, .label = u"CODIGO"_s, .field = u"CODIGO"_s, .kind = Kind::ReadOnly},
                masked(u"dbdataatendimento"_s, u"DATA"_s, u"DATA_ATENDIMENTO"_s, date, u"Data do Cadastro"_s, false),
                {.name = u"dbusuario"_s,
                 .label = u"USUARIO"_s,
                 .field = u"USUARIO"_s,
                 .entry = false,
                 .tip = u"Usuario"_s},
                list(u"dbsituacao"_s, u"SITUAÇÃO"_s, u"SITUACAO"_s, {u"ATIVO"_s, u"INATIVO"_s},
                     u"Situação Ativo/Inativo"_s),
                list(u"dbanobase"_s, u"ANO BASE"_s, u"ANO_BASE"_s, baseYears(), u"Ano Base"_s),
                {.name = u"dbnome"_s,
                 .label = u"NOME DO ALUNO"_s,
                 .field = u"NOME_ALUNO"_s,
                 .span = 2,
                 .cleaned = true,
                 .tip = u"Nome do Aluno"_s},
                masked(u"dbdatanasc"_s, u"DN"_s, u"DATA_NASC"_s, date, u"Data de Nascimento"_s),
                cleaned(u"dbendereco"_s, u"ENDERECO"_s, u"ENDERECO"_s, u"Endereço"_s),
                cleaned(u"dbbairro"_s, u"BAIRRO"_s, u"BAIRRO"_s, u"Bairro"_s),
                cleaned(u"dbmae"_s, u"MAE"_s, u"RESPONSAVEL_1"_s, u"Nome da Mae"_s),
                masked(u"dbmaetelefone"_s, u"TELEFONE MAE"_s, u"CONTATO_1"_s, phone, u"Telefone da Mae"_s),
                cleaned(u"dbpai"_s, u"PAI"_s, u"RESPONSAVEL_2"_s, u"Nome do Pai"_s),
                masked(u"dbpaitelefone"_s, u"TELEFONE PAI"_s, u"CONTATO_2"_s, phone, u"Telefone do Pai"_s),
                masked(u"dbcpf"_s, u"CPF"_s, u"CPF"_s, cpf, u"CPF do aluno"_s),
                text(u"dbnis"_s, u"NIS"_s, u"NIS_ALUNO"_s, u"NIS do aluno"_s),
                list(u"dbrecbf"_s, u"REC. BENEFICO"_s, u"RECEBE_S_N"_s, yesNo, u"Recebe Beneficios"_s),
                text(u"dbsus"_s, u"NUM SUS"_s, u"NUM_SUS"_s, u"SUS do aluno"_s),
                {.name = u"dbescola"_s,
                 .label = u"ESCOLA"_s,
                 .field = u"NOME_ESCOLA"_s,
                 .kind = Kind::List,
                 .items = FixedLists::annualRegistrationSchoolNames() + QStringList{QString()},
                 .span = 2,
                 .tip = u"Escola"_s},
                list(u"dbturno"_s, u"TURNO"_s, u"NOME_TURNO"_s, FixedLists::shifts(), u"Turno"_s),
                list(u"dbserie"_s, u"SERIE"_s, u"NOME_SERIE"_s, FixedLists::registrationGrades(), u"Serie"_s),
                list(u"dbdecla_trab"_s, u"DECLA_TRAB"_s, u"DECL_TRABALHO"_s, yesNo, u"Declaracao de Trabalho"_s),
                list(u"dbcomprovante"_s, u"COMPR_END"_s, u"DECL_ENDERECO"_s, {u"AGUA"_s, u"LUZ"_s, u"OUTROS"_s},
                     u"Comprovante Endereco"_s),
                cleaned(u"dbdeficiencia"_s, u"DEFICIENCIA, QUAL?"_s, u"DEFICIENCIA"_s, u"Deficiencia"_s),
                list(u"dbcontrole"_s, u"CONTROLE INTERNO"_s, u"CONTROLE_INTERNO"_s, inscriptionNumbers(),
                     u"Controle Interno"_s),
                list(u"dbcriterio"_s, u"CRITERIOS"_s, u"CRITERIO"_s, FixedLists::criteria(),
                     u"Criterio para Matricular"_s),
                {.name = u"dbobs"_s,
                 .label = u"OBSERVAÇÃO"_s,
                 .field = u"OBS"_s,
                 .kind = Kind::Memo,
                 .upperCase = false,
                 .span = 2,
                 .tip = u"Observação"_s},
            },
        .bodyColumns = 2,
        .required = u"dbnome"_s,
        .stamp = {.user = u"USUARIO"_s},
        .buttons = {{u"bntfiltrar"_s, u"Filtro"_s},
                    {u"bntpesquisar"_s, u"Pesquisar"_s},
                    {u"bntzap"_s, u"Whatapp"_s, true},
                    {u"bnthistorico"_s, u"Histórico"_s}},
        .gridName = u"dbgrid_aluno"_s,
        .gridColumns = {{u"CONTROLE_INTERNO"_s, u"NUM"_s, {ui::samples::count}, Qt::AlignCenter},
                        {u"NOME_ALUNO"_s, u"NOME"_s, {ui::samples::personName}},
                        {u"NOME_ESCOLA"_s, u"ESCOLA"_s, FixedLists::annualRegistrationSchoolNames()},
                        {u"NOME_SERIE"_s, u"NOME_SERIE"_s, FixedLists::registrationGrades()}},
        .gridBeside = true,
        .duplicates = DuplicateFields::of(u"CAD_ESCOLAR_ANUAL"_s),
    };
}

} // namespace

// The base constructor runs first and builds every widget from registrations(), so the member
// initialisers that follow can look them up by name. dbgrid_aluno is only another name for the
// base's DBGrid1.
TFormCadastroAlunoAnual::TFormCadastroAlunoAnual(QWidget* parent)
    : RegisterForm(parent, registrations())
    , bntfiltrar(button(u"bntfiltrar"_s))
    , bntpesquisar(button(u"bntpesquisar"_s))
    , bntzap(button(u"bntzap"_s))
    , dbcodigo(control<ui::DBText>(u"dbcodigo"_s))
    , dbdataatendimento(control<ui::DBEdit>(u"dbdataatendimento"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbsituacao(control<ui::DBComboBox>(u"dbsituacao"_s))
    , dbanobase(control<ui::DBComboBox>(u"dbanobase"_s))
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbdatanasc(control<ui::DBEdit>(u"dbdatanasc"_s))
    , dbcpf(control<ui::DBEdit>(u"dbcpf"_s))
    , dbcontrole(control<ui::DBComboBox>(u"dbcontrole"_s))
    , dbgrid_aluno(DBGrid1)
{
    // Adds the maximise button and removes the minimise button from the window's flags.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint);
    // A base year outside the three on offer stays shown on its registration.
    dbanobase->setOffersStoredValue(true);
    // The inscription list holds 3356 entries; showing twenty at a time keeps its drop-down a
    // usable height.
    dbcontrole->setMaxVisibleItems(20);
    // The grand-total panel goes in the title area and writes into lbl_total_aluno, starting at
    // "0".
    area(Area::Title)->addWidget(SearchControls::totalPanel(this, lbl_total_aluno, u"lbl_total_aluno"_s, u"0"_s));
    // buildListPanel creates db_escola_5 and lbl_total, and buildSearchBar creates lb_idade. They
    // must run before followAge and before any total is shown, which use those pointers.
    buildListPanel();
    buildSearchBar();
    buildMenu();
    // The CPF is checked when the field is left, and a birth date in the future draws a warning.
    ui::checkCpfOnExit(dbcpf);
    ui::warnFutureBirthDate(dbdatanasc);
    // The age label follows DATA_NASC of the current registration through the form's dataSource.
    ui::followAge(lb_idade, dataSource, u"DATA_NASC"_s);
    connect(bntfiltrar, &QPushButton::clicked, this, &TFormCadastroAlunoAnual::bntfiltrarClick);
    connect(bntpesquisar, &QPushButton::clicked, this, &TFormCadastroAlunoAnual::bntpesquisarClick);
    connect(bntzap, &QPushButton::clicked, this, &TFormCadastroAlunoAnual::bntzapClick);
    connect(button(u"bnthistorico"_s), &QPushButton::clicked, this, &TFormCadastroAlunoAnual::bnthistoricoClick);
    resize(1340, 660);
}

// Puts the school filter row at the top of the side area (index 0) and the "Total Vagas:" row at
// its end. lbl_total is the label soma() writes.
void TFormCadastroAlunoAnual::buildListPanel()
{
    dbgrid_aluno->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* schoolRow = new QHBoxLayout;
    schoolRow->addWidget(new QLabel(u"NOME DA ESCOLA"_s, this));
    db_escola_5 = SearchControls::listBox(this, u"db_escola_5"_s, FixedLists::annualRegistrationSchoolNames());
    schoolRow->addWidget(db_escola_5, 1);
    Button3 = SearchControls::plainButton(this, u"Button3"_s, u"Filtrar"_s);
    connect(Button3, &QPushButton::clicked, this, &TFormCadastroAlunoAnual::Button3Click);
    schoolRow->addWidget(Button3);
    area(Area::Side)->insertLayout(0, schoolRow);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(u"Total Vagas:"_s, this));
    lbl_total = new QLabel(this);
    lbl_total->setObjectName(u"lbl_total"_s);
    totalRow->addWidget(lbl_total);
    totalRow->addStretch();
    area(Area::Side)->addLayout(totalRow);

    // "Editar" is Alterar and "Imprimir" the registration form, for the row clicked.
    auto* menu = new QMenu(dbgrid_aluno);
    menu->setObjectName(u"PopupMenu1"_s);
    // Editing through the menu obeys the same enabled state as the Alterar button, rather than
    // starting an edit whatever the form's state.
    menu->addAction(u"Editar"_s, this, [this] {
        if (bnteditar->isEnabled())
            bnteditarClick();
    });
    menu->addAction(u"Imprimir"_s, this, &TFormCadastroAlunoAnual::CadastramentoEscolar1Click);
    menu->addAction(u"Histórico"_s, this, &TFormCadastroAlunoAnual::bnthistoricoClick);
    dbgrid_aluno->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped to global coordinates for
    // popup(). Using the menu as the context object ends the connection when the menu goes.
    connect(dbgrid_aluno, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(dbgrid_aluno->viewport()->mapToGlobal(at)); });
}

// lb_idade and the navigator live on Panel2, in the search area.
void TFormCadastroAlunoAnual::buildSearchBar()
{
    lb_idade = new QLabel(Panel2);
    lb_idade->setObjectName(u"lb_idade"_s);
    lb_idade->setStyleSheet(u"color: red; font: 16pt;"_s);
    lb_idade->setMinimumWidth(130);
    DBNavigator1 = new ui::DBNavigator(u"DBNavigator1"_s, Panel2);
    // Bound to the form's dataSource, so the navigator's moves act on the registrations.
    DBNavigator1->bind(dataSource);
    area(Area::Search)->addWidget(lb_idade);
    area(Area::Search)->addWidget(DBNavigator1);
}

void TFormCadastroAlunoAnual::buildMenu()
{
    // setMenuBar at 331 places the bar above the form's content; this needs the layout
    // RegisterForm gives the form.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QMenu* reports = MainMenu1->addMenu(u"Relatorios"_s);
    QAction* form = reports->addAction(u"Formulário de Cadastro Escolar- CMEI"_s);
    form->setObjectName(u"CadastramentoEscolar1"_s);
    connect(form, &QAction::triggered, this, &TFormCadastroAlunoAnual::CadastramentoEscolar1Click);
    QAction* formPdf = reports->addAction(u"Formulário de Cadastro Escolar- CMEI - PDF"_s);
    formPdf->setObjectName(u"CadastramentoEscolarPDF1"_s);
    // The same report as the preview entry, saved as a PDF instead.
    connect(formPdf, &QAction::triggered, this, [this] { documents::savePdf(u"TRelFichaEscolar"_s, this); });
    QAction* sheet = reports->addAction(u"Ficha de Cadastro"_s);
    sheet->setObjectName(u"FichadeCadastro1"_s);
    connect(sheet, &QAction::triggered, this, &TFormCadastroAlunoAnual::FichadeCadastro1Click);
    QMenu* searches = MainMenu1->addMenu(u"Pesquisas"_s);
    // Nothing to show yet for these two.
    searches->addAction(u"Alunos - Cartao Sus"_s)->setEnabled(false);
    searches->addAction(u"Alunos - Ficha"_s)->setEnabled(false);
    layout()->setMenuBar(MainMenu1);
}

void TFormCadastroAlunoAnual::ativabanco()
{
    // Opened in this order; desativabanco closes the same three.
    for (db::ClientDataSet* each : {DM->cds_cad_escolar_anual, DM->cdspresidente, DM->cds_cad_cronograma_escolar})
        each->open();
}

void TFormCadastroAlunoAnual::desativabanco()
{
    for (db::ClientDataSet* each : {DM->cds_cad_escolar_anual, DM->cdspresidente, DM->cds_cad_cronograma_escolar})
        each->close();
}

void TFormCadastroAlunoAnual::afterShow()
{
    // Both totals count the registrations the screen opens on, never a view another
    // screen left behind.
    showEveryName();
    showGrandTotal();
    // soma() and showGrandTotal() both write the same recordCount, taken after showEveryName has
    // reset the search.
    soma();
}

void TFormCadastroAlunoAnual::soma()
{
    // recordCount of the data set in its current view, so a school filter changes it.
    lbl_total->setText(QString::number(DM->cds_cad_escolar_anual->recordCount()));
}

void TFormCadastroAlunoAnual::showGrandTotal()
{
    lbl_total_aluno->setText(QString::number(DM->cds_cad_escolar_anual->recordCount()));
}

void TFormCadastroAlunoAnual::afterInsert()
{
    // The attendance date is filled with today. Focus goes to the situation list, skipping the
    // read-only code, the prefilled date and the non-entry user field.
    DM->cds_cad_escolar_anual->setValue(u"DATA_ATENDIMENTO"_s, Clock::current().today());
    dbsituacao->setFocus();
}

void TFormCadastroAlunoAnual::afterEdit()
{
    // On edit, focus starts at the attendance date.
    dbdataatendimento->setFocus();
}

bool TFormCadastroAlunoAnual::canDelete()
{
    // Deletion goes ahead only when levelAbove(2) holds.
    return levelAbove(2);
}

QString TFormCadastroAlunoAnual::deleteQuestion()
{
    // The registration's lines in class enrolment stay behind with no pupil: the clerk
    // is told which classes they are in before deciding.
    const QString question = RegisterForm::deleteQuestion();
    QStringList classes;
    // If the query fails inside ui::guarded, classes stays empty and the plain question is asked.
    ui::guarded([&] { classes = db::Registrations::classNamesOf(DM->conexao, dataSet()->asInteger(u"CODIGO"_s)); });
    if (classes.isEmpty())
        return question;
    // For example, with classes A and B the text starts "Este aluno está enturmado em: A; B." and
    // ends with the base question.
    return u"Este aluno está enturmado em: %1.\nA linha dele na enturmação ficará sem aluno.\n\n%2"_s.arg(
        classes.join(u"; "_s), question);
}

bool TFormCadastroAlunoAnual::canSave()
{
    // Two families holding receipts with one number is a dispute: the clerk decides.
    db::ClientDataSet* rows = DM->cds_cad_escolar_anual;
    // An empty inscription number means nothing to compare, so the save goes ahead.
    const QString number = rows->displayText(u"CONTROLE_INTERNO"_s);
    if (number.isEmpty())
        return true;
    std::optional<QString> holder;
    // Asks for a holder of the number in this record's base year, passing the record's own CODIGO.
    // If the query fails the save is refused.
    if (!ui::guarded([&] {
            holder = db::Registrations::inscriptionHolder(DM->conexao, number, rows->displayText(u"ANO_BASE"_s),
                                                          rows->asInteger(u"CODIGO"_s));
        }))
        return false;
    // No holder found: the number is free and the save goes ahead.
    if (!holder)
        return true;
    // The clerk may accept the repeat; refusing returns focus to the inscription list so another
    // number can be picked.
    if (Dialogs::current().question(u"Inscrição repetida"_s,
                                    u"Inscrição Nº %1 já usada por %2. Salvar assim mesmo?"_s.arg(number, *holder),
                                    Dialogs::Icon::Warning, true))
        return true;
    dbcontrole->setFocus();
    return false;
}

void TFormCadastroAlunoAnual::bnthistoricoClick()
{
    // Shows the change history of the current registration, captioned by NOME_ALUNO.
    RecordHistoryWindow::showCurrent(dataSet(), u"Cadastro escolar"_s, u"NOME_ALUNO"_s, this);
}

void TFormCadastroAlunoAnual::Button3Click()
{
    // Filters on the exact school name chosen. If setFilter fails, both totals keep their old
    // text.
    if (!ui::setFilter(DM->cds_cad_escolar_anual, db::Filter::equals(u"NOME_ESCOLA"_s, db_escola_5->currentText())))
        return;
    showGrandTotal();
    soma();
}

void TFormCadastroAlunoAnual::bntfiltrarClick()
{
    // Drops every filter by reopening the data set; on failure nothing else changes.
    if (!ui::reopenUnfiltered(DM->cds_cad_escolar_anual))
        return;
    showGrandTotal();
    showEveryName();
}

void TFormCadastroAlunoAnual::showEveryName()
{
    // The name search with an empty box: it replaces any filter left from before, even
    // when the box was empty already.
    {
        // The blocker keeps clear() from firing the search, so EditbuscaChange runs exactly once
        // on the next line. That holds even when the box was already empty and no text change
        // would fire.
        const QSignalBlocker quiet(Editbusca);
        Editbusca->clear();
    }
    EditbuscaChange(QString());
    // Leaves the school box with no choice shown.
    db_escola_5->setCurrentIndex(-1);
}

void TFormCadastroAlunoAnual::bntpesquisarClick()
{
    // Opens the school-registration search through ui::openKept, owned by runOwner(this).
    ui::openKept<TFormPesquisaCadastroEscolar>(ui::runOwner(this));
}

void TFormCadastroAlunoAnual::bntzapClick()
{
    // The setup callback hands the message dialog the registrations' phone numbers and runs its
    // SpeedButton1Click.
    ui::openModal<TFormWhats>(this, [](TFormWhats* whats) {
        whats->takeNumbersFrom(DM->cds_cad_escolar_anual);
        whats->SpeedButton1Click();
    });
}

void TFormCadastroAlunoAnual::CadastramentoEscolar1Click()
{
    // Previews the registration form report; the PDF entry saves the same report.
    documents::preview(u"TRelFichaEscolar"_s, this);
}

void TFormCadastroAlunoAnual::FichadeCadastro1Click()
{
    // Previews the registration sheet report.
    documents::preview(u"TRelCadastroAlunoFicha"_s, this);
}
