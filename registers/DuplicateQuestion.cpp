#include "registers/DuplicateQuestion.h"

#include "common/Dialogs.h"
#include "data/dataset/ClientDataSet.h"

#include <QStringList>

using namespace Qt::StringLiterals;

DuplicateQuestion::DuplicateQuestion(db::ClientDataSet* rows, const DuplicateFields& fields, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
    , m_index(rows, fields)
{
}

QString DuplicateQuestion::describe(db::RecordHandle record) const
{
    auto text = [&](const QString& name) {
        const int field = m_rows->fieldIndex(name);
        return db::ClientDataSet::displayText(m_rows->fields()[static_cast<size_t>(field)],
                                              m_rows->storedValue(record, field));
    };
    const DuplicateFields& fields = m_index.fields();
    return u"%1 (%2, %3, %4)"_s.arg(text(fields.name), text(fields.number), text(fields.date), text(fields.status));
}

bool DuplicateQuestion::allowsSaving()
{
    if (m_rows->state() != db::ClientDataSet::State::Insert)
        return true;
    const DuplicateFields& fields = m_index.fields();
    const db::Value birth = m_rows->value(fields.birthDate);
    const std::vector<db::RecordHandle> matches =
        m_index.matches(m_rows->asString(fields.cpf), m_rows->asString(fields.name),
                        std::holds_alternative<QDate>(birth) ? std::get<QDate>(birth) : QDate(), shownMatches);
    if (matches.empty())
        return true;
    QStringList lines;
    for (db::RecordHandle record : matches)
        lines << describe(record);
    // One match reads as a sentence; several are listed a line each.
    const QString text = lines.size() == 1 ? u"Possível duplicidade: %1. Salvar assim mesmo?"_s.arg(lines.first())
                                           : u"Possível duplicidade:\n%1\nSalvar assim mesmo?"_s.arg(lines.join(u'\n'));
    return Dialogs::current().question(u"Possível duplicidade"_s, text, Dialogs::Icon::Warning, true);
}
