#include "UserAccounts.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "PasswordHash.h"
#include "Statement.h"
#include "Transaction.h"

namespace db::UserAccounts {

bool hasAnyUser(Connection& connection)
{
    Transaction transaction(connection);
    Statement statement(transaction, QStringLiteral("SELECT FIRST 1 ID_SENHA FROM ACESSO"));
    return statement.fetch();
}

qint64 addUser(Connection& connection, const QString& login, const QString& name, int level,
               const QString& password)
{
    if (login.isEmpty())
        throw DatabaseError(QStringLiteral("O nome de usuário não pode ficar vazio."));
    const QString hash = PasswordHash::hash(password);
    const qint64 id = connection.executeIdProcedure(QStringLiteral("SP_GEN_USUARIO_ID"));
    Transaction transaction(connection);
    Statement insert(transaction, QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                                                 "VALUES (:id, :nome, :usuario, :senha, :nivel)"));
    insert.setValue(QStringLiteral("id"), id);
    insert.setValue(QStringLiteral("nome"), name);
    insert.setValue(QStringLiteral("usuario"), login);
    insert.setValue(QStringLiteral("senha"), hash);
    insert.setValue(QStringLiteral("nivel"), qint64{level});
    insert.execute();
    transaction.commit();
    return id;
}

void changePassword(Connection& connection, const QString& login, const QString& password)
{
    const QString hash = PasswordHash::hash(password);
    Transaction transaction(connection);
    Statement update(transaction, QStringLiteral("UPDATE ACESSO SET SENHA = :senha WHERE USUARIO = :usuario"));
    update.setValue(QStringLiteral("senha"), hash);
    update.setValue(QStringLiteral("usuario"), login);
    update.execute();
    if (update.affectedRows() == 0)
        throw DatabaseError(QStringLiteral("Não há usuário \"%1\".").arg(login));
    transaction.commit();
}

} // namespace db::UserAccounts
