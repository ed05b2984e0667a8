/*
 * Builds the asset register from a Definition bound to DM->cds_patrimonio. The Definition has
 * seven boxes, a list showing number, description and sector, and a search on NUM_PATRIMONIO. The
 * constructor only takes typed pointers to the named boxes, right-aligns the code and sets the
 * size. The screen adds no behaviour of its own beyond what RegisterForm does with the
 * declaration.
 */
#include "staff/UnitCadastroPatrimonio.h"

#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/EditMask.h"
#include "widgets/GridSamples.h"

using namespace Qt::StringLiterals;

namespace {

// DM is read when the Definition is built, so the data module must exist before the first screen
// is made.
RegisterForm::Definition assets()
{
    // closeDataSetsOnClose is not set, unlike in the staff record, so it keeps the Definition's
    // default. dbid and dbnumpatrimonio are the only boxes with entry or case set apart; the rest
    // keep the defaults, including upperCase.
    return {
        .objectName = u"FormCadastroPatrimonio"_s,
        .caption = u"SME - CADASTRO PATRIMONIO"_s,
        .title = u"CADASTRO DE PATRIMÔNIO"_s,
        .dataSet = DM->cds_patrimonio,
        .dataSourceName = u"ds_patrimonio"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_PRESIDENTE_ID"_s,
        // Asset numbers are found by their decimal digits: "12" finds 12, 120 and 1200.
        .searchField = u"NUM_PATRIMONIO"_s,
        .searchLabel = u"Digite para Localizar"_s,
        .openOnShow = false,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .requiredMessage = u"O campo NUMERO PATRIMONIO é obrigatório"_s,
        .controls = {{.name = u"dbid"_s, .label = u"CODIGO"_s, .field = u"ID"_s, .entry = false},
                     {.name = u"dbnumpatrimonio"_s,
                      .label = u"NUMERO PATRIMONIO"_s,
                      .field = u"NUM_PATRIMONIO"_s,
                      .upperCase = false},
                     {.name = u"dbdata"_s,
                      .label = u"DATA"_s,
                      .field = u"DATA"_s,
                      .mask = ui::DeclaredMasks::date,
                      .upperCase = false},
                     {.name = u"dbsetor"_s, .label = u"SETOR"_s, .field = u"SETOR"_s},
                     {.name = u"dbestado"_s, .label = u"ESTADO"_s, .field = u"ESTADO"_s},
                     {.name = u"dbdescricao"_s, .label = u"DESCRICAO"_s, .field = u"DESCRICAO"_s},
                     {.name = u"dbqtd"_s, .label = u"QTD"_s, .field = u"QTD"_s, .upperCase = false}},
        .gridColumns = {{u"NUM_PATRIMONIO"_s, u"NUM_PATRIMONIO"_s, {ui::samples::number}},
                        {u"DESCRICAO"_s, u"DESCRICAO"_s, {ui::samples::description}},
                        {u"SETOR"_s, u"SETOR"_s, {ui::samples::shortName}}},
    };
}

} // namespace

TFormCadastroPatrimonio::TFormCadastroPatrimonio(QWidget* parent)
    : RegisterForm(parent, assets())
    , dbnumpatrimonio(control<ui::DBEdit>(u"dbnumpatrimonio"_s))
    , dbdata(control<ui::DBEdit>(u"dbdata"_s))
    , dbsetor(control<ui::DBEdit>(u"dbsetor"_s))
    , dbestado(control<ui::DBEdit>(u"dbestado"_s))
    , dbdescricao(control<ui::DBEdit>(u"dbdescricao"_s))
    , dbqtd(control<ui::DBEdit>(u"dbqtd"_s))
{
    // dbid comes from the RegisterForm base, made from the dbid control declared above.
    dbid->setAlignment(Qt::AlignRight);
    resize(640, 600);
}
