// The waits between a link's connection attempts.
#include <gtest/gtest.h>

#include <vector>

#include "ether/broker/reconnect_backoff.h"

namespace brelvan {
namespace {

// A step is a wait asked for (its expected seconds) or, with 0, a connection that stood.
struct BackoffCase {
    const char* name;
    std::vector<int> steps;
};

class ReconnectBackoffTest : public ::testing::TestWithParam<BackoffCase> {};

TEST_P(ReconnectBackoffTest, WaitsDoubleFromOneSecondToThirtyAndStartAgainAfterAConnection) {
    ReconnectBackoff backoff;
    int index = 0;
    for (const int step : GetParam().steps) {
        if (step == 0) {
            backoff.reset();
        } else {
            EXPECT_EQ(backoff.next().count(), step) << "step " << index;
        }
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReconnectBackoffTest,
    ::testing::Values(BackoffCase{"FirstWaitIsOneSecond", {1}},
                      BackoffCase{"DoublesUpToThirty", {1, 2, 4, 8, 16, 30, 30, 30}},
                      BackoffCase{"ConnectionInTheMiddle", {1, 2, 4, 0, 1, 2, 4, 8}},
                      BackoffCase{"ConnectionAfterTheLongest", {1, 2, 4, 8, 16, 30, 30, 0, 1, 2}},
                      BackoffCase{"ConnectionsOneAfterAnother", {1, 0, 1, 0, 0, 1, 2}},
                      BackoffCase{"ResetBeforeAnyWait", {0, 1, 2}}),
    [](const ::testing::TestParamInfo<BackoffCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace brelvan
