#include "UnitCadastroTurno.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "FixedLists.h"
#include "GridSamples.h"
#include "U_Modulo.h"

namespace {

RegisterForm::Definition shifts()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroTurno");
    definition.caption = QStringLiteral("CADASTRO DE TURNO");
    definition.title = QStringLiteral("CADASTRO DE TURNOS");
    definition.dataSet = DM->cds_turno;
    definition.dataSourceName = QStringLiteral("dsturno");
    definition.idField = QStringLiteral("TUNO_ID");
    definition.idProcedure = QStringLiteral("SP_GEN_TURNO_ID");
    definition.searchField = QStringLiteral("TURNO");
    return definition;
}

} // namespace

TFormCadastroTurno::TFormCadastroTurno(QWidget* parent)
    : RegisterForm(parent, shifts())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Turno"), QStringLiteral("TURNO"));
    setGridColumns({{QStringLiteral("TUNO_ID"), QStringLiteral("TUNO_ID"), {ui::samples::count}},
                    {QStringLiteral("TURNO"), QStringLiteral("TURNO"), FixedLists::shifts()}});
    resize(557, 515);
}
