#include "data/DuplicateKeys.h"

#include "common/UFuncoes.h"

#include <array>
#include <utility>

namespace duplicates {

namespace {

constexpr qsizetype cpfDigits = 11;

// Latin letters whose mark is part of the letter, so decomposition leaves them whole.
QString unmarkedLetter(QChar c)
{
    static const std::array<std::pair<char16_t, const char*>, 12> letters{{
        {u'Ø', "O"},
        {u'ø', "o"},
        {u'Ł', "L"},
        {u'ł', "l"},
        {u'Đ', "D"},
        {u'đ', "d"},
        {u'Æ', "AE"},
        {u'æ', "ae"},
        {u'Œ', "OE"},
        {u'œ', "oe"},
        {u'ı', "i"},
        {u'ß', "ss"},
    }};
    for (const auto& [letter, plain] : letters)
        if (c == QChar(letter))
            return QString::fromLatin1(plain);
    return QString(c);
}

} // namespace

QString cpfKey(const QString& cpf)
{
    const QString digits = ApenasNumerosStr(cpf);
    // A number that cannot be a CPF (a placeholder of one digit repeated, say) is no one's.
    if (digits.size() != cpfDigits || digits.count(digits.front()) == cpfDigits || !TestaCpf(digits))
        return {};
    return digits;
}

QString plainName(const QString& name)
{
    // Decomposed, every accent is a combining mark of its own, and goes.
    const QString decomposed = name.simplified().normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        plain += c.unicode() < 0x80 ? QString(c) : unmarkedLetter(c);
    }
    return plain.toUpper();
}

QString nameKey(const QString& name, const QDate& birth)
{
    const QString plain = plainName(name);
    if (plain.isEmpty() || !birth.isValid())
        return {};
    return plain + u'|' + birth.toString(Qt::ISODate);
}

} // namespace duplicates
