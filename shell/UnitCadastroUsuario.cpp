#include "UnitCadastroUsuario.h"

#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "GridSamples.h"
#include "PasswordBox.h"
#include "U_Modulo.h"
#include "UniqueLogin.h"

namespace {

RegisterForm::Definition users()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroUsuario");
    definition.caption = QStringLiteral("SME - CADASTRO DE USUARIO");
    definition.title = QStringLiteral("CADASTRO DE USUÁRIOS");
    definition.dataSet = DM->CdsUsuario;
    definition.dataSourceName = QStringLiteral("dsusuario");
    definition.idField = QStringLiteral("ID_SENHA");
    definition.idProcedure = QStringLiteral("SP_GEN_USUARIO_ID");
    definition.searchField = QStringLiteral("usuario");
    definition.enterMovesOn = true;
    definition.lockedCloseBox = true;
    return definition;
}

} // namespace

TFormCadastroUsuario::TFormCadastroUsuario(QWidget* parent)
    : RegisterForm(parent, users())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Nome do Usúario"), QStringLiteral("NOME"));
    dbusuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("Usúario"), QStringLiteral("USUARIO"));
    dbsenha = new PasswordBox(QStringLiteral("dbsenha"), this);
    addLabelled(QStringLiteral("Senha"), dbsenha, true);
    QStringList levels;
    for (int level = 1; level <= 10; ++level)
        levels << QString::number(level);
    combonivel = new ui::DBComboBox(QStringLiteral("combonivel"), levels, true, this);
    combonivel->bind(dataSource, QStringLiteral("NIVEL"));
    addLabelled(QStringLiteral("Nível de Acesso"), combonivel, true);
    // The password never appears in the list: only its hash is kept.
    setGridColumns({{QStringLiteral("USUARIO"), QStringLiteral("Usuário"), {ui::samples::shortName}},
                    {QStringLiteral("NIVEL"), QStringLiteral("Nível"), {ui::samples::count}}});
    resize(552, 505);
}

void TFormCadastroUsuario::bntgravarClick()
{
    if (!loginFreeFor(dbusuario, dataSet())) {
        dbusuario->setFocus();
        return;
    }
    RegisterForm::bntgravarClick();
}

void TFormCadastroUsuario::afterInsert()
{
    dbsenha->clear();
}

void TFormCadastroUsuario::beforePost()
{
    dbsenha->storeInto(dataSet());
}
