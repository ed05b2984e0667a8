#include "PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString stored = PasswordHash::hash(QStringLiteral("Senha Forte ç"));
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Senha")));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("Senha Forte ç")));
    EXPECT_FALSE(PasswordHash::verify(stored, QStringLiteral("senha forte ç")));
    EXPECT_FALSE(PasswordHash::verify(stored, QString()));
}

TEST(PasswordHash, SaltsEveryHash)
{
    EXPECT_NE(PasswordHash::hash(QStringLiteral("abc")), PasswordHash::hash(QStringLiteral("abc")));
}

TEST(PasswordHash, PlainTextIsNotAHashAndNeverVerifies)
{
    EXPECT_FALSE(PasswordHash::isHash(QStringLiteral("SENHA123")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("SENHA123"), QStringLiteral("SENHA123")));
}
