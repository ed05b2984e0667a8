/*
 * Parses and evaluates the filter language of client datasets: terms of the form field op
 * 'literal' joined by "and", where op is =, >=, <=, like, ilike or in (...). parse runs
 * FilterLexer over the text and resolves each field name. prepareLiteral then decides whether each
 * term compares raw bytes, display text or numbers. chooseProbe picks one term whose leading bytes
 * can pre-screen rows. matches requires every term to hold and dispatches through matchesTerm to
 * compareBytes, compareNumber or like.
 */
#include "data/dataset/FilterExpression.h"

#include "common/ShortDate.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"

#include <algorithm>

namespace db {

namespace {

// Splits the filter text into words, operators and quoted literals.
class FilterLexer {
public:
    enum class Kind { End, Word, Operator, Literal };
    struct Token {
        Kind kind = Kind::End;
        QString text;
    };

    explicit FilterLexer(const QString& text)
        : m_text(text)
    {
    }

    // Skips whitespace and returns one token, or End when the text runs out. A word starts with a
    // letter or underscore and may contain digits, underscores and $. The only operators are =,
    // >=, <=, parentheses and commas; a lone < or > throws.
    Token next()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
        if (m_at >= m_text.size())
            return {};
        const QChar c = m_text[m_at];
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_at;
            while (m_at < m_text.size() &&
                   (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_' || m_text[m_at] == u'$'))
                ++m_at;
            return {Kind::Word, m_text.mid(start, m_at - start)};
        }
        if (c == u'\'')
            return literal();
        if (c == u'=') {
            ++m_at;
            return {Kind::Operator, QStringLiteral("=")};
        }
        if (c == u'(' || c == u')' || c == u',') {
            ++m_at;
            return {Kind::Operator, QString(c)};
        }
        if ((c == u'>' || c == u'<') && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'=') {
            m_at += 2;
            return {Kind::Operator, QString(c) + u'='};
        }
        throw error(QStringLiteral("caractere inesperado \"%1\"").arg(c));
    }

    // Returns the error rather than throwing it, so callers write throw lexer.error(...); the
    // message includes the whole filter text.
    DatabaseError error(const QString& what) const
    {
        return DatabaseError(QStringLiteral("Filtro inválido (%1): %2").arg(what, m_text));
    }

private:
    // A doubled quote inside a literal stands for one quote, so 'O''Brien' yields O'Brien. A
    // literal with no closing quote throws.
    Token literal()
    {
        QString value;
        ++m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (c != u'\'') {
                value += c;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == u'\'') {
                value += u'\'';
                ++m_at;
                continue;
            }
            return {Kind::Literal, value};
        }
        throw error(QStringLiteral("aspas sem fechamento"));
    }

    // Held by reference, so the lexer must not outlive the text it was given; parse keeps both in
    // one scope.
    const QString& m_text;
    qsizetype m_at = 0;
};

bool isWord(const FilterLexer::Token& token, const char* word)
{
    // Matches regardless of case, so AND, And and and are all accepted.
    return token.kind == FilterLexer::Kind::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::string_view viewOf(const std::string& s)
{
    return {s.data(), s.size()};
}

// The text a control shows for a non-text value, for "like" against numbers and dates.
QString displayOf(const Value& value)
{
    if (const auto* n = std::get_if<qint64>(&value))
        return QString::number(*n);
    if (const auto* d = std::get_if<double>(&value))
        return QString::number(*d);
    if (const auto* date = std::get_if<QDate>(&value))
        return date->toString(shortDateFormat());
    if (const auto* time = std::get_if<QTime>(&value))
        return time->toString(QStringLiteral("HH:mm:ss"));
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

} // namespace

// It's becomes 'It''s', which FilterLexer::literal reads back as It's.
QString FilterExpression::quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

FilterExpression FilterExpression::parse(const QString& text, const std::vector<Field>& fields,
                                         const FieldResolver& resolve)
{
    // Text that is empty or only spaces gives an expression with no terms, which matches every
    // row. Otherwise the grammar is strictly term (and term)*, with no other connective, and any
    // token out of place throws DatabaseError.
    FilterExpression expression;
    FilterLexer lexer(text);
    FilterLexer::Token token = lexer.next();
    // This returns before chooseProbe runs.
    if (token.kind == FilterLexer::Kind::End)
        return expression;
    for (;;) {
        if (token.kind != FilterLexer::Kind::Word)
            throw lexer.error(QStringLiteral("esperava o nome de um campo"));
        Term term;
        term.field = resolve(token.text);
        if (term.field < 0)
            throw lexer.error(QStringLiteral("o campo \"%1\" não existe").arg(token.text));
        const Field& field = fields[static_cast<size_t>(term.field)];
        term.lookup = field.kind == FieldKind::Lookup;
        term.type = field.type;

        const FilterLexer::Token op = lexer.next();
        if (isWord(op, "in")) {
            // "column in ('a', 'b')": a text equal to one of the list's.
            if (field.type != FieldType::Text && field.type != FieldType::FixedText)
                throw lexer.error(QStringLiteral("\"in\" compara só campos de texto"));
            term.op = Op::In;
            term.compare = Compare::Bytes;
            FilterLexer::Token next = lexer.next();
            if (next.kind != FilterLexer::Kind::Operator || next.text != u'(')
                throw lexer.error(QStringLiteral("esperava ( depois de in"));
            do {
                const FilterLexer::Token literal = lexer.next();
                if (literal.kind != FilterLexer::Kind::Literal)
                    throw lexer.error(QStringLiteral("esperava um valor entre aspas simples"));
                term.choices.push_back(literal.text.toStdString());
                term.literalEmpty = term.literalEmpty || literal.text.isEmpty(); // '' also takes unset
                next = lexer.next();
            } while (next.kind == FilterLexer::Kind::Operator && next.text == u',');
            if (next.kind != FilterLexer::Kind::Operator || next.text != u')')
                throw lexer.error(QStringLiteral("esperava , ou ) na lista de valores"));
        } else {
            if (isWord(op, "like") || isWord(op, "ilike")) {
                term.op = Op::Like;
                term.foldCase = isWord(op, "ilike");
            } else if (op.kind == FilterLexer::Kind::Operator && op.text != u'(' && op.text != u')' && op.text != u',')
                term.op = op.text == u'=' ? Op::Equal
                                          : (op.text == QLatin1String(">=") ? Op::GreaterOrEqual : Op::LessOrEqual);
            else
                throw lexer.error(QStringLiteral("esperava =, >=, <=, like, ilike ou in depois de %1").arg(token.text));
            const FilterLexer::Token literal = lexer.next();
            if (literal.kind != FilterLexer::Kind::Literal)
                throw lexer.error(QStringLiteral("esperava um valor entre aspas simples"));
            prepareLiteral(term, literal.text, token.text);
        }
        expression.m_terms.push_back(std::move(term));

        token = lexer.next();
        if (token.kind == FilterLexer::Kind::End) {
            expression.chooseProbe();
            return expression;
        }
        if (!isWord(token, "and"))
            throw lexer.error(QStringLiteral("esperava \"and\" entre as condições"));
        token = lexer.next();
    }
}

// Case-sensitive like on a text or blob field compares raw bytes. ilike, and like on any other
// field, compares display text, upper-casing both pattern and value for ilike. The other operators
// compare bytes on text fields and numbers elsewhere. For example, like 'Jo%ão' gives segments Jo
// and ão, anchored at both ends, while '%ana%' gives one unanchored segment ana.
void FilterExpression::prepareLiteral(Term& term, const QString& literal, const QString& column)
{
    term.literalEmpty = literal.isEmpty();
    term.bytes = literal.toStdString();
    const bool textual = term.type == FieldType::Text || term.type == FieldType::FixedText ||
                         term.type == FieldType::Blob;
    if (term.op == Op::Like) {
        term.compare = textual && !term.foldCase ? Compare::Bytes : Compare::Display;
        term.anchoredStart = !literal.startsWith(u'%');
        term.anchoredEnd = !literal.endsWith(u'%');
        const QString pattern = term.foldCase ? literal.toUpper() : literal;
        for (const QString& piece : pattern.split(u'%', Qt::SkipEmptyParts))
            term.segments.push_back(piece.toStdString());
        return;
    }
    if (textual) {
        term.compare = Compare::Bytes;
        return;
    }
    term.compare = Compare::Number;
    if (term.literalEmpty)
        return; // only an unset value equals ''
    bool ok = false;
    switch (term.type) {
    case FieldType::Date: {
        // A date is parsed as d/M/yyyy and encoded with Statement::encodeDate, the same encoding
        // matchesTerm applies to dates read as values.
        const QDate date = QDate::fromString(literal.trimmed(), QStringLiteral("d/M/yyyy"));
        ok = date.isValid();
        term.number = ok ? Statement::encodeDate(date) : 0;
        break;
    }
    case FieldType::Time: {
        // Seconds are optional: "9:30" fails the first format and parses as 09:30:00 with the
        // second.
        QTime time = QTime::fromString(literal.trimmed(), QStringLiteral("H:m:s"));
        if (!time.isValid())
            time = QTime::fromString(literal.trimmed(), QStringLiteral("H:m"));
        ok = time.isValid();
        term.number = ok ? Statement::encodeTime(time) : 0;
        break;
    }
    default:
        term.number = literal.trimmed().toDouble(&ok);
        break;
    }
    if (!ok)
        throw DatabaseError(
            QStringLiteral("Filtro inválido: \"%1\" não é um valor válido para o campo %2.").arg(literal, column));
}

// Uses the same big-endian packing as the sort key: the first 8 bytes, padded with zeros.
uint64_t FilterExpression::leadingBytes(std::string_view bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value = (value << 8) | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u);
    return value;
}

// Takes the first term that compares the stored bytes of a non-lookup, non-blob field and has
// known leading text, either the first segment of an anchored like or a non-empty equality
// literal. The mask keeps only the known bytes: for 'Jo%', bytes is 2, mask is 0xFFFF000000000000
// and prefix is 0x4A6F000000000000.
void FilterExpression::chooseProbe()
{
    for (const Term& term : m_terms) {
        if (term.lookup || term.compare != Compare::Bytes || term.type == FieldType::Blob)
            continue;
        std::string_view known;
        if (term.op == Op::Like && term.anchoredStart && !term.segments.empty())
            known = viewOf(term.segments.front());
        else if (term.op == Op::Equal && !term.literalEmpty)
            known = viewOf(term.bytes);
        if (known.empty())
            continue;
        const size_t bytes = std::min<size_t>(8, known.size());
        m_probe.field = term.field;
        m_probe.prefix = leadingBytes(known.substr(0, bytes));
        m_probe.mask = ~uint64_t{0} << (8 * (8 - bytes));
        // An unset value's leading bytes read as zero, which no typed text matches.
        m_probe.decides = m_probe.prefix != 0 && m_terms.size() == 1 && term.op == Op::Like && !term.anchoredEnd &&
                          term.segments.size() == 1 && known.size() <= 8;
        return;
    }
}

bool FilterExpression::matches(const uint8_t* row, const RowFormat& format, const LookupReader& lookup) const
{
    // Stops at the first failing term; an expression with no terms matches every row.
    for (const Term& term : m_terms)
        if (!matchesTerm(term, row, format, lookup))
            return false;
    return true;
}

bool FilterExpression::matchesTerm(const Term& term, const uint8_t* row, const RowFormat& format,
                                   const LookupReader& lookup) const
{
    // Lookup and display terms read a typed Value. A NULL value matches only = or in with an empty
    // literal. A numeric term on a lookup converts integers, doubles, dates and times to one
    // double before comparing.
    if (term.lookup || term.compare == Compare::Display) {
        const Value value = term.lookup ? lookup(row, term.field) : format.value(row, term.field);
        if (isNull(value))
            return (term.op == Op::Equal || term.op == Op::In) && term.literalEmpty;
        if (term.compare == Compare::Number) {
            double number = 0;
            if (const auto* n = std::get_if<qint64>(&value))
                number = static_cast<double>(*n);
            else if (const auto* d = std::get_if<double>(&value))
                number = *d;
            else if (const auto* date = std::get_if<QDate>(&value))
                number = Statement::encodeDate(*date);
            else if (const auto* time = std::get_if<QTime>(&value))
                number = Statement::encodeTime(*time);
            return compareNumber(term, number);
        }
        const QString shown = displayOf(value);
        const std::string text = (term.foldCase ? shown.toUpper() : shown).toStdString();
        return term.op == Op::Like ? like(term, text) : compareBytes(term, text);
    }
    if (format.isNull(row, term.field))
        return (term.op == Op::Equal || term.op == Op::In) && term.literalEmpty;
    if (term.compare == Compare::Bytes) {
        const std::string_view value = format.bytes(row, term.field);
        return term.op == Op::Like ? like(term, value) : compareBytes(term, value);
    }
    if (term.literalEmpty)
        return false; // a set number or date never equals ''
    switch (term.type) {
    case FieldType::Float:
        return compareNumber(term, format.fixedDouble(row, term.field));
    case FieldType::Time:
        // Time values are read as unsigned, the same way sortRecords reads them.
        return compareNumber(term, static_cast<uint32_t>(format.fixed32(row, term.field)));
    default:
        return compareNumber(term, format.fixed32(row, term.field));
    }
}

bool FilterExpression::compareBytes(const Term& term, std::string_view value)
{
    // A plain byte-wise comparison, so >= and <= on text follow byte order, not locale: 'b' (0x62)
    // sorts after 'B' (0x42).
    const int order = value.compare(viewOf(term.bytes));
    switch (term.op) {
    case Op::Equal:
        return order == 0;
    case Op::GreaterOrEqual:
        return order >= 0;
    case Op::LessOrEqual:
        return order <= 0;
    case Op::In:
        // in compares against the list only and ignores term.bytes.
        return std::find(term.choices.begin(), term.choices.end(), value) != term.choices.end();
    case Op::Like:
        break;
    }
    return false;
}

bool FilterExpression::compareNumber(const Term& term, double value)
{
    switch (term.op) {
    case Op::Equal:
        return value == term.number;
    case Op::GreaterOrEqual:
        return value >= term.number;
    case Op::LessOrEqual:
        return value <= term.number;
    case Op::In:
    case Op::Like:
        break;
    }
    return false;
}

bool FilterExpression::like(const Term& term, std::string_view value)
{
    // Matches greedily from left to right: an anchored first segment must be a prefix, middle
    // segments are found at their earliest position after the previous match, and an anchored last
    // segment must be a suffix that does not overlap the part already matched. For example,
    // 'a%b%c' against "axbyc" matches a at 0, finds b at 2 (at becomes 3), then c is a suffix with
    // 5 >= 3+1.
    const auto& segments = term.segments;
    if (segments.empty())
        return !term.anchoredStart || value.empty(); // "%" matches everything, "" only the empty text
    size_t at = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string_view piece = viewOf(segments[i]);
        const bool last = i + 1 == segments.size();
        if (i == 0 && term.anchoredStart) {
            if (value.substr(0, piece.size()) != piece)
                return false;
            at = piece.size();
        } else if (last && term.anchoredEnd) {
            return value.size() >= at + piece.size() && value.substr(value.size() - piece.size()) == piece;
        } else {
            const size_t found = value.find(piece, at);
            if (found == std::string_view::npos)
                return false;
            at = found + piece.size();
        }
        // With one segment anchored at both ends, as in like 'abc', this requires the whole value
        // to equal it.
        if (last)
            return !term.anchoredEnd || at == value.size();
    }
    return true;
}

} // namespace db
