#include "common/PasswordMemory.h"

#include <sodium.h>

#include <sys/resource.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace PasswordMemory {

// The whole allocation, spare room included. Text Qt does not own (literals, in
// read-only memory) has no capacity, so nothing is written there.
void wipe(QString& text)
{
    sodium_memzero(const_cast<QChar*>(text.constData()), static_cast<size_t>(text.capacity()) * sizeof(QChar));
    text = QString();
}

void wipe(QByteArray& bytes)
{
    sodium_memzero(const_cast<char*>(bytes.constData()), static_cast<size_t>(bytes.capacity()));
    bytes = QByteArray();
}

void wipe(std::string& bytes)
{
    sodium_memzero(bytes.data(), bytes.capacity());
    bytes.clear();
}

void disableCoreDumps()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#ifdef __linux__
    // Also covers a core handler that ignores the limit (a pipe in core_pattern).
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace PasswordMemory
