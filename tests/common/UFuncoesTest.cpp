/*
 * Table tests for the helpers in UFuncoes: CPF check digits, extracting digits, replacing accented
 * letters, trimming with accent removal, and the age text. Each case pairs an input with the exact
 * expected output.
 */
#include "common/UFuncoes.h"

#include <gtest/gtest.h>

// Punctuation is optional, and the check digits decide validity. An empty or short string, a
// trailing blank or a letter among the digits makes the number invalid.
TEST(TestaCpf, ChecksTheTwoDigits)
{
    const struct {
        const char* cpf;
        bool valid;
    } cases[] = {
        {"529.982.247-25", true},
        {"529.982.247-24", false},
        {"52998224725", true},
        {"111.444.777-35", true},
        {"111.444.777-53", false},
        {"000.000.000-00", true},
        {"123.456.789-09", true},
        {"123.456.789-10", false},
        {"", false},
        {"1", false},
        {"529.982.247-2 ", false},
        {"52A.982.247-25", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestaCpf(QString::fromLatin1(c.cpf)), c.valid) << c.cpf;
}

TEST(ApenasNumerosStr, KeepsTheDigitsInOrder)
{
    EXPECT_EQ(ApenasNumerosStr(QStringLiteral("(11)91234-5678")), QStringLiteral("11912345678"));
    // Text with no digits gives an empty string, the same as a null input.
    EXPECT_EQ(ApenasNumerosStr(QStringLiteral("sem número")), QString());
    EXPECT_EQ(ApenasNumerosStr(QString()), QString());
}

// RACT maps one character to one character, so the second check keeps the length equal. Characters
// outside its table, including some accented ones, pass through unchanged, and lowercase ñ comes
// out as uppercase N.
TEST(RACT, ReplacesOnlyTheCharactersOfItsTable)
{
    const struct {
        const char* typed;
        const char* plain;
    } cases[] = {
        {"àâêôûãõáéíóúçüñ", "aaeouaoaeioucuN"},
        {"ÀÂÄÊÔÛÃÕÁÉÍÓÚÇÜ", "AAAEOUAOAEIOUCU"},
        {"äÑÈèìÌòÒùÙ", "äÑÈèìÌòÒùÙ"}, // not in the table
        {"JOÃO D'ÁVILA 50%", "JOAO D'AVILA 50%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(RACT(typed), QString::fromUtf8(c.plain)) << c.typed;
        EXPECT_EQ(RACT(typed).size(), typed.size()) << c.typed;
    }
}

// Blanks and tabs are trimmed from both ends before the accents are replaced; input that is only
// blanks gives an empty string.
TEST(TextoLimpo, TrimsBothEndsThenRemovesTheAccents)
{
    EXPECT_EQ(TextoLimpo(QStringLiteral("  JOSÉ CONCEIÇÃO \t ")), QStringLiteral("JOSE CONCEICAO"));
    EXPECT_EQ(TextoLimpo(QStringLiteral("   ")), QString());
}

// TextoIdade counts whole years as days divided by 365.25, so a calendar birthday can still fall
// short. For example, 1826 days / 365.25 ≈ 4.999 gives "4 Anos ", and 365 days gives 0. A birth
// date after today, or no birth date at all, gives empty text.
TEST(Idade, WholeYearsOf365AndAQuarterDays)
{
    const struct {
        QDate birth;
        QDate today;
        const char* shown;
    } cases[] = {
        {QDate(2019, 3, 15), QDate(2024, 3, 15), "5 Anos "}, // 1827 days
        {QDate(2019, 3, 15), QDate(2024, 3, 14), "4 Anos "},
        {QDate(2018, 3, 15), QDate(2023, 3, 15), "4 Anos "}, // 1826 days, less than 5 × 365.25
        {QDate(2025, 3, 1), QDate(2026, 3, 1), "0 Anos "},   // 365 days
        {QDate(2025, 3, 1), QDate(2026, 3, 2), "1 Anos "},
        {QDate(2030, 1, 1), QDate(2026, 1, 1), ""}, // born in the future: a typing slip
        {QDate(), QDate(2026, 1, 1), ""},           // no birth date: nothing shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextoIdade(c.birth, c.today), QString::fromLatin1(c.shown)) << c.birth.toString().toStdString();
}
