#include "UnitCadastroPatrimonio.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "GridSamples.h"
#include "U_Modulo.h"

TFormCadastroPatrimonio* FormCadastroPatrimonio = nullptr;

namespace {

RegisterForm::Definition assets()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroPatrimonio");
    definition.caption = QStringLiteral("SME - CADASTRO PATRIMONIO");
    definition.title = QStringLiteral("CADASTRO DE PATRIMÔNIO");
    definition.dataSet = DM->cds_patrimonio;
    definition.dataSourceName = QStringLiteral("ds_patrimonio");
    definition.idField = QStringLiteral("ID");
    definition.idProcedure = QStringLiteral("SP_GEN_PRESIDENTE_ID");
    // Asset numbers are found by their decimal digits: "12" finds 12, 120 and 1200.
    definition.searchField = QStringLiteral("NUM_PATRIMONIO");
    definition.searchLabel = QStringLiteral("Digite para Localizar");
    definition.openOnShow = false;
    definition.enterMovesOn = true;
    definition.lockedCloseBox = true;
    definition.requiredMessage = QStringLiteral("O campo NUMERO PATRIMONIO é obrigatório");
    return definition;
}

} // namespace

TFormCadastroPatrimonio::TFormCadastroPatrimonio(QWidget* parent)
    : RegisterForm(parent, assets())
{
    addIdEdit(QStringLiteral("CODIGO"));
    dbid->setAlignment(Qt::AlignRight);
    dbnumpatrimonio = addEdit(QStringLiteral("dbnumpatrimonio"), QStringLiteral("NUMERO PATRIMONIO"),
                              QStringLiteral("NUM_PATRIMONIO"), false);
    dbdata = addEdit(QStringLiteral("dbdata"), QStringLiteral("DATA"), QStringLiteral("DATA"), false);
    dbdata->setEditMask(ui::DeclaredMasks::date);
    dbsetor = addEdit(QStringLiteral("dbsetor"), QStringLiteral("SETOR"), QStringLiteral("SETOR"));
    dbestado = addEdit(QStringLiteral("dbestado"), QStringLiteral("ESTADO"), QStringLiteral("ESTADO"));
    dbdescricao = addEdit(QStringLiteral("dbdescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    dbqtd = addEdit(QStringLiteral("dbqtd"), QStringLiteral("QTD"), QStringLiteral("QTD"), false);
    setGridColumns({{QStringLiteral("NUM_PATRIMONIO"), QStringLiteral("NUM_PATRIMONIO"), {ui::samples::number}},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), {ui::samples::description}},
                    {QStringLiteral("SETOR"), QStringLiteral("SETOR"), {ui::samples::shortName}}});
    resize(640, 600);
    FormCadastroPatrimonio = this;
}

TFormCadastroPatrimonio::~TFormCadastroPatrimonio()
{
    if (FormCadastroPatrimonio == this)
        FormCadastroPatrimonio = nullptr;
}

void TFormCadastroPatrimonio::showEvent(QShowEvent* event)
{
    RegisterForm::showEvent(event);
    ativabtn();
}
