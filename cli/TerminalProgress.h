#pragma once

#include <QElapsedTimer>
#include <QString>

// One line of progress on the terminal, rewritten in place and wiped when the work
// ends, so that only the command's one-line result stays. Nothing is written when
// standard error is not a terminal (a timer's log, a test).
class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Shows `text`, at most a few times a second.
    void show(const QString& text);

private:
    void clear();

    bool m_enabled;
    QElapsedTimer m_sinceShown;
    qsizetype m_shownWidth = 0;
};
