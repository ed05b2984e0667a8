/*
 * Declares the chairs register to RegisterForm and binds its boxes. chairs() names the dataset,
 * the key CODIGO_PRESIDENTE taken from SP_GEN_PRESIDENTE_ID, a search on the chair's name and
 * three grid columns. The constructor fetches each control by the name given there and sets a tab
 * order that starts at the search box.
 */
#include "admin/UnitCadastroPresidente.h"

#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/DBText.h"
#include "widgets/GridSamples.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Four boxes set upperCase false and keep the case as typed; dbresptransp leaves that option at
// its default. The code is shown read-only in DBText1.
RegisterForm::Definition chairs()
{
    return {
        .objectName = u"FormCadastroPresidente"_s,
        .caption = u"SME - CADASTRO DE PRESIDENTE"_s,
        .title = u"CADASTRO DE PRESIDENTE"_s,
        .dataSet = DM->cdspresidente,
        .dataSourceName = u"ds_presidente"_s,
        .idField = u"CODIGO_PRESIDENTE"_s,
        .idProcedure = u"SP_GEN_PRESIDENTE_ID"_s,
        .searchField = u"NOME_PRESIDENTE"_s,
        .searchLabel = u"Digite para Localizar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls =
            {{.name = u"DBText1"_s,
              .label = u"CODIGO"_s,
              .field = u"CODIGO_PRESIDENTE"_s,
              .kind = RegisterControl::Kind::ReadOnly},
             {.name = u"dbnome"_s, .label = u"PRESIDENTE"_s, .field = u"NOME_PRESIDENTE"_s, .upperCase = false},
             {.name = u"db_cidade"_s, .label = u"CIDADE"_s, .field = u"CIDADE"_s, .upperCase = false},
             {.name = u"dbdatavigente"_s, .label = u"DATA VIGENTE"_s, .field = u"DATA_VIGENTE"_s, .upperCase = false},
             {.name = u"dbanovigente"_s, .label = u"ANO VIGENTE"_s, .field = u"ANO_VIGENTE"_s, .upperCase = false},
             {.name = u"dbresptransp"_s,
              .label = u"RESPONSAVEL PELO TRANSPORTE ESCOLAR"_s,
              .field = u"RESP_TRANSPORTE"_s}},
        .gridColumns = {{u"NOME_PRESIDENTE"_s, u"PRESIDENTE"_s, {ui::samples::personName}},
                        {u"DATA_VIGENTE"_s, u"DATA VIGENTE"_s, {ui::samples::writtenDate}},
                        {u"ANO_VIGENTE"_s, u"ANO VIGENTE"_s, {ui::samples::count}}},
    };
}

} // namespace

TFormCadastroPresidente::TFormCadastroPresidente(QWidget* parent)
    : RegisterForm(parent, chairs())
    , DBText1(control<ui::DBText>(u"DBText1"_s))
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , db_cidade(control<ui::DBEdit>(u"db_cidade"_s))
    , dbdatavigente(control<ui::DBEdit>(u"dbdatavigente"_s))
    , dbanovigente(control<ui::DBEdit>(u"dbanovigente"_s))
    , dbresptransp(control<ui::DBEdit>(u"dbresptransp"_s))
{
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The search bar first, then the boxes from top to bottom.
    QWidget* order[] = {Editbusca, dbnome, db_cidade, dbdatavigente, dbanovigente, dbresptransp};
    // Links each widget to the next one. With six widgets, i runs from 0 to 4, giving five links:
    // Editbusca to dbnome up through dbanovigente to dbresptransp. Editbusca comes from
    // RegisterForm.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    resize(640, 560);
}
