/*
 * Shared text and date helpers: a CPF check-digit test, accent removal and digit extraction for
 * typed text, and age in years from two dates. TextoLimpo and TextoIdade are built on RACT and
 * IdadeEmAnos.
 */
#include "common/UFuncoes.h"

namespace {

int checkDigit(int sum)
{
    // Example: a sum of 162 leaves a rest of 8 and gives 3; a rest of 0 or 1 gives 0.
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool TestaCpf(const QString& cpf)
{
    // The last two characters are the check digits; a text shorter than two characters cannot hold
    // them.
    const qsizetype n = cpf.size() - 2;
    if (n < 0)
        return false;
    int first = 0;
    int second = 0;
    int k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = cpf[i];
        if (c == u'/' || c == u'-' || c == u'.')
            continue;
        // isDigit() accepts any Unicode decimal digit, and digitValue() gives its value.
        if (!c.isDigit())
            return false;
        ++k;
        // The k-th digit weighs 11 - k in the first sum and 12 - k in the second. For
        // 111.444.777-35 the sums are 162 and 198; 162 gives 3, and 198 + 2 * 3 = 204 gives 5, so
        // "35" matches.
        first += c.digitValue() * (11 - k);
        second += c.digitValue() * (12 - k);
    }
    const int d1 = checkDigit(first);
    const int d2 = checkDigit(second + 2 * d1);
    return cpf.right(2) == QString::number(d1) + QString::number(d2);
}

QString RACT(const QString& text)
{
    static const QString source = QStringLiteral("àâêôûãõáéíóúçüñÀÂÄÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString target = QStringLiteral("aaeouaoaeioucuNAAAEOUAOAEIOUCU");
    QString plain = text;
    for (QChar& c : plain) {
        const qsizetype at = source.indexOf(c);
        if (at >= 0)
            c = target[at];
    }
    return plain;
}

QString TextoLimpo(const QString& text)
{
    return RACT(text.trimmed());
}

QString ApenasNumerosStr(const QString& text)
{
    QString digits;
    // Only ASCII 0 to 9 count here, unlike the digit test in TestaCpf.
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

int IdadeEmAnos(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid())
        return -1;
    const qint64 days = std::abs(birth.daysTo(today));
    // The division truncates: 3652 days give 9 years and 3653 give 10.
    return static_cast<int>(static_cast<double>(days) / 365.25);
}

QString TextoIdade(const QDate& birth, const QDate& today)
{
    // A birth date still to come is a typing slip, not an age.
    const int years = birth > today ? -1 : IdadeEmAnos(birth, today);
    return years < 0 ? QString() : QString::number(years) + QStringLiteral(" Anos ");
}
