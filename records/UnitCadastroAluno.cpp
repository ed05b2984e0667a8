/*
 * Declares the general student register as data for RegisterForm: every edit, list and masked box,
 * with its page, field and label, comes from students(), and the constructor then looks the needed
 * controls up again by name. It adds an age label and a photo to the header, a search row with
 * mother, observation and phone boxes, and a menu that opens the annual registration. Each search
 * box empties the others before setting its own filter on DM->cds_aluno_geral, so only one search
 * is in force at a time. An event filter moves the typing from the contact box to the birth date
 * on the first tab.
 */
#include "records/UnitCadastroAluno.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "widgets/AgeLabel.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBImage.h"
#include "widgets/DBNavigator.h"
#include "widgets/DBText.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/PictureFile.h"
#include "widgets/ScreenOpener.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;
// header places a control in the header area and not on a tab page.
constexpr int header = RegisterControl::header;
// Page indexes refer to entries of .pages below: 0 is "DADOS PESSOAIS - 1" and 1 is "DADOS
// PESSOAIS - 2".
constexpr int firstPage = 0;
constexpr int motherPage = 1;

// A plain edit box; cleaned is passed through unchanged and stays false unless the caller gives
// it.
RegisterControl text(const QString& name, const QString& label, const QString& field, int page, bool cleaned = false)
{
    return {.name = name, .label = label, .field = field, .page = page, .cleaned = cleaned};
}

// The same as text, with cleaned set to true and the first page as default.
RegisterControl cleaned(const QString& name, const QString& label, const QString& field, int page = firstPage)
{
    return text(name, label, field, page, true);
}

// An edit box with an input mask, on the first page unless another is given.
RegisterControl masked(const QString& name, const QString& label, const QString& field, const QString& mask,
                       int page = firstPage)
{
    return {.name = name, .label = label, .field = field, .mask = mask, .page = page};
}

// A fixed-choice list; typing is passed through and defaults to false, and only the civil status
// and race lists set it.
RegisterControl list(const QString& name, const QString& label, const QString& field, const QStringList& items,
                     int page = firstPage, bool typing = false)
{
    return {.name = name,
            .label = label,
            .field = field,
            .kind = Kind::List,
            .items = items,
            .page = page,
            .typing = typing};
}

// A list of the federative units, used for every UF field.
RegisterControl stateList(const QString& name, const QString& label, const QString& field, int page = firstPage)
{
    return list(name, label, field, FixedLists::federativeUnits(), page);
}

// The control names given here are the keys the constructor later passes to control<>, so renaming
// one here requires renaming it there.
RegisterForm::Definition students()
{
    using namespace ui::DeclaredMasks;
    return {
        .objectName = u"FormCadastroAluno"_s,
        .caption = u"CADASTRO GERAL DE ALUNOS"_s,
        .title = u"CADASTRO GERAL DE ALUNOS"_s,
        .dataSet = DM->cds_aluno_geral,
        .dataSourceName = u"ds_aluno_geral"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_ALUNOS_GERAL_ID"_s,
        .searchField = u"NOME"_s,
        .searchLabel = u"ALUNO"_s,
        .searchTitle = u"Digite para Localizar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls =
            {
                {.name = u"DBText1"_s, .label = u"CODIGO"_s, .field = u"ID"_s, .kind = Kind::ReadOnly, .page = header},
                text(u"dbmatricula"_s, u"MATRICULA"_s, u"CODIGO"_s, header),
                cleaned(u"dbnome"_s, u"NOME"_s, u"NOME"_s, header),
                list(u"dbsituacao"_s, u"SITUAÇÃO"_s, u"SITUACAO"_s, {u"ATIVO"_s, u"INATIVO"_s}, header),
                masked(u"dbalunocontato"_s, u"CONTATO"_s, u"TELEFONE_ALUNO"_s, phone, header),

                masked(u"dbdatanasc"_s, u"DN"_s, u"DN"_s, date),
                list(u"dbcivil"_s, u"ESTADO_CIVIL"_s, u"ESTADO_CIVIL"_s,
                     {u"SOLTEIRO(A)"_s, u"CASADO(A)"_s, u"DIVORCIADO(A)"_s, u"OUTROS"_s}, firstPage, true),
                cleaned(u"dbnaturalcidade"_s, u"NATURAL"_s, u"NATURALIDADE_CIDADE"_s),
                stateList(u"dbnaturaluf"_s, u"UF"_s, u"NATURALIDADE_UF"_s),
                list(u"dbraca"_s, u"RACA"_s, u"RACA"_s,
                     {u"BRANCA"_s, u"INDIGENA"_s, u"NEGRA"_s, u"PARDA"_s, u"OUTROS"_s}, firstPage, true),
                list(u"dbsexo"_s, u"SEXO"_s, u"SEXO"_s, {u"M"_s, u"F"_s}),
                text(u"dbalunorg"_s, u"RG"_s, u"RG_ALUNO"_s, firstPage),
                masked(u"dbalunorgdata"_s, u"DATA_EXP_RG"_s, u"RG_DATA_EXP"_s, date),
                text(u"dbalunorgorgao"_s, u"ORGAO_EXP_RG"_s, u"RG_ORGAO_EXP"_s, firstPage),
                text(u"dbalunonis"_s, u"NIS"_s, u"NIS"_s, firstPage),
                masked(u"dbalunocpf"_s, u"CPF"_s, u"CPF"_s, cpf),
                cleaned(u"dbendereco"_s, u"LOGRADOURO"_s, u"ENDERECO"_s),
                text(u"dbendereconum"_s, u"NUM"_s, u"NUMEND"_s, firstPage),
                cleaned(u"dbenderecobairro"_s, u"BAIRRO"_s, u"BAIRRO"_s),
                cleaned(u"dbenderecocomplemento"_s, u"COMPLEMENTO"_s, u"COMPLEMENTO"_s),
                cleaned(u"dbmunicipio"_s, u"MUNICIPIO"_s, u"CIDADE"_s),
                stateList(u"dbcidadeuf"_s, u"UF"_s, u"UF"_s),
                masked(u"dbenderecocep"_s, u"CEP"_s, u"CEP"_s, postcode),
                cleaned(u"dbenderecodistrito"_s, u"DISTRITO"_s, u"DISTRITO"_s),
                cleaned(u"dbenderecozona"_s, u"ZONA"_s, u"ZONA_RESIDENCIAL"_s),
                cleaned(u"dbcartorio"_s, u"CARTORIO"_s, u"CARTORIO"_s),
                cleaned(u"dbcartoriomatricula"_s, u"MATRICULA"_s, u"CERTIDAO_MATRIC_NOVA"_s),
                cleaned(u"dbcartoriolivro"_s, u"LIVRO"_s, u"CERTIDAO_LIVRO"_s),
                cleaned(u"dbcartoriotermo"_s, u"TERMO"_s, u"CERTIDAO_TERMO"_s),
                masked(u"dbcartoriodata"_s, u"DATA"_s, u"CERTIDAO_DATA"_s, date),
                cleaned(u"dbcartoriofolha"_s, u"FOLHA"_s, u"CERTIDAO_FOLHA"_s),
                cleaned(u"dbcartoriocidade"_s, u"CIDADE"_s, u"CERTIDAO_CIDADE"_s),
                stateList(u"dbcartoriouf"_s, u"UF"_s, u"CERTIDAO_UF"_s),

                cleaned(u"dbmae"_s, u"MAE"_s, u"MAE"_s, motherPage),
                cleaned(u"dbmaerg"_s, u"RG"_s, u"MAE_RG"_s, motherPage),
                text(u"dbmaergorgao"_s, u"ORG. EXP"_s, u"MAE_ORG_EPEDI_RG"_s, motherPage),
                masked(u"dbmaergdata"_s, u"DATA EXP."_s, u"MAE_RG_DATA"_s, date, motherPage),
                stateList(u"dbmaerguf"_s, u"RG UF"_s, u"MAE_RG_UF"_s, motherPage),
                text(u"dbmaenis"_s, u"NIS"_s, u"MAE_NIS"_s, motherPage),
                masked(u"dbmaecpf"_s, u"CPF"_s, u"MAE_CPF"_s, cpf, motherPage),
            },
        .bodyColumns = 3,
        .pages = {{u"tab_cad_1"_s, u"DADOS PESSOAIS - 1"_s},
                  {u"tab_cad_2"_s, u"DADOS PESSOAIS - 2"_s},
                  {u"tab_cad_3"_s, u"DADOS PESSOAIS - 3"_s},
                  {u"tab_cad_4"_s, u"DADOS PESSOAIS - 4"_s}},
        .pagesName = u"PageControl1"_s,
        .required = u"dbnome"_s,
        .gridName = u"dbgrid_aluno"_s,
        .gridColumns = {{u"NOME"_s, u"NOME"_s, {ui::samples::personName}}},
        .gridBeside = true,
        .duplicates = DuplicateFields::of(u"ALUNOS_GERAL"_s),
    };
}

} // namespace

// control<> fetches controls that the base class already built from students(), so the base
// constructor must finish before these members are set.
TFormCadastroAluno::TFormCadastroAluno(QWidget* parent)
    : RegisterForm(parent, students())
    , DBText1(control<ui::DBText>(u"DBText1"_s))
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbalunocontato(control<ui::DBEdit>(u"dbalunocontato"_s))
    , dbdatanasc(control<ui::DBEdit>(u"dbdatanasc"_s))
    , dbgrid_aluno(DBGrid1)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Fixed at 250 + 30 = 280 wide, so the grid beside the pages does not take space from the
    // pages.
    dbgrid_aluno->setFixedWidth(250 + 30);
    dbgrid_aluno->setSelectionBehavior(QAbstractItemView::SelectRows);
    buildHeader();
    buildSearchBar();
    buildMenu();
    // Lets eventFilter below see the contact box losing focus.
    dbalunocontato->installEventFilter(this);
    resize(1300, 640);
}

void TFormCadastroAluno::buildHeader()
{
    lb_idade = new QLabel(this);
    lb_idade->setObjectName(u"lb_idade"_s);
    lb_idade->setStyleSheet(u"color: red; font: bold 20pt;"_s);
    lb_idade->setMinimumWidth(150);
    // The label follows the DN field of the current row, so it changes as the clerk moves between
    // rows.
    ui::followAge(lb_idade, dataSource, u"DN"_s);
    bntfoto = new QPushButton(u"COLOCAR FOTO"_s, this);
    bntfoto->setObjectName(u"bntfoto"_s);
    // Without auto-default, the button is not pressed when the clerk hits Enter while it has
    // focus.
    bntfoto->setAutoDefault(false);
    connect(bntfoto, &QPushButton::clicked, this, &TFormCadastroAluno::bntfotoClick);
    dbfoto = new ui::DBImage(u"dbfoto"_s, this);
    dbfoto->bind(dataSource, u"FOTO"_s);
    dbfoto->setFixedSize(96, 96);
    dbfoto->setFrameShape(QFrame::Box);

    auto* ageAndPhoto = new QVBoxLayout;
    ageAndPhoto->addWidget(lb_idade);
    ageAndPhoto->addWidget(bntfoto);
    area(Area::Header)->addLayout(ageAndPhoto);
    area(Area::Header)->addWidget(dbfoto);
}

void TFormCadastroAluno::buildSearchBar()
{
    QBoxLayout* row = area(Area::Search);
    // Each box, on every change, first empties the other search boxes and then sets its own
    // filter, so the filters never combine.
    auto box = [this](const QString& name, std::function<db::Filter(const QString&)> filter) {
        auto* made = new QLineEdit(Panel2);
        made->setObjectName(name);
        // made and filter are captured by value, so each box keeps its own filter function after
        // the helper lambda returns.
        ui::keepUpperCase(made, [this, made, filter](const QString& typed) {
            emptyOtherBoxes(made);
            ui::setFilter(DM->cds_aluno_geral, filter(typed));
        });
        return made;
    };
    // Filters on mae by prefix, matching case as typed, while the text is kept upper case.
    edtbuscamae = box(u"edtbuscamae"_s, [](const QString& typed) { return db::Filter::startsWith(u"mae"_s, typed); });
    // Observations are typed in any case; the box shows capitals, the search ignores case.
    edt_obs = box(u"edt_obs"_s, [](const QString& typed) { return db::Filter::startsWithAnyCase(u"OBS"_s, typed); });
    edtbusca_contato = new ui::MaskedEdit(u"edtbusca_contato"_s, Panel2);
    edtbusca_contato->setEditMask(ui::DeclaredMasks::phone);
    connect(edtbusca_contato, &QLineEdit::textChanged, this, [this] {
        emptyOtherBoxes(edtbusca_contato);
        // Filters on the masked text, so the typed digits are compared in the same layout as the
        // stored phone numbers.
        ui::setFilter(DM->cds_aluno_geral, db::Filter::startsWith(u"TELEFONE_ALUNO"_s, edtbusca_contato->maskedText()));
    });
    DBNavigator1 = new ui::DBNavigator(u"DBNavigator1"_s, Panel2);
    DBNavigator1->bind(dataSource);
    row->addWidget(new QLabel(u"MAE"_s, Panel2));
    row->addWidget(edtbuscamae, 1);
    row->addWidget(new QLabel(u"OBS"_s, Panel2));
    row->addWidget(edt_obs, 1);
    row->addWidget(edtbusca_contato);
    row->addWidget(DBNavigator1);
}

void TFormCadastroAluno::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QAction* registration = MainMenu1->addMenu(u"Relatorios"_s)->addAction(u"Cadastramento Escolar"_s);
    registration->setObjectName(u"CadastramentoEscolar1"_s);
    connect(registration, &QAction::triggered, this, &TFormCadastroAluno::CadastramentoEscolar1Click);
    // Installed as the layout's menu bar, so it sits above the form's content.
    layout()->setMenuBar(MainMenu1);
}

void TFormCadastroAluno::EditbuscaChange(const QString& text)
{
    // The other boxes are emptied before the base class filters, so the base name filter is the
    // only one in force.
    emptyOtherBoxes(Editbusca);
    RegisterForm::EditbuscaChange(text);
}

void TFormCadastroAluno::emptyOtherBoxes(QLineEdit* box)
{
    // A null box is in none of the four slots, so all four are emptied.
    SearchControls::emptyOtherBoxes({Editbusca, edtbuscamae, edt_obs, edtbusca_contato}, box);
}

void TFormCadastroAluno::ativabtn()
{
    RegisterForm::ativabtn();
    // The photo button is switched off when the base class switches its buttons on and back on in
    // desativabtn.
    bntfoto->setEnabled(false);
}

void TFormCadastroAluno::desativabtn()
{
    RegisterForm::desativabtn();
    bntfoto->setEnabled(true);
}

void TFormCadastroAluno::afterShow()
{
    // Focus goes to the name search box each time the form is shown.
    Editbusca->setFocus();
}

// Called after the form closes; it empties every search box.
void TFormCadastroAluno::onClosed()
{
    // The register clears the name box and the filter; the other boxes go with them.
    emptyOtherBoxes(nullptr);
}

bool TFormCadastroAluno::canDelete()
{
    // Deleting is allowed only above level 2.
    return levelAbove(2);
}

void TFormCadastroAluno::bntfotoClick()
{
    // The chosen picture is loaded into the FOTO field of the current row of the shared dataset.
    ui::loadPicture(DM->cds_aluno_geral, u"FOTO"_s);
}

void TFormCadastroAluno::CadastramentoEscolar1Click()
{
    // Opens the annual registration modally over this form.
    ui::openModal<TFormCadastroAlunoAnual>(this);
}

bool TFormCadastroAluno::eventFilter(QObject* watched, QEvent* event)
{
    // After the contact the typing goes on with the birth date, on the first tab.
    if (watched == dbalunocontato && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason) {
        pages()->setCurrentIndex(0);
        // Queued, so the focus is set after the Tab move has finished; set at once, the focus
        // would be taken over by the next widget in the tab order.
        QMetaObject::invokeMethod(dbdatanasc, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    // The event goes on to the base filter in every case, so the focus-out itself is not
    // swallowed.
    return RegisterForm::eventFilter(watched, event);
}
