#pragma once

#include "Field.h"
#include "RowFormat.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace db {

// A client dataset's filter: terms "column op 'literal'" joined by "and", where op is
// "=", ">=", "<=" or "like" ("%" matches any run of characters). Column names match
// whatever their case; a date column takes a 'dd/mm/yyyy' literal. An unset (NULL)
// value never passes "like", ">=" or "<="; with "=" it passes only the literal ''.
// Parsed once; evaluated per row without allocating.
class FilterExpression {
public:
    // Finds a field by name (any case) and returns its index, or -1.
    using FieldResolver = std::function<int(const QString& name)>;
    // Reads a lookup field of a row.
    using LookupReader = std::function<Value(const uint8_t* row, int field)>;

    FilterExpression() = default;

    // Throws DatabaseError with a message for the clerk when the text cannot be read.
    static FilterExpression parse(const QString& text, const std::vector<Field>& fields,
                                  const FieldResolver& resolve);

    bool isEmpty() const { return m_terms.empty(); }
    bool matches(const uint8_t* row, const RowFormat& format, const LookupReader& lookup) const;

private:
    enum class Op { Equal, GreaterOrEqual, LessOrEqual, Like };
    enum class Compare { Bytes, Number, Display };

    struct Term {
        int field = -1;
        bool lookup = false;
        FieldType type = FieldType::Text;
        Op op = Op::Equal;
        Compare compare = Compare::Bytes;
        bool literalEmpty = false;
        std::string bytes;                 // the literal in UTF-8
        double number = 0;                 // the literal as a number, date or time code
        std::vector<std::string> segments; // "like": the pattern split at each "%"
        bool anchoredStart = true;
        bool anchoredEnd = true;
    };

    bool matchesTerm(const Term& term, const uint8_t* row, const RowFormat& format,
                     const LookupReader& lookup) const;
    static bool compareBytes(const Term& term, std::string_view value);
    static bool compareNumber(const Term& term, double value);
    static bool like(const Term& term, std::string_view value);
    static void prepareLiteral(Term& term, const QString& literal, const QString& column);

    std::vector<Term> m_terms;
};

} // namespace db
