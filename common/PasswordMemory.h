#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Keeping typed passwords out of memory once they are used, and out of core files.
namespace PasswordMemory {

// Overwrites the text's characters where they are stored, then empties it. A copy that
// shares the same storage (Qt's implicit sharing) is overwritten with it, which is how
// a line edit's own text is reached through the copy its text() returns.
void wipe(QString& text);
void wipe(QByteArray& bytes);
void wipe(std::string& bytes);

// No core file and no tracing by other processes of the same user: a crash or a
// debugger attached later must not hand out what the process holds.
void disableCoreDumps();

// Wipes a password when the scope it was read in ends, however it ends.
class ScopedWipe {
public:
    explicit ScopedWipe(QString& text)
        : m_text(text)
    {
    }
    ~ScopedWipe() { wipe(m_text); }
    ScopedWipe(const ScopedWipe&) = delete;
    ScopedWipe& operator=(const ScopedWipe&) = delete;

private:
    QString& m_text;
};

} // namespace PasswordMemory
