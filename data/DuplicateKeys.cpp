#include "data/DuplicateKeys.h"

#include "common/UFuncoes.h"

#include <algorithm>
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
    QString text = name.simplified();
    const bool plainAlready = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!plainAlready) {
        // Decomposed, every accent is a combining mark of its own, and goes.
        const QString decomposed = text.normalized(QString::NormalizationForm_D);
        text.clear();
        text.reserve(decomposed.size());
        for (const QChar c : decomposed) {
            if (c.isMark())
                continue;
            if (c.unicode() < 0x80)
                text += c;
            else
                text += unmarkedLetter(c);
        }
    }
    return text.toUpper();
}

QString nameKey(const QString& name, const QDate& birth)
{
    const QString plain = plainName(name);
    if (plain.isEmpty() || !birth.isValid())
        return {};
    return plain + u'|' + birth.toString(Qt::ISODate);
}

} // namespace duplicates
