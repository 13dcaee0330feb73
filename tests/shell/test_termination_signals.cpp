// The system's request to end (SIGTERM, SIGHUP, SIGINT) reaches the program through its event
// loop instead of ending it at once, also when it came before the program was ready for it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>

#include "shell/support/shell_fixture.h"
#include "shell/termination_signals.h"

namespace brelvan {
namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {
  protected:
    TerminationSignalsTest() { shell_test_application(); }
    // Lets the event loop see what arrived on the signal socket.
    static void run_events() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_P(TerminationSignalsTest, TheSignalRunsTheActionInTheEventLoop) {
    TerminationSignals termination;
    int ends = 0;
    termination.on_signal([&] { ++ends; });
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_EQ(ends, 0);  // not inside the signal handler
    run_events();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(termination.received());
}

TEST_P(TerminationSignalsTest, ASignalBeforeTheProgramIsReadyIsKeptForIt) {
    TerminationSignals termination;
    ASSERT_EQ(std::raise(GetParam()), 0);
    run_events();
    EXPECT_TRUE(termination.received());
    int ends = 0;
    termination.on_signal([&] { ++ends; });
    run_events();
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
}  // namespace brelvan
