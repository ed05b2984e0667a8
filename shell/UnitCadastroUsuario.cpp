/*
 * Manages the accounts in CdsUsuario through the shared register form, with IDs from
 * SP_GEN_USUARIO_ID and search on usuario. A password box and a level combo are added below the
 * generated controls. A save first refuses a duplicate login, a new row starts with an empty
 * password box, and beforePost writes that box into the row.
 */
#include "shell/UnitCadastroUsuario.h"

#include "data/U_Modulo.h"
#include "shell/PasswordBox.h"
#include "shell/UniqueLogin.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/GridSamples.h"

using namespace Qt::StringLiterals;

namespace {

QStringList levels()
{
    QStringList all;
    // Ten choices, the texts "1" through "10".
    for (int level = 1; level <= 10; ++level)
        all << QString::number(level);
    return all;
}

RegisterForm::Definition users()
{
    return {
        .objectName = u"FormCadastroUsuario"_s,
        .caption = u"SME - CADASTRO DE USUARIO"_s,
        .title = u"CADASTRO DE USUÁRIOS"_s,
        .dataSet = DM->CdsUsuario,
        .dataSourceName = u"dsusuario"_s,
        .idField = u"ID_SENHA"_s,
        .idProcedure = u"SP_GEN_USUARIO_ID"_s,
        .searchField = u"usuario"_s,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"ID_SENHA"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Nome do Usúario"_s, .field = u"NOME"_s},
                     {.name = u"dbusuario"_s, .label = u"Usúario"_s, .field = u"USUARIO"_s}},
        // The password never appears in the list: only its hash is kept.
        .gridColumns = {{u"USUARIO"_s, u"Usuário"_s, {ui::samples::shortName}},
                        {u"NIVEL"_s, u"Nível"_s, {ui::samples::count}}},
    };
}

} // namespace

TFormCadastroUsuario::TFormCadastroUsuario(QWidget* parent)
    : RegisterForm(parent, users())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbsenha(new PasswordBox(u"dbsenha"_s, this))
    , combonivel(new ui::DBComboBox(u"combonivel"_s, levels(), true, this))
{
    addLabelled(u"Senha"_s, dbsenha, true);
    // The combo edits NIVEL through the same data source as the generated controls, so it follows
    // the current row.
    combonivel->bind(dataSource, u"NIVEL"_s);
    addLabelled(u"Nível de Acesso"_s, combonivel, true);
    resize(552, 505);
}

void TFormCadastroUsuario::bntgravarClick()
{
    // A taken login, or a check that failed, returns focus to the login box and skips the base
    // save.
    if (!loginFreeFor(dbusuario, dataSet())) {
        dbusuario->setFocus();
        return;
    }
    RegisterForm::bntgravarClick();
}

void TFormCadastroUsuario::afterInsert()
{
    // Clearing on insert stops a password typed for the previous row from being saved into the new
    // one.
    dbsenha->clear();
}

void TFormCadastroUsuario::beforePost()
{
    // Hook run before the row is posted: the password box writes its content into the data set.
    dbsenha->storeInto(dataSet());
}
