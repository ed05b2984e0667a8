/*
 * Tests SignInThrottle, which turns a count of failed sign-ins into a wait measured from the last
 * failure. The fixture installs a FixedClock through Clock::install before each test and puts the
 * previous clock back afterwards, so after() moves time by exact milliseconds. The schedule test
 * checks the static waitAfterFailures table: no wait up to two failures, 1 s at three, doubling
 * each time to a 30 s cap. The fixture tests check that remainingSeconds rounds up, that a success
 * resets the count, and that moving the clock back does not lengthen the wait.
 */
#include "common/SignInThrottle.h"
#include "common/Clock.h"

#include <gtest/gtest.h>

namespace {

class FixedClock : public Clock {
public:
    QDateTime now() const override { return moment; }
    QDateTime moment = QDateTime(QDate(2026, 3, 4), QTime(7, 5, 9));
};

class SignInThrottleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FixedClock>();
        clock = owned.get();
        // Clock::install hands back the clock it replaces; keeping it lets TearDown restore it.
        // The raw pointer in clock stays usable only while the FixedClock remains installed.
        m_previous = Clock::install(std::move(owned));
    }
    void TearDown() override { Clock::install(std::move(m_previous)); }

    // A negative ms moves the fixed clock back, as the clock-set-back test does.
    void after(qint64 ms) { clock->moment = clock->moment.addMSecs(ms); }

    FixedClock* clock = nullptr;
    SignInThrottle throttle;

private:
    std::unique_ptr<Clock> m_previous;
};

TEST(SignInThrottleSchedule, ThreeFreeAttemptsThenDoublingUpToThirtySeconds)
{
    const struct {
        int failures;
        int seconds;
    } cases[] = {{0, 0}, {1, 0},  {2, 0},  {3, 1},  {4, 2},   {5, 4},
                 {6, 8}, {7, 16}, {8, 30}, {9, 30}, {40, 30}, {200, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(SignInThrottle::waitAfterFailures(c.failures), c.seconds) << c.failures << " failures";
}

TEST_F(SignInThrottleTest, TheWaitRunsFromTheLastFailure)
{
    for (int i = 0; i < 2; ++i)
        throttle.failed();
    EXPECT_EQ(throttle.remainingMs(), 0) << "two failures cost nothing";
    throttle.failed();
    // The third failure costs waitAfterFailures(3) = 1 s, counted from this moment.
    EXPECT_EQ(throttle.remainingMs(), 1000);
    EXPECT_EQ(throttle.remainingSeconds(), 1);
    after(999);
    EXPECT_EQ(throttle.remainingMs(), 1);
    EXPECT_EQ(throttle.remainingSeconds(), 1) << "rounded up: never says 0 while still waiting";
    after(1);
    EXPECT_EQ(throttle.remainingMs(), 0);

    // The fourth failure costs 2 s; 500 ms later 1500 ms remain, which remainingSeconds shows as
    // 2.
    throttle.failed();
    after(500);
    EXPECT_EQ(throttle.remainingMs(), 1500);
    EXPECT_EQ(throttle.remainingSeconds(), 2);
}

TEST_F(SignInThrottleTest, ASuccessStartsTheCountAgain)
{
    for (int i = 0; i < 6; ++i)
        throttle.failed();
    EXPECT_EQ(throttle.remainingSeconds(), 8);
    throttle.succeeded();
    EXPECT_EQ(throttle.remainingMs(), 0);
    throttle.failed();
    throttle.failed();
    EXPECT_EQ(throttle.remainingMs(), 0) << "the count starts from nothing";
}

TEST_F(SignInThrottleTest, AClockSetBackNeverLengthensTheWait)
{
    for (int i = 0; i < 5; ++i)
        throttle.failed();
    // Five failures cost 4 s. With the clock an hour before the last failure, the wait stays 4000
    // ms and does not grow by the hour.
    after(-3600 * 1000);
    EXPECT_EQ(throttle.remainingMs(), 4000);
}

} // namespace
