/*
 * Checks that PasswordHash stores salted hashes that accept only the same password, and that a
 * check against no stored hash costs about as much as a real one.
 */
#include "common/PasswordHash.h"

#include <QElapsedTimer>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString stored = PasswordHash::hash(QStringLiteral("Senha Forte ç"));
    EXPECT_TRUE(PasswordHash::isHash(stored));
    // The stored form must not contain the plain text.
    EXPECT_FALSE(stored.contains(QStringLiteral("Senha")));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("Senha Forte ç")));
    EXPECT_FALSE(PasswordHash::verify(stored, QStringLiteral("senha forte ç")));
    EXPECT_FALSE(PasswordHash::verify(stored, QString()));
}

TEST(PasswordHash, SaltsEveryHash)
{
    // Hashing the same text twice gives different results, so each hash carries its own salt.
    EXPECT_NE(PasswordHash::hash(QStringLiteral("abc")), PasswordHash::hash(QStringLiteral("abc")));
}

TEST(PasswordHash, PlainTextIsNotAHashAndNeverVerifies)
{
    EXPECT_FALSE(PasswordHash::isHash(QStringLiteral("SENHA123")));
    // A stored value that is not a hash never verifies, not even against the identical text.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("SENHA123"), QStringLiteral("SENHA123")));
}

TEST(PasswordHash, CheckingAgainstNothingCostsAsMuchAsARealCheck)
{
    // The fastest of a few runs, so a busy machine only ever makes either side slower.
    auto fastest = [](const std::function<void()>& work) {
        // The minimum over 3 runs is kept, so load only slows either side.
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            work();
            best = std::min(best, timer.nsecsElapsed());
        }
        return best;
    };
    const QString stored = PasswordHash::hash(QStringLiteral("certa"));
    const qint64 real = fastest([&] { PasswordHash::verify(stored, QStringLiteral("errada")); });
    const qint64 nothing = fastest([] { PasswordHash::verifyAgainstNothing(QStringLiteral("errada")); });
    // With the real check at 40 ms, the check against nothing must take more than 20 ms.
    EXPECT_GT(nothing, real / 2) << "an unknown login would answer faster than a known one";
}
