#pragma once

#include "data/dataset/Field.h"
#include "data/dataset/RowFormat.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace db {

// A client dataset's filter: terms "column op 'literal'" joined by "and", where op is
// "=", ">=", "<=", "like" ("%" matches any run of characters) or "ilike" (a "like" that
// ignores the case of letters, for free text typed in any case). Column names match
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
    static FilterExpression parse(const QString& text, const std::vector<Field>& fields, const FieldResolver& resolve);

    // A text as a filter literal: in single quotes, embedded quotes doubled.
    static QString quoted(const QString& text);

    bool isEmpty() const { return m_terms.empty(); }

    // A quick first test: a row passes only if the first eight bytes of one text field,
    // read big-endian and masked, equal `prefix`. Lets a search over a large register
    // skip most rows without reading them. field is -1 when no term allows it.
    struct Probe {
        int field = -1;
        uint64_t prefix = 0;
        uint64_t mask = 0;
        bool decides = false; // the whole filter is this test: no row needs reading
    };
    const Probe& probe() const { return m_probe; }
    static uint64_t leadingBytes(std::string_view bytes);
    bool matches(const uint8_t* row, const RowFormat& format, const LookupReader& lookup) const;

private:
    enum class Op { Equal, GreaterOrEqual, LessOrEqual, Like, In };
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
        std::vector<std::string> choices;  // "in": the texts of the list, in UTF-8
        bool anchoredStart = true;
        bool anchoredEnd = true;
        bool foldCase = false; // "ilike": pattern and value compared in capitals
    };

    bool matchesTerm(const Term& term, const uint8_t* row, const RowFormat& format, const LookupReader& lookup) const;
    static bool compareBytes(const Term& term, std::string_view value);
    static bool compareNumber(const Term& term, double value);
    static bool like(const Term& term, std::string_view value);
    static void prepareLiteral(Term& term, const QString& literal, const QString& column);

    void chooseProbe();

    std::vector<Term> m_terms;
    Probe m_probe;
};

} // namespace db
