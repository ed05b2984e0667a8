#include "UnitAlterarUsuario.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "GridSamples.h"
#include "PasswordBox.h"
#include "U_Modulo.h"
#include "UniqueLogin.h"

#include <QPushButton>

namespace {

RegisterForm::Definition ownRow()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormAlterarUsuario");
    definition.caption = QStringLiteral("ALTERAR SENHA USUARIO");
    definition.title = QStringLiteral("ALTERAR SENHA DE USUÁRIOS");
    definition.dataSet = DM->CDSlogin;
    definition.dataSourceName = QStringLiteral("dslogin");
    definition.idField = QStringLiteral("ID_SENHA");
    return definition;
}

} // namespace

TFormAlterarUsuario::TFormAlterarUsuario(QWidget* parent)
    : RegisterForm(parent, ownRow())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Nome do Usúario"), QStringLiteral("NOME"));
    dbusuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("Usúario"), QStringLiteral("USUARIO"));
    dbsenha = new PasswordBox(QStringLiteral("dbsenha"), this);
    addLabelled(QStringLiteral("Senha"), dbsenha, true);
    for (QWidget* unused : std::initializer_list<QWidget*>{bntnovo, bntexcluir, bntcancelar, Panel2})
        unused->hide();
    setGridColumns({{QStringLiteral("USUARIO"), QStringLiteral("USUARIO"), {ui::samples::shortName}}});
    resize(513, 385);
}

void TFormAlterarUsuario::ativabtn()
{
    RegisterForm::ativabtn();
    bntnovo->setEnabled(false);
    bntexcluir->setEnabled(false);
}

void TFormAlterarUsuario::desativabtn()
{
    RegisterForm::desativabtn();
    bntcancelar->setEnabled(false);
}

void TFormAlterarUsuario::bntgravarClick()
{
    if (!loginFreeFor(dbusuario, dataSet())) {
        dbusuario->setFocus();
        return;
    }
    RegisterForm::bntgravarClick();
}

void TFormAlterarUsuario::beforePost()
{
    dbsenha->storeInto(dataSet());
}
