// A live exercise: the scheduler's calls go on the ether, come back through the one-second
// reception poll as received calls, and the judge, listening to the same events, takes them
// as the anchors of its criteria.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "exercise/judge.h"
#include "exercise/scenario.h"
#include "exercise/support/session_events.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using namespace test;

const std::string kOwn = "211234560";

constexpr const char* kExercise = R"(title = "Notalarm"
level = "SRC"
time_limit = "3m"
briefing = "B"
[station]
mmsi = "211234560"
channel = 72

[[event]]
after = { sent = "distress" }
delay = "30s"
from = "002111240"
call = "distress_ack"

[[expect]]
id = "alarm"
feedback = "f"
sent = { call = "distress", nature = "undesignated" }
within = "1m"

[[expect]]
id = "kanal-16"
feedback = "f"
state = { channel = 16 }
after = { received = "distress_ack" }
within = "20s"

[[expect]]
id = "kein-widerruf"
feedback = "f"
never_sent = { call = "distress_cancel" }
)";

// The session from the exercise's start at 1 s: what the trainee does, by the second, and the
// poll that brings what the scheduler put on the ether one second later.
Assessment run(const std::map<std::int64_t, JournalEvent>& trainee, std::int64_t endMs,
               std::vector<EtherRecord>* onTheEther) {
    const Exercise exercise = *parse_exercise(kExercise, "notalarm.toml").exercise;
    Judge judge(exercise);
    Scenario scenario(exercise, kOwn, 1000);
    std::vector<SessionObserver*> observers{&judge, &scenario};
    auto report = [&](const JournalEvent& event) {
        for (SessionObserver* o : observers)
            o->on_event(event);
    };
    report(exercise_start(1000));
    std::vector<EtherRecord> waiting;
    for (std::int64_t t = 1000; t <= endMs; t += 1000) {
        for (const EtherRecord& call : waiting)
            report(call_received(t, call));
        waiting = scenario.due(t);
        onTheEther->insert(onTheEther->end(), waiting.begin(), waiting.end());
        if (const auto it = trainee.find(t); it != trainee.end()) report(it->second);
        judge.advance(t);
    }
    return judge.assessment(endMs);
}

TEST(ExerciseSession, TheCoastStationsAcknowledgementAnchorsTheNextStep) {
    std::vector<EtherRecord> ether;
    const Assessment a = run({{11'000, call_sent(11'000, distress_alert(kOwn, 1, true))},
                              {60'000, channel_changed(60'000, 16)}},
                             181'000, &ether);
    ASSERT_EQ(ether.size(), 1u);
    EXPECT_EQ(ether[0].callType, CALL_DISTRESS_RELAY);
    EXPECT_EQ(ether[0].acknowledgement, 1);
    EXPECT_EQ(ether[0].distressMmsi, kOwn);
    EXPECT_EQ(ether[0].sender, "002111240");
    ASSERT_EQ(a.criteria.size(), 3u);
    EXPECT_EQ(a.criteria[0].atMs, 10'000);
    // Due at 41 s, received with the poll at 42 s; channel 16 at 60 s is within its 20 s.
    EXPECT_EQ(a.criteria[1].atMs, 59'000);
    EXPECT_EQ(a.criteria[2].atMs, 180'000);
    EXPECT_TRUE(a.passed);
    EXPECT_EQ(a.score(), "3/3");
}

TEST(ExerciseSession, ChannelSixteenTooLongAfterTheAcknowledgementIsMissed) {
    std::vector<EtherRecord> ether;
    const Assessment a = run({{11'000, call_sent(11'000, distress_alert(kOwn, 1, true))},
                              {63'000, channel_changed(63'000, 16)}},
                             181'000, &ether);
    EXPECT_FALSE(a.criteria[1].passed);
    EXPECT_FALSE(a.passed);
}

TEST(ExerciseSession, WithoutAnAlertNoAcknowledgementComes) {
    std::vector<EtherRecord> ether;
    const Assessment a = run({{60'000, channel_changed(60'000, 16)}}, 181'000, &ether);
    EXPECT_TRUE(ether.empty());
    EXPECT_EQ(a.score(), "1/3");  // only the alert never cancelled
}

}  // namespace
}  // namespace brelvan
