#include "data/Registrations.h"

#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db::Registrations {

std::optional<QString> inscriptionHolder(Connection& connection, const QString& inscription, const QString& baseYear,
                                         qint64 exceptCode)
{
    Transaction transaction(connection);
    Statement select(transaction, QStringLiteral("SELECT FIRST 1 NOME_ALUNO FROM CAD_ESCOLAR_ANUAL "
                                                 "WHERE CONTROLE_INTERNO = :numero "
                                                 "AND ANO_BASE IS NOT DISTINCT FROM :ano AND CODIGO <> :codigo "
                                                 "ORDER BY CODIGO"));
    select.setValue(QStringLiteral("numero"), inscription);
    select.setValue(QStringLiteral("ano"), baseYear.isEmpty() ? Value() : Value(baseYear));
    select.setValue(QStringLiteral("codigo"), exceptCode);
    if (!select.fetch())
        return std::nullopt;
    return select.text(0);
}

} // namespace db::Registrations
