/*
 * Declares the staff record once, so the staff register and the staff search share it. Small
 * builders set each box's case, mask and span. recordControls lists the boxes in typing order, and
 * recordScreen wraps them with the data set, grid columns and save rules into a
 * RegisterForm::Definition. Two factories add the widgets that a Definition does not cover: the
 * photo bound to FOTO, and a title button that previews contact cards.
 */
#include "staff/StaffRecord.h"

#include "data/U_Modulo.h"
#include "preview/DocumentPreview.h"
#include "widgets/DBImage.h"
#include "widgets/GridSamples.h"
#include "widgets/MaskedEdit.h"
#include "widgets/Pictures.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace staff {

namespace {

// Numbers, documents and masked values are kept as typed; names and places in capitals.
RegisterControl typed(const QString& name, const QString& label, const QString& field, int span = 1)
{
    // upperCase is turned off; every member not named keeps RegisterControl's default.
    return {.name = name, .label = label, .field = field, .upperCase = false, .span = span};
}

RegisterControl capitals(const QString& name, const QString& label, const QString& field, int span = 1)
{
    // upperCase is left at RegisterControl's default; that is the only difference from typed.
    return {.name = name, .label = label, .field = field, .span = span};
}

RegisterControl masked(const QString& name, const QString& label, const QString& field, const QString& mask)
{
    // Masked boxes take a mask and keep their text as typed; span stays at its default.
    return {.name = name, .label = label, .field = field, .mask = mask, .upperCase = false};
}

std::vector<RegisterControl> recordControls()
{
    using namespace ui::DeclaredMasks;
    // Vector order is typing order. dbid and dbusuario have entry set false. dbnome and dbendereco
    // span 2 of the 3 body columns.
    return {
        {.name = u"dbid"_s, .label = u"CODIGO"_s, .field = u"ID"_s, .entry = false},
        typed(u"dbmatricula"_s, u"MATRICULA"_s, u"MATRICULA"_s),
        {.name = u"dbusuario"_s, .label = u"USUARIO"_s, .field = u"USUARIO"_s, .upperCase = false, .entry = false},
        masked(u"dbcontato"_s, u"TELEFONE"_s, u"CONTATO"_s, phone),
        masked(u"dbdn"_s, u"DATA NASC."_s, u"DN"_s, date),
        capitals(u"dbnome"_s, u"NOME"_s, u"NOME"_s, 2),
        capitals(u"dbsexo"_s, u"SEXO"_s, u"SEXO"_s),
        capitals(u"dbnatural"_s, u"NATURALIDADE"_s, u"NATURALIDADE"_s),
        capitals(u"dbendereco"_s, u"ENDERECO"_s, u"ENDERECO"_s, 2),
        typed(u"dbendnum"_s, u"NUM"_s, u"NUMERO"_s),
        capitals(u"dbbairro"_s, u"BAIRRO"_s, u"BAIRRO"_s),
        capitals(u"dbcidade"_s, u"CIDADE"_s, u"CIDADE"_s),
        typed(u"dbrg"_s, u"RG"_s, u"RG"_s),
        masked(u"dbrgdata"_s, u"DATA EXP."_s, u"RG_D_EMISSAO"_s, date),
        capitals(u"dbrgorgao"_s, u"ORGAO EXP."_s, u"RG_ORGAO"_s),
        typed(u"dbtitulo"_s, u"TITULO"_s, u"TITULO_ELEITOR"_s),
        typed(u"dbzona"_s, u"ZONA"_s, u"TITULO_ZONA"_s),
        typed(u"dbsecao"_s, u"SECAO"_s, u"TITULO_SECAO"_s),
        masked(u"dbcpf"_s, u"CPF"_s, u"CPF"_s, cpf),
        capitals(u"dbcargo"_s, u"CARGO"_s, u"FUNCAO"_s),
        masked(u"dbdataadm"_s, u"DATA AD."_s, u"DATA_ADMISSAO"_s, date),
        typed(u"dbcnh"_s, u"CNH"_s, u"CNH"_s),
        capitals(u"dbcnhcat"_s, u"CNH CAT."_s, u"CNH_CAT"_s),
        typed(u"dbpassaporte"_s, u"PASSAPORTE"_s, u"PASSAPORTE"_s),
        capitals(u"dbmae"_s, u"MAE"_s, u"MAE"_s),
        capitals(u"dbpai"_s, u"PAI"_s, u"PAI"_s),
    };
}

} // namespace

RegisterForm::Definition recordScreen()
{
    // DM->cds_funcionario is read when this is called, so the data module must exist first. The ID
    // comes from SP_GEN_FUNCIONARIO_ID, dbmatricula is the required box that requiredMessage
    // names, and the stamp writes the user into USUARIO.
    return {
        .objectName = u"FormCadastroFuncionario"_s,
        .caption = u"SME - RH - CADASTRO FUNCIONARIO"_s,
        .title = u"CADASTRO DE FUNCIONÁRIOS"_s,
        .dataSet = DM->cds_funcionario,
        .dataSourceName = u"ds_funcionario"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_FUNCIONARIO_ID"_s,
        .searchField = u"NOME"_s,
        .searchLabel = u"Digite para Localizar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .requiredMessage = u"O campo MATRICULA é obrigatório"_s,
        .controls = recordControls(),
        .bodyColumns = 3,
        .required = u"dbmatricula"_s,
        .stamp = {.user = u"USUARIO"_s},
        .gridColumns = {{u"NOME"_s, u"NOME"_s, {ui::samples::personName}},
                        {u"CONTATO"_s, u"CONTATO"_s, {ui::samples::phone}},
                        {u"FUNCAO"_s, u"FUNCAO"_s, {ui::samples::description}}},
    };
}

ui::DBImage* makePhoto(db::DataSource* source, QWidget* parent)
{
    // The image is bound to the FOTO column of `source` and is fixed at 150 by 180 pixels, framed
    // by a box.
    auto* photo = new ui::DBImage(u"dbfoto"_s, parent);
    photo->bind(source, u"FOTO"_s);
    photo->setFixedSize(150, 180);
    photo->setFrameShape(QFrame::Box);
    return photo;
}

QPushButton* makeCardsButton(QWidget* screen)
{
    auto* button = new QPushButton(screen);
    button->setObjectName(u"BitBtn1"_s);
    button->setIcon(ui::picture(u"cartao"_s));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(u"Cartões de contato"_s);
    // Not auto-default, so in a dialog it never becomes the default button that Enter presses.
    button->setAutoDefault(false);
    // The connection's context is `screen`, so it ends when the screen is destroyed; the preview
    // is shown over that same screen.
    QObject::connect(button, &QPushButton::clicked, screen,
                     [screen] { documents::preview(u"TFrm_Rel_Contato_SME"_s, screen); });
    return button;
}

} // namespace staff
