/*
 * Declares the shifts register for RegisterForm and gives its window a starting size.
 */
#include "records/UnitCadastroTurno.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/GridSamples.h"

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition shifts()
{
    // The key is spelled TUNO_ID in each place it is named (key, code box and first grid column),
    // so all three must match the dataset's own field name.
    return {
        .objectName = u"FormCadastroTurno"_s,
        .caption = u"CADASTRO DE TURNO"_s,
        .title = u"CADASTRO DE TURNOS"_s,
        .dataSet = DM->cds_turno,
        .dataSourceName = u"dsturno"_s,
        .idField = u"TUNO_ID"_s,
        .idProcedure = u"SP_GEN_TURNO_ID"_s,
        .searchField = u"TURNO"_s,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"TUNO_ID"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Turno"_s, .field = u"TURNO"_s}},
        .gridColumns = {{u"TUNO_ID"_s, u"TUNO_ID"_s, {ui::samples::count}},
                        {u"TURNO"_s, u"TURNO"_s, FixedLists::shifts()}},
    };
}

} // namespace

TFormCadastroTurno::TFormCadastroTurno(QWidget* parent)
    : RegisterForm(parent, shifts())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
{
    // resize rather than setFixedSize: unlike the schools and classes forms, this window keeps a
    // size the user can change.
    resize(557, 515);
}
