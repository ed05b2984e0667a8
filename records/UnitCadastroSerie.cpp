#include "UnitCadastroSerie.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "FixedLists.h"
#include "U_Modulo.h"

namespace {

RegisterForm::Definition grades()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroSerie");
    definition.caption = QStringLiteral("CADASTRO DE SERIE");
    definition.title = QStringLiteral("CADASTRO DE SERIES");
    definition.dataSet = DM->cds_serie;
    definition.dataSourceName = QStringLiteral("dsserie");
    definition.idField = QStringLiteral("SERIE_ID");
    definition.idProcedure = QStringLiteral("SP_GEN_SERIE_ID");
    definition.searchField = QStringLiteral("SERIE");
    return definition;
}

} // namespace

TFormCadastroSerie::TFormCadastroSerie(QWidget* parent)
    : RegisterForm(parent, grades())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Serie"), QStringLiteral("SERIE"));
    setGridColumns({{QStringLiteral("SERIE"), QStringLiteral("SERIE"), FixedLists::grades()}});
}
