/*
 * Builds the register form for school-transport authorisations from a declarative
 * RegisterForm::Definition, then wires up what the definition cannot express. The helpers cleaned,
 * masked and list each fill one shape of RegisterControl, and authorisations() puts them together
 * with the grid columns and a print button. The constructor fetches each control by the name given
 * in the definition, through control<T>() and button(). Printing runs from the button through the
 * menu action Autorizacao1 to Autorizacao1Click, which opens the document preview. ativabanco
 * opens the authorisation and chair datasets, and afterInsert dates each new record.
 */
#include "admin/UnitCadastroControleTransporte.h"

#include "common/Clock.h"
#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "preview/DocumentPreview.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/GridSamples.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;

// Names and addresses: capitals, trimmed and without accents once the box is left.
RegisterControl cleaned(const QString& name, const QString& label, const QString& field, int span = 1)
{
    return {.name = name, .label = label, .field = field, .span = span, .cleaned = true};
}

// A masked box gets its mask and turns upperCase off. It is not marked cleaned, so date and phone
// entries skip the treatment that cleaned() asks for.
RegisterControl masked(const QString& name, const QString& label, const QString& field, const QString& mask)
{
    return {.name = name, .label = label, .field = field, .mask = mask, .upperCase = false};
}

// A fixed-choice control of Kind::List that offers items. span defaults to 1; the school list
// passes 2 in the form's two-column body.
RegisterControl list(const QString& name, const QString& label, const QString& field, const QStringList& items,
                     int span = 1)
{
    return {.name = name, .label = label, .field = field, .kind = Kind::List, .items = items, .span = span};
}

// A function-local static, built on the first call and returned by reference, so every call hands
// back the same three statuses.
const QStringList& statuses()
{
    static const QStringList list{u"AGUARDANDO"_s, u"AUTORIZADO"_s, u"INATIVO"_s};
    return list;
}

// Each control and button name here is the key the constructor later passes to control<T>() or
// button(), so a renamed entry must be renamed there too. Because the ID sequence is shared,
// consecutive authorisations need not get consecutive codes.
RegisterForm::Definition authorisations()
{
    using ui::DeclaredMasks::date;
    using ui::DeclaredMasks::phone;
    return {
        .objectName = u"FormCadastroControleTransporte"_s,
        .caption = u"AUTORIZACAO TRANSPORTE ESCOLAR"_s,
        .title = u"CADASTRO DE AUTORIZAÇÃO TRANSPORTES"_s,
        .dataSet = DM->cds_controle_transp,
        .dataSourceName = u"ds_controle_transporte"_s,
        .idField = u"ID"_s,
        // One sequence numbers the chairs, the assets and the authorisations.
        .idProcedure = u"SP_GEN_PRESIDENTE_ID"_s,
        .searchField = u"NOME_ALUNO"_s,
        .searchLabel = u"Digite para Localizar"_s,
        .openOnShow = false,
        .rereadAfterDelete = false,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls =
            {
                {.name = u"dbid"_s, .label = u"CODIGO"_s, .field = u"ID"_s, .entry = false},
                masked(u"dbdata"_s, u"DATA"_s, u"DATA_HOJE"_s, date),
                cleaned(u"dbaluno"_s, u"NOME DO ALUNO"_s, u"NOME_ALUNO"_s),
                masked(u"dbdn"_s, u"DN"_s, u"DN"_s, date),
                cleaned(u"dbresponsavel"_s, u"RESPONSAVEL"_s, u"RESPONSAVEL_1"_s),
                masked(u"dbrespcontato"_s, u"CONTATO"_s, u"CONTATO_RESPONSAVEL_1"_s, phone),
                cleaned(u"dbembarque"_s, u"LOCAL EMBARQUE"_s, u"LOCAL_EMBARQUE"_s, 2),
                cleaned(u"dbmonitor"_s, u"MONITOR"_s, u"NOME_MONITOR"_s),
                masked(u"dbmonitorcontato"_s, u"CONTATO"_s, u"CONTATO_MONITOR"_s, phone),
                list(u"dbstatus"_s, u"STATUS"_s, u"SITUACAO"_s, statuses()),
                list(u"db_look_escola"_s, u"ESCOLA"_s, u"ESCOLA"_s, FixedLists::extendedSchoolNames(), 2),
                list(u"db_look_turno"_s, u"TURNO"_s, u"TURNO"_s, FixedLists::shifts()),
                list(u"db_look_serie"_s, u"SÉRIE"_s, u"SERIE"_s, FixedLists::grades()),
            },
        .bodyColumns = 2,
        .required = u"dbaluno"_s,
        .buttons = {{u"bntimprimir"_s, u"Imprimir"_s, true}},
        .gridColumns = {{u"NOME_ALUNO"_s, u"NOME_ALUNO"_s, {ui::samples::personName}},
                        {u"ESCOLA"_s, u"ESCOLA"_s, FixedLists::extendedSchoolNames()},
                        {u"LOCAL_EMBARQUE"_s, u"LOCAL_EMBARQUE"_s, {ui::samples::description}}},
    };
}

// A fixed list wears the button face, its drop-down too, so it reads as a choice
// rather than a box to type in.
void paintAsButtonFace(QComboBox* list)
{
    // Base, the role used for the box's background, takes the Button colour. The popup view gets
    // the same palette, so the opened list matches the closed box.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    list->setPalette(palette);
    list->view()->setPalette(palette);
}

} // namespace

// dbid and DBGrid1 are not declared in this class, so they come from RegisterForm and already
// exist when this body runs.
TFormCadastroControleTransporte::TFormCadastroControleTransporte(QWidget* parent)
    : RegisterForm(parent, authorisations())
    , bntimprimir(button(u"bntimprimir"_s))
    , dbdata(control<ui::DBEdit>(u"dbdata"_s))
    , dbaluno(control<ui::DBEdit>(u"dbaluno"_s))
    , dbdn(control<ui::DBEdit>(u"dbdn"_s))
    , dbresponsavel(control<ui::DBEdit>(u"dbresponsavel"_s))
    , dbrespcontato(control<ui::DBEdit>(u"dbrespcontato"_s))
    , dbembarque(control<ui::DBEdit>(u"dbembarque"_s))
    , dbmonitor(control<ui::DBEdit>(u"dbmonitor"_s))
    , dbmonitorcontato(control<ui::DBEdit>(u"dbmonitorcontato"_s))
    , dbstatus(control<ui::DBComboBox>(u"dbstatus"_s))
    , db_look_escola(control<ui::DBComboBox>(u"db_look_escola"_s))
    , db_look_turno(control<ui::DBComboBox>(u"db_look_turno"_s))
    , db_look_serie(control<ui::DBComboBox>(u"db_look_serie"_s))
{
    // A system menu and the close box only: with the customise hint the title bar asks
    // for no more than the hints name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    dbid->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (ui::DBComboBox* list : {dbstatus, db_look_escola, db_look_turno, db_look_serie})
        paintAsButtonFace(list);
    // The school list is installation data: a school renamed since keeps showing on the
    // authorisations made before.
    db_look_escola->setOffersStoredValue(true);
    // A click selects the whole record row rather than a single cell.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    bntimprimir->setToolTip(u"Imprimir Relatorio"_s);
    // buildMenu must come first because it creates Autorizacao1, which the connect below needs.
    // The button only triggers the action, so the button and the menu item reach Autorizacao1Click
    // by the same path.
    buildMenu();
    connect(bntimprimir, &QPushButton::clicked, Autorizacao1, &QAction::trigger);
    resize(900, 640);
}

// Relies on the form already having a layout. setMenuBar places the bar above the layout's
// contents rather than among them.
void TFormCadastroControleTransporte::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    Autorizacao1 = MainMenu1->addMenu(u"Relatorio"_s)->addAction(u"Autorizacao"_s);
    Autorizacao1->setObjectName(u"Autorizacao1"_s);
    connect(Autorizacao1, &QAction::triggered, this, &TFormCadastroControleTransporte::Autorizacao1Click);
    layout()->setMenuBar(MainMenu1);
}

void TFormCadastroControleTransporte::ativabanco()
{
    // The authorisation prints the transport official of the chair's record.
    for (db::ClientDataSet* each : {DM->cds_controle_transp, DM->cdspresidente})
        each->open();
}

// Each new record starts dated today from Clock::current(); this is the date the dbdata box shows.
void TFormCadastroControleTransporte::afterInsert()
{
    DM->cds_controle_transp->setValue(u"DATA_HOJE"_s, Clock::current().today());
}

void TFormCadastroControleTransporte::Autorizacao1Click()
{
    // Opens the named report in the document preview, parented to this form.
    documents::preview(u"TRelAutorizacaoTransporte"_s, this);
}
