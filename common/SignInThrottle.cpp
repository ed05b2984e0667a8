#include "common/SignInThrottle.h"

#include "common/Clock.h"

#include <algorithm>

int SignInThrottle::waitAfterFailures(int failures)
{
    if (failures < freeAttempts)
        return 0;
    const int doublings = failures - freeAttempts;
    // 2^5 already passes the longest wait; stop there so the shift cannot overflow.
    return doublings >= 5 ? longestWaitSeconds : std::min(1 << doublings, longestWaitSeconds);
}

qint64 SignInThrottle::remainingMs() const
{
    const qint64 wait = qint64{waitAfterFailures(m_failures)} * 1000;
    if (wait == 0)
        return 0;
    const qint64 elapsed = m_lastFailure.msecsTo(Clock::current().now());
    // A clock set back never makes the wait longer than its own length.
    return std::clamp(wait - elapsed, qint64{0}, wait);
}

int SignInThrottle::remainingSeconds() const
{
    return static_cast<int>((remainingMs() + 999) / 1000);
}

void SignInThrottle::failed()
{
    ++m_failures;
    m_lastFailure = Clock::current().now();
}

void SignInThrottle::succeeded()
{
    m_failures = 0;
    m_lastFailure = QDateTime();
}

SignInThrottle& SignInThrottle::workstation()
{
    static SignInThrottle throttle;
    return throttle;
}
