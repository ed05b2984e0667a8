#pragma once

#include <QDateTime>

// Slows password guessing down on a workstation. The first three failed sign-ins in a
// row cost nothing; after that each further attempt must wait 1, 2, 4 ... and at most
// 30 seconds from the last failure. A successful sign-in starts the count again. The
// wait is a refusal of early attempts, never a pause of the program; times come from
// the Clock seam.
class SignInThrottle {
public:
    static constexpr int freeAttempts = 3;
    static constexpr int longestWaitSeconds = 30;

    // Milliseconds until the next attempt may be checked; 0 when it may be now.
    qint64 remainingMs() const;
    // The same in whole seconds, rounded up, as the clerk is told.
    int remainingSeconds() const;

    void failed();
    void succeeded();

    // The wait that follows a run of this many failures.
    static int waitAfterFailures(int failures);

    // The workstation's own, kept for the whole run whichever sign-in screen is open.
    static SignInThrottle& workstation();

private:
    int m_failures = 0;
    QDateTime m_lastFailure;
};
