#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {

// Builds the filter texts the screens set on their datasets, so that no screen spells
// filter syntax or quotes a literal by hand. The texts are the ones the clerks' searches
// have always produced: a first equality reads "column = 'value'", a further one is glued
// to the closing quote before it as "and column ='value'".
class Filter {
public:
    // "column = 'value'"
    static Filter equals(const QString& column, const QString& value);
    // "column like 'prefix%'": the rows whose column starts with the prefix.
    static Filter startsWith(const QString& column, const QString& prefix);
    // "column ilike 'prefix%'": the same, ignoring letter case.
    static Filter startsWithAnyCase(const QString& column, const QString& prefix);
    // "column ilike '%text%'": the rows whose column holds the text anywhere, in any case.
    static Filter containsAnyCase(const QString& column, const QString& text);
    // "column in ('a', 'b')": the rows whose text column equals one of the values (at
    // least one).
    static Filter oneOf(const QString& column, const QStringList& values);
    // "column>='dd/mm/yyyy' and column<='dd/mm/yyyy'", both days included.
    static Filter between(const QString& column, const QDate& from, const QDate& to);

    // Adds "and column ='value'" right after the previous term.
    Filter andEquals(const QString& column, const QString& value) const;

    const QString& text() const { return m_text; }
    operator const QString&() const { return m_text; }

private:
    explicit Filter(QString text)
        : m_text(std::move(text))
    {
    }

    QString m_text;
};

} // namespace db
