/*
 * Assembles filter texts in the syntax that FilterExpression::parse reads. Each value is quoted
 * with FilterExpression::quoted, which doubles any apostrophe inside it.
 */
#include "data/dataset/Filter.h"

#include "common/ShortDate.h"
#include "data/dataset/FilterExpression.h"

namespace db {

Filter Filter::equals(const QString& column, const QString& value)
{
    return Filter(column + QStringLiteral(" = ") + FilterExpression::quoted(value));
}

Filter Filter::startsWith(const QString& column, const QString& prefix)
{
    // A prefix of "Jo" gives: column like 'Jo%'.
    return Filter(column + QStringLiteral(" like ") + FilterExpression::quoted(prefix + u'%'));
}

Filter Filter::startsWithAnyCase(const QString& column, const QString& prefix)
{
    return Filter(column + QStringLiteral(" ilike ") + FilterExpression::quoted(prefix + u'%'));
}

Filter Filter::containsAnyCase(const QString& column, const QString& text)
{
    return Filter(column + QStringLiteral(" ilike ") + FilterExpression::quoted(u'%' + text + u'%'));
}

Filter Filter::oneOf(const QString& column, const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << FilterExpression::quoted(value);
    return Filter(column + QStringLiteral(" in (") + quoted.join(QStringLiteral(", ")) + u')');
}

Filter Filter::between(const QString& column, const QDate& from, const QDate& to)
{
    // Dates are written in shortDateFormat. The parser skips spaces between tokens, so no spaces
    // are needed around >= and <=.
    const auto day = [](const QDate& date) { return FilterExpression::quoted(date.toString(shortDateFormat())); };
    return Filter(column + QStringLiteral(">=") + day(from) + QStringLiteral(" and ") + column + QStringLiteral("<=") +
                  day(to));
}

Filter Filter::andEquals(const QString& column, const QString& value) const
{
    // m_text is used as it is, so "and" follows the previous closing quote with no space between:
    // equals then andEquals gives "c = 'x'and d ='y'".
    return Filter(m_text + QStringLiteral("and ") + column + QStringLiteral(" =") + FilterExpression::quoted(value));
}

} // namespace db
