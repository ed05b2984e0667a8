/*
 * Writes one progress line to standard error only when it is a terminal, at most once per 200 ms;
 * each new line first blanks the previous one, and the destructor blanks the last.
 */
#include "cli/TerminalProgress.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr qint64 kMillisecondsBetweenUpdates = 200;
}

TerminalProgress::TerminalProgress()
    : m_enabled(isatty(STDERR_FILENO) != 0)
{
}

TerminalProgress::~TerminalProgress()
{
    clear();
}

void TerminalProgress::show(const QString& text)
{
    // The first call always passes, because the timer is not valid until the first start().
    if (!m_enabled || (m_sinceShown.isValid() && m_sinceShown.elapsed() < kMillisecondsBetweenUpdates))
        return;
    m_sinceShown.start();
    clear();
    std::fprintf(stderr, "%s", qPrintable(text));
    std::fflush(stderr);
    m_shownWidth = text.size();
}

void TerminalProgress::clear()
{
    if (m_shownWidth == 0)
        return;
    // Carriage return, m_shownWidth spaces, carriage return: a width of 12 overwrites the 12
    // characters shown and leaves the cursor at column 0.
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(m_shownWidth), "");
    std::fflush(stderr);
    m_shownWidth = 0;
}
