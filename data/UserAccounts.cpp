#include "data/UserAccounts.h"

#include "common/PasswordHash.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <QStringList>

namespace db::UserAccounts {

namespace {

QList<qint64> idsWithLogin(Transaction& transaction, const QString& login)
{
    Statement select(transaction, QStringLiteral("SELECT ID_SENHA FROM ACESSO WHERE USUARIO = :usuario "
                                                 "ORDER BY ID_SENHA"));
    select.setValue(QStringLiteral("usuario"), login);
    QList<qint64> ids;
    while (select.fetch())
        ids << select.intValue(0);
    return ids;
}

// The rows an administrator means by `login`: those the database finds equal to it (its
// comparison ignores trailing blanks), or else those that differ from it only in case or
// in blanks around it, as an older system may have stored them.
QList<qint64> idsMeantBy(Transaction& transaction, const QString& login)
{
    const QList<qint64> exact = idsWithLogin(transaction, login);
    if (!exact.isEmpty())
        return exact;
    const QString wanted = login.trimmed();
    Statement select(transaction, QStringLiteral("SELECT ID_SENHA, USUARIO FROM ACESSO ORDER BY ID_SENHA"));
    QList<qint64> ids;
    while (select.fetch())
        if (!wanted.isEmpty() && select.text(1).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            ids << select.intValue(0);
    return ids;
}

QString alreadyTaken(const QString& login)
{
    return QStringLiteral("Já existe um usuário com o login \"%1\".").arg(login);
}

} // namespace

bool hasAnyUser(Connection& connection)
{
    Transaction transaction(connection);
    Statement statement(transaction, QStringLiteral("SELECT FIRST 1 ID_SENHA FROM ACESSO"));
    return statement.fetch();
}

qint64 addUser(Connection& connection, const QString& login, const QString& name, int level, const QString& password)
{
    if (login.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("O nome de usuário não pode ficar vazio."));
    {
        Transaction transaction(connection);
        if (!idsWithLogin(transaction, login).isEmpty())
            throw DatabaseError(alreadyTaken(login));
    }
    const QString hash = PasswordHash::hash(password);
    // The check and the insert in one transaction that holds the users table: another
    // adding the same login at the same moment waits, then finds this one's row. (Older
    // databases may hold duplicate logins, so no unique constraint can do this.)
    Transaction transaction(connection, QStringLiteral("ACESSO"));
    if (!idsWithLogin(transaction, login).isEmpty())
        throw DatabaseError(alreadyTaken(login));
    Statement generate(transaction, QStringLiteral("EXECUTE PROCEDURE SP_GEN_USUARIO_ID"));
    generate.execute();
    const qint64 id = generate.intValue(0);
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
    Transaction transaction(connection);
    const QList<qint64> ids = idsMeantBy(transaction, login);
    if (ids.isEmpty())
        throw DatabaseError(QStringLiteral("Não há usuário \"%1\".").arg(login));
    if (ids.size() > 1) {
        QStringList codes;
        for (qint64 id : ids)
            codes << QString::number(id);
        throw DatabaseError(QStringLiteral("O login \"%1\" pertence a %2 usuários (códigos %3); altere a senha de "
                                           "cada um na tela de usuários.")
                                .arg(login)
                                .arg(ids.size())
                                .arg(codes.join(QStringLiteral(", "))));
    }
    Statement update(transaction, QStringLiteral("UPDATE ACESSO SET SENHA = :senha WHERE ID_SENHA = :id"));
    update.setValue(QStringLiteral("senha"), PasswordHash::hash(password));
    update.setValue(QStringLiteral("id"), ids.front());
    update.execute();
    // Tables brought from elsewhere may repeat an id: never change someone else's password.
    if (update.affectedRows() != 1)
        throw DatabaseError(QStringLiteral("O código %1 do usuário \"%2\" se repete na tabela ACESSO; nada foi "
                                           "alterado. Dê um código só seu a cada usuário na tela de usuários.")
                                .arg(ids.front())
                                .arg(login));
    transaction.commit();
}

bool loginTakenByAnother(Connection& connection, const QString& login, qint64 id)
{
    if (login.trimmed().isEmpty())
        return false;
    Transaction transaction(connection);
    const QList<qint64> ids = idsWithLogin(transaction, login);
    return !ids.isEmpty() && !ids.contains(id);
}

} // namespace db::UserAccounts
