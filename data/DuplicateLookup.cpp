/*
 * Finds stored records that may be the same child as the one about to be saved, by asking the
 * database rather than the client datasets. The CPF and the name with the birth date become keys
 * through cpfKey and nameKey, and up to two queries run in one transaction. The SQL only narrows
 * by CPF text or birth date, so each fetched row is checked again with the same key functions.
 * Rows found by CPF come first, a record number is never listed twice, and fetching stops at the
 * limit.
 */
#include "data/DuplicateLookup.h"

#include "data/DuplicateKeys.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <algorithm>

namespace duplicates {

namespace {

// The CPF as the screens' mask stores it: "529.982.247-25".
QString masked(const QString& digits)
{
    // Only given the eleven digits cpfKey returns, so each slice is full and the result is always
    // fourteen characters.
    return QStringLiteral("%1.%2.%3-%4").arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
}

// A value that holds no text, such as a null column, reads as an empty string, which nameKey then
// turns into an empty key that never matches.
QString textOf(const db::Value& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

} // namespace

std::vector<StoredMatch> storedMatches(db::Connection& connection, const DuplicateFields& fields, const QString& cpf,
                                       const QString& name, const QDate& birth, size_t limit)
{
    const QString cpfDigits = cpfKey(cpf);
    const QString wantedName = nameKey(name, birth);
    std::vector<StoredMatch> found;
    // With no usable key or a limit of zero, no transaction is opened at all.
    if (limit == 0 || (cpfDigits.isEmpty() && wantedName.isEmpty()))
        return found;
    const QString columns = QStringLiteral("%1, %2, %3, %4, %5, %6")
                                .arg(fields.number, fields.name, fields.date, fields.status, fields.cpf,
                                     fields.birthDate);
    // One snapshot for both queries, so both read the same state of the table.
    db::Transaction transaction(connection, db::Transaction::Isolation::Snapshot);
    // Shared by both queries. Columns 0 to 3 fill the match, while 4 (CPF) and 5 (birth date) are
    // only read by the checks. A row already listed by number is skipped before its check runs.
    auto collect = [&](db::Statement& select, auto&& matches) {
        while (found.size() < limit && select.fetch()) {
            StoredMatch match{select.value(0), select.value(1), select.value(2), select.value(3)};
            const bool listed = std::ranges::any_of(found,
                                                    [&](const StoredMatch& m) { return m.number == match.number; });
            if (!listed && matches(select))
                found.push_back(std::move(match));
        }
    };
    if (!cpfDigits.isEmpty()) {
        db::Statement select(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (:digits, :masked)")
                                              .arg(columns, fields.table, fields.cpf));
        select.setValue(QStringLiteral("digits"), cpfDigits);
        select.setValue(QStringLiteral("masked"), masked(cpfDigits));
        // The IN only finds the two exact spellings, so the stored text is reduced with cpfKey to
        // confirm it is the same valid CPF.
        collect(select, [&](const db::Statement& row) { return cpfKey(row.text(4)) == cpfDigits; });
    }
    if (!wantedName.isEmpty()) {
        db::Statement select(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :birth")
                                              .arg(columns, fields.table, fields.birthDate));
        select.setValue(QStringLiteral("birth"), birth);
        collect(select,
                [&](const db::Statement& row) { return nameKey(textOf(row.value(1)), row.date(5)) == wantedName; });
    }
    return found;
}

} // namespace duplicates
