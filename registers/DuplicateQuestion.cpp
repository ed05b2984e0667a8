/*
 * Warns before a new row is saved when it may duplicate one already known, matched by CPF, name
 * and birth date. allowsSaving acts only in insert state. It gathers matches first from the local
 * rows through the index built over them, then from the database until shownMatches are found,
 * skipping numbers already listed. It then asks the user in a warning dialog. Each match is shown
 * as its name followed by whichever of number, date and status have display text.
 */
#include "registers/DuplicateQuestion.h"

#include "common/Dialogs.h"
#include "data/DuplicateLookup.h"
#include "data/dataset/ClientDataSet.h"
#include "data/firebird/DatabaseError.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

DuplicateQuestion::DuplicateQuestion(db::ClientDataSet* rows, const DuplicateFields& fields, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
    , m_index(rows, fields)
{
}

QString DuplicateQuestion::describe(const duplicates::StoredMatch& match) const
{
    auto text = [&](const QString& name, const db::Value& value) {
        return db::ClientDataSet::displayText(m_rows->field(name), value);
    };
    const DuplicateFields& fields = m_index.fields();
    QStringList known;
    // Empty parts are left out, and with none the name stands alone: name N, number 12 and a blank
    // date and status read as "N (12)".
    for (const QString& each :
         {text(fields.number, match.number), text(fields.date, match.date), text(fields.status, match.status)})
        if (!each.isEmpty())
            known << each;
    const QString name = text(fields.name, match.name);
    return known.isEmpty() ? name : u"%1 (%2)"_s.arg(name, known.join(u", "_s));
}

std::vector<duplicates::StoredMatch> DuplicateQuestion::matches(const QString& cpf, const QString& name,
                                                                const QDate& birth)
{
    const DuplicateFields& fields = m_index.fields();
    auto stored = [&](db::RecordHandle record, const QString& column) {
        return m_rows->storedValue(record, m_rows->fieldIndex(column));
    };
    // What this workstation holds first: its rows not yet written are not in the database.
    std::vector<duplicates::StoredMatch> found;
    for (db::RecordHandle record : m_index.matches(cpf, name, birth, shownMatches))
        found.push_back({stored(record, fields.number), stored(record, fields.name), stored(record, fields.date),
                         stored(record, fields.status)});
    // Without a connection, or with shownMatches local rows already found, the database is not
    // asked.
    if (!m_rows->connection() || found.size() >= shownMatches)
        return found;
    try {
        for (duplicates::StoredMatch& match :
             duplicates::storedMatches(*m_rows->connection(), fields, cpf, name, birth, shownMatches)) {
            // A database row whose number is already in the list is skipped, so the same row is
            // not shown twice.
            const bool listed = std::ranges::any_of(found, [&](const duplicates::StoredMatch& each) {
                return each.number == match.number;
            });
            // The cap is checked for each row because the query can return up to shownMatches on
            // its own, on top of the local ones.
            if (!listed && found.size() < shownMatches)
                found.push_back(std::move(match));
        }
    } catch (const db::DatabaseError&) {
        // The database out of reach: the save that follows says so; the rows read are asked.
    }
    return found;
}

bool DuplicateQuestion::allowsSaving()
{
    // Edits of existing rows are never checked; only a row being inserted is.
    if (m_rows->state() != db::ClientDataSet::State::Insert)
        return true;
    const DuplicateFields& fields = m_index.fields();
    const db::Value birth = m_rows->value(fields.birthDate);
    const std::vector<duplicates::StoredMatch> found =
        matches(m_rows->asString(fields.cpf), m_rows->asString(fields.name),
                std::holds_alternative<QDate>(birth) ? std::get<QDate>(birth) : QDate());
    if (found.empty())
        return true;
    QStringList lines;
    for (const duplicates::StoredMatch& match : found)
        lines << describe(match);
    // One match reads as a sentence; several are listed a line each.
    const QString text = lines.size() == 1 ? u"Possível duplicidade: %1. Salvar assim mesmo?"_s.arg(lines.first())
                                           : u"Possível duplicidade:\n%1\nSalvar assim mesmo?"_s.arg(lines.join(u'\n'));
    return Dialogs::current().question(u"Possível duplicidade"_s, text, Dialogs::Icon::Warning, true);
}
