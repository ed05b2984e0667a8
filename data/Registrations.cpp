/*
 * Asks the annual registration and class enrolment tables questions directly. Each call opens its
 * own transaction, so the answer reflects what the database holds at that moment, including rows
 * written by other workstations since the client datasets were read.
 */
#include "data/Registrations.h"

#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db::Registrations {

std::optional<QString> inscriptionHolder(Connection& connection, const QString& inscription, const QString& baseYear,
                                         qint64 exceptCode)
{
    Transaction transaction(connection);
    // With several other holders, FIRST 1 with ORDER BY CODIGO returns the one with the lowest
    // code. IS NOT DISTINCT FROM lets an empty base year, bound as null below, match rows whose
    // year is null.
    Statement select(transaction, QStringLiteral("SELECT FIRST 1 NOME_ALUNO FROM CAD_ESCOLAR_ANUAL "
                                                 "WHERE CONTROLE_INTERNO = :numero "
                                                 "AND ANO_BASE IS NOT DISTINCT FROM :ano AND CODIGO <> :codigo "
                                                 "ORDER BY CODIGO"));
    select.setValue(QStringLiteral("numero"), inscription);
    select.setValue(QStringLiteral("ano"), baseYear.isEmpty() ? Value() : Value(baseYear));
    // Excludes the registration being edited, so its own number does not count against it.
    select.setValue(QStringLiteral("codigo"), exceptCode);
    if (!select.fetch())
        return std::nullopt;
    return select.text(0);
}

QList<qint64> missing(Connection& connection, const QList<qint64>& codes)
{
    // One statement serves every code. An empty list yields an empty result, and a code repeated
    // in the input is reported as often as it appears.
    Transaction transaction(connection);
    Statement select(transaction, QStringLiteral("SELECT COUNT(*) FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = :codigo"));
    QList<qint64> gone;
    for (const qint64 code : codes) {
        select.setValue(QStringLiteral("codigo"), code);
        // Re-runs the count with the newly bound code before reading its single row.
        select.execute();
        if (select.fetch() && select.intValue(0) == 0)
            gone << code;
    }
    return gone;
}

QList<qint64> classGroupsOf(Connection& connection, qint64 code, qint64 exceptGroup)
{
    Transaction transaction(connection);
    // DISTINCT collapses several lines of the same group into one id. Excluding `exceptGroup` in
    // SQL keeps the group being edited out of the answer.
    Statement select(transaction, QStringLiteral("SELECT DISTINCT ID FROM ENTURMACAO_DETALHES "
                                                 "WHERE ID_ALUNO = :codigo AND ID <> :turma ORDER BY ID"));
    select.setValue(QStringLiteral("codigo"), code);
    select.setValue(QStringLiteral("turma"), exceptGroup);
    QList<qint64> groups;
    while (select.fetch())
        groups << select.intValue(0);
    return groups;
}

QStringList classNamesOf(Connection& connection, qint64 code)
{
    Transaction transaction(connection);
    // LEFT JOINs keep a group whose class or school row is absent; those columns then come back
    // empty. DISTINCT on the group id joins one line per group.
    Statement select(transaction, QStringLiteral("SELECT DISTINCT E.ID, T.TURMA, S.ESCOLA FROM ENTURMACAO_DETALHES D "
                                                 "JOIN ENTURMACAO E ON E.ID = D.ID "
                                                 "LEFT JOIN TURMAS T ON T.ID = E.ID_TURMAS "
                                                 "LEFT JOIN ESCOLA S ON S.ID_ESCOLA = E.ID_ESCOLA "
                                                 "WHERE D.ID_ALUNO = :codigo ORDER BY E.ID"));
    select.setValue(QStringLiteral("codigo"), code);
    QStringList names;
    while (select.fetch()) {
        QStringList parts;
        // Blank parts are dropped, so a group with a school but no class reads as the school
        // alone. With neither, group 12 reads as "turma 12".
        for (int column : {1, 2})
            if (!select.text(column).trimmed().isEmpty())
                parts << select.text(column).trimmed();
        names << (parts.isEmpty() ? QStringLiteral("turma %1").arg(select.intValue(0))
                                  : parts.join(QStringLiteral(" - ")));
    }
    return names;
}

} // namespace db::Registrations
