#include "UnitCadastroPresidente.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBText.h"
#include "GridSamples.h"
#include "U_Modulo.h"

#include <QLineEdit>

namespace {

RegisterForm::Definition chairs()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroPresidente");
    definition.caption = QStringLiteral("SME - CADASTRO DE PRESIDENTE");
    definition.title = QStringLiteral("CADASTRO DE PRESIDENTE");
    definition.dataSet = DM->cdspresidente;
    definition.dataSourceName = QStringLiteral("ds_presidente");
    definition.idField = QStringLiteral("CODIGO_PRESIDENTE");
    definition.idProcedure = QStringLiteral("SP_GEN_PRESIDENTE_ID");
    definition.searchField = QStringLiteral("NOME_PRESIDENTE");
    definition.searchLabel = QStringLiteral("Digite para Localizar");
    definition.openOnShow = false;
    definition.closeDataSetsOnClose = true;
    definition.enterMovesOn = true;
    definition.lockedCloseBox = true;
    return definition;
}

} // namespace

TFormCadastroPresidente::TFormCadastroPresidente(QWidget* parent)
    : RegisterForm(parent, chairs())
{
    DBText1 = new ui::DBText(QStringLiteral("DBText1"), this);
    DBText1->bind(dataSource, QStringLiteral("CODIGO_PRESIDENTE"));
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addLabelled(QStringLiteral("CODIGO"), DBText1, false);
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("PRESIDENTE"), QStringLiteral("NOME_PRESIDENTE"), false);
    db_cidade = addEdit(QStringLiteral("db_cidade"), QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), false);
    dbdatavigente = addEdit(QStringLiteral("dbdatavigente"), QStringLiteral("DATA VIGENTE"),
                            QStringLiteral("DATA_VIGENTE"), false);
    dbanovigente = addEdit(QStringLiteral("dbanovigente"), QStringLiteral("ANO VIGENTE"), QStringLiteral("ANO_VIGENTE"),
                           false);
    dbresptransp = addEdit(QStringLiteral("dbresptransp"), QStringLiteral("RESPONSAVEL PELO TRANSPORTE ESCOLAR"),
                           QStringLiteral("RESP_TRANSPORTE"));
    setGridColumns({{QStringLiteral("NOME_PRESIDENTE"), QStringLiteral("PRESIDENTE"), {ui::samples::personName}},
                    {QStringLiteral("DATA_VIGENTE"), QStringLiteral("DATA VIGENTE"), {ui::samples::writtenDate}},
                    {QStringLiteral("ANO_VIGENTE"), QStringLiteral("ANO VIGENTE"), {ui::samples::count}}});
    // The search bar first, then the boxes from top to bottom.
    QWidget* order[] = {Editbusca, dbnome, db_cidade, dbdatavigente, dbanovigente, dbresptransp};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    resize(640, 560);
}

void TFormCadastroPresidente::showEvent(QShowEvent* event)
{
    RegisterForm::showEvent(event);
    ativabtn();
}

void TFormCadastroPresidente::onClosed()
{
    // The documents print the first chair with a name: no search may stay behind.
    if (!Editbusca->text().isEmpty())
        Editbusca->clear();
}
