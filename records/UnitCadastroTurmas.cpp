#include "UnitCadastroTurmas.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "GridSamples.h"
#include "U_Modulo.h"

namespace {

RegisterForm::Definition classes()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroTurmas");
    definition.caption = QStringLiteral("CADASTRO DE TURMAS");
    definition.title = QStringLiteral("CADASTRO DE TURMAS");
    definition.dataSet = DM->cds_turmas;
    definition.dataSourceName = QStringLiteral("dsturmas");
    definition.idField = QStringLiteral("ID");
    definition.idProcedure = QStringLiteral("SP_GEN_TURMAS_ID");
    // The search box finds classes by name, as in the other registers.
    definition.searchField = QStringLiteral("TURMA");
    definition.openOnShow = false;
    definition.lockedCloseBox = true;
    return definition;
}

} // namespace

TFormCadastroTurmas::TFormCadastroTurmas(QWidget* parent)
    : RegisterForm(parent, classes())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Turma"), QStringLiteral("TURMA"));
    setGridColumns({{QStringLiteral("TURMA"), QStringLiteral("TURMA"), {ui::samples::description}}});
    setFixedSize(546, 515);
}

void TFormCadastroTurmas::showEvent(QShowEvent* event)
{
    RegisterForm::showEvent(event);
    ativabtn();
}
