/*
 * Before a save, asks the accounts store whether the typed login belongs to an account other than
 * the one in the current row's ID_SENHA. A login that is taken is reported by name, and the result
 * tells the caller whether to save.
 */
#include "shell/UniqueLogin.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/U_Modulo.h"
#include "data/UserAccounts.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/DatabaseError.h"

#include <QLineEdit>

bool loginFreeFor(const QLineEdit* login, const db::ClientDataSet* dataSet)
{
    const QString typed = login->text();
    bool taken = false;
    try {
        taken = db::UserAccounts::loginTakenByAnother(DM->conexao, typed,
                                                      dataSet->asInteger(QStringLiteral("ID_SENHA")));
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        // A database failure is written to the journal and shown to the clerk. It counts as not
        // free, so the caller does not save.
        return false;
    }
    if (taken)
        Dialogs::current().information(
            QStringLiteral("Já existe um usuário com o login \"%1\". Escolha outro login.").arg(typed));
    return !taken;
}
