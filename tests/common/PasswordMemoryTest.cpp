/*
 * Checks that PasswordMemory overwrites the storage of passwords held in QString, QByteArray and
 * std::string, including storage shared with copies, and leaves literals alone. It also checks
 * that ScopedWipe wipes during exception unwinding, and that disableCoreDumps zeroes the core
 * limit and makes the process non-dumpable.
 */
#include "common/PasswordMemory.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// True when every byte in the range is 0; a count of 0 gives true.
bool allZero(const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(PasswordMemory, WipingOverwritesTheStorageEveryCopyShares)
{
    QString typed = QString::fromUtf8("Segredo ç 1");
    // The copy shares the original's storage, so it can see whether wiping reached that storage.
    const QString sharedCopy = typed; // what a line edit's text() hands out
    PasswordMemory::wipe(typed);
    EXPECT_TRUE(typed.isEmpty());
    ASSERT_EQ(sharedCopy.size(), 11);
    // "Segredo ç 1" has 11 characters, 22 bytes as QChar, and all of them must be zero.
    EXPECT_TRUE(allZero(sharedCopy.constData(), 11 * sizeof(QChar))) << "the shared storage itself is overwritten";

    QByteArray bytes("Segredo 2");
    const QByteArray sharedBytes = bytes;
    PasswordMemory::wipe(bytes);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(allZero(sharedBytes.constData(), 9));

    // The text is too long for std::string's inline buffer, so the storage is on the heap; after
    // the wipe the same pointer must hold zeros.
    std::string line = "uma senha longa que não cabe no espaço curto de uma std::string";
    const char* storage = line.data();
    const size_t length = line.size();
    PasswordMemory::wipe(line);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(line.data(), storage) << "cleared in place, storage kept";
    EXPECT_TRUE(allZero(storage, length));
}

TEST(PasswordMemory, LiteralsAndEmptyTextAreLeftAlone)
{
    // Literals sit in read-only memory: writing there would crash.
    QString literal = QStringLiteral("constante");
    QByteArray literalBytes = QByteArrayLiteral("constante");
    QString empty;
    // Literals are emptied without being written to, and an empty string passes through.
    PasswordMemory::wipe(literal);
    PasswordMemory::wipe(literalBytes);
    PasswordMemory::wipe(empty);
    EXPECT_TRUE(literal.isEmpty());
    EXPECT_TRUE(literalBytes.isEmpty());
}

TEST(PasswordMemory, ScopedWipeWipesWhenTheScopeIsLeftByAnException)
{
    QString password = QString::fromUtf8("Segredo 3");
    const QString sharedCopy = password;
    try {
        // The wipe happens in the destructor, which runs while the exception unwinds.
        const PasswordMemory::ScopedWipe wipe(password);
        throw std::runtime_error("conexão perdida");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(password.isEmpty());
    EXPECT_TRUE(allZero(sharedCopy.constData(), static_cast<size_t>(sharedCopy.size()) * sizeof(QChar)));
}

TEST(PasswordMemory, DisablingCoreDumpsLeavesNoCoreLimitAndAProcessNotDumpable)
{
    // In a child, so this test program keeps its own settings.
    const pid_t child = fork();
    // Only the child changes its limits, and _exit ends it without running the parent's exit
    // handlers.
    ASSERT_GE(child, 0);
    if (child == 0) {
        PasswordMemory::disableCoreDumps();
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        const bool noCore = limit.rlim_cur == 0 && limit.rlim_max == 0;
        const bool notDumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        // Bit 1 means a core limit was left and bit 2 that the process is still dumpable; e.g.
        // status 3 means both checks failed.
        _exit((noCore ? 0 : 1) | (notDumpable ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "core file limit not zero";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "process still dumpable";
}

} // namespace
