#include "UniqueLogin.h"

#include "ClientDataSet.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "U_Modulo.h"
#include "UserAccounts.h"

#include <QLineEdit>

bool loginFreeFor(const QLineEdit* login, const db::ClientDataSet* dataSet)
{
    const QString typed = login->text();
    bool taken = false;
    try {
        taken =
            db::UserAccounts::loginTakenByAnother(DM->conexao, typed, dataSet->asInteger(QStringLiteral("ID_SENHA")));
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.userMessage());
        return false;
    }
    if (taken)
        Dialogs::current().information(
            QStringLiteral("Já existe um usuário com o login \"%1\". Escolha outro login.").arg(typed));
    return !taken;
}
