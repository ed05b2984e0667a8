/*
 * Holds the process-wide clock in a function-local static, the system clock by default; install
 * swaps in another and returns the previous one, so a test can put it back.
 */
#include "common/Clock.h"

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::unique_ptr<Clock>& slot()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

} // namespace

const Clock& Clock::current()
{
    return *slot();
}

std::unique_ptr<Clock> Clock::install(std::unique_ptr<Clock> clock)
{
    std::swap(slot(), clock);
    return clock;
}
