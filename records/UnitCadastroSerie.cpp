/*
 * Declares the grades register: the SERIE_ID key is filled by SP_GEN_SERIE_ID, with a read-only
 * code box and a name box, and both the search and the one grid column work on SERIE. RegisterForm
 * builds all of it, and the constructor only picks out the name box.
 */
#include "records/UnitCadastroSerie.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition grades()
{
    return {
        .objectName = u"FormCadastroSerie"_s,
        .caption = u"CADASTRO DE SERIE"_s,
        .title = u"CADASTRO DE SERIES"_s,
        .dataSet = DM->cds_serie,
        .dataSourceName = u"dsserie"_s,
        .idField = u"SERIE_ID"_s,
        .idProcedure = u"SP_GEN_SERIE_ID"_s,
        .searchField = u"SERIE"_s,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"SERIE_ID"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Serie"_s, .field = u"SERIE"_s}},
        .gridColumns = {{u"SERIE"_s, u"SERIE"_s, FixedLists::grades()}},
    };
}

} // namespace

TFormCadastroSerie::TFormCadastroSerie(QWidget* parent)
    : RegisterForm(parent, grades())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
{
}
