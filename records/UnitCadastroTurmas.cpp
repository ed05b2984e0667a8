/*
 * Declares the class-names register for RegisterForm, keyed by ID from SP_GEN_TURMAS_ID, and fixes
 * the window's size.
 */
#include "records/UnitCadastroTurmas.h"

#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/GridSamples.h"

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition classes()
{
    // openOnShow is false, so showing the form does not open cds_turmas by itself. lockedCloseBox
    // is set here, while the schools, grades and shifts registers leave it unset.
    return {
        .objectName = u"FormCadastroTurmas"_s,
        .caption = u"CADASTRO DE TURMAS"_s,
        .title = u"CADASTRO DE TURMAS"_s,
        .dataSet = DM->cds_turmas,
        .dataSourceName = u"dsturmas"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_TURMAS_ID"_s,
        // The search box finds classes by name, as in the other registers.
        .searchField = u"TURMA"_s,
        .openOnShow = false,
        .lockedCloseBox = true,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"ID"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Turma"_s, .field = u"TURMA"_s}},
        .gridColumns = {{u"TURMA"_s, u"TURMA"_s, {ui::samples::description}}},
    };
}

} // namespace

TFormCadastroTurmas::TFormCadastroTurmas(QWidget* parent)
    : RegisterForm(parent, classes())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
{
    setFixedSize(546, 515);
}
