/*
 * Lets the signed-in user edit their own CDSlogin row through the shared register form built from
 * ownRow, with a PasswordBox added for the password. A save checks the login with loginFreeFor and
 * then runs the base save. During that save, beforePost writes the password into the row. Button
 * overrides keep new, delete and cancel off, so this screen only edits the existing row.
 */
#include "shell/UnitAlterarUsuario.h"

#include "data/U_Modulo.h"
#include "shell/PasswordBox.h"
#include "shell/UniqueLogin.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/GridSamples.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition ownRow()
{
    return {
        .objectName = u"FormAlterarUsuario"_s,
        .caption = u"ALTERAR SENHA USUARIO"_s,
        .title = u"ALTERAR SENHA DE USUÁRIOS"_s,
        .dataSet = DM->CDSlogin,
        .dataSourceName = u"dslogin"_s,
        .idField = u"ID_SENHA"_s,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"ID_SENHA"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Nome do Usúario"_s, .field = u"NOME"_s},
                     {.name = u"dbusuario"_s, .label = u"Usúario"_s, .field = u"USUARIO"_s}},
        // The user changes his own row: nothing is added, deleted or left half-typed.
        .commands = {{u"bntgravar"_s, u"Salvar"_s}, {u"bnteditar"_s, u"Alterar"_s}},
        .showsSearch = false,
        .gridColumns = {{u"USUARIO"_s, u"USUARIO"_s, {ui::samples::shortName}}},
    };
}

} // namespace

TFormAlterarUsuario::TFormAlterarUsuario(QWidget* parent)
    : RegisterForm(parent, ownRow())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbsenha(new PasswordBox(u"dbsenha"_s, this))
{
    addLabelled(u"Senha"_s, dbsenha, true);
    resize(513, 385);
}

void TFormAlterarUsuario::ativabtn()
{
    RegisterForm::ativabtn();
    // The base enables its usual set, then new and delete are switched back off, because this
    // screen never adds or removes rows.
    bntnovo->setEnabled(false);
    bntexcluir->setEnabled(false);
}

void TFormAlterarUsuario::desativabtn()
{
    RegisterForm::desativabtn();
    // Cancel is also turned off after the base runs, so an edit begun here can only end by saving.
    bntcancelar->setEnabled(false);
}

void TFormAlterarUsuario::bntgravarClick()
{
    // A taken login, or a check that failed, puts focus back on the login box and skips the base
    // save, leaving the row as typed for correction.
    if (!loginFreeFor(dbusuario, dataSet())) {
        dbusuario->setFocus();
        return;
    }
    RegisterForm::bntgravarClick();
}

void TFormAlterarUsuario::beforePost()
{
    // Hook run before the row is posted: the password box writes its own content into the data
    // set.
    dbsenha->storeInto(dataSet());
}
