// A session replayed from its journal passes through the same screens, in the same order and
// with the same pictures, as the session that wrote it; what the journal holds beyond the
// keys (knob, distress key, CH16, a received call, the start conditions) is what makes it so.
#include "tools/screen_script/journal_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "journal/journal_json.h"
#include "tools/screen_script/headless_replay.h"
#include "tools/support/recorded_session.h"

namespace brelvan {
namespace {

struct ReplayedScreen {
    std::int64_t tMs;
    std::string path;
    QImage picture;
};

struct Replayed {
    ReplayResult result;
    std::vector<ReplayedScreen> screens;
    std::string ownMmsi;
    int version = 0;
    std::string firstBookName;
};

Replayed replay(const std::vector<JournalEvent>& events) {
    HeadlessStation radio{HeadlessOptions{}};
    HeadlessReplayStation station(radio);
    Replayed replayed;
    replayed.result = replay_journal(events, station, [&](const ReplayScreen& s) {
        replayed.screens.push_back({s.tMs, s.path, radio.image()});
    });
    replayed.ownMmsi = radio.station.ownMmsi;
    replayed.version = radio.station.settings.controllerVersion;
    replayed.firstBookName = radio.station.settings.individualBook[0].name;
    return replayed;
}

std::vector<std::string> journal_paths(const std::vector<JournalEvent>& events) {
    std::vector<std::string> paths;
    for (const JournalEvent& e : events)
        if (e.kind == JournalEventKind::Path) paths.push_back(e.text);
    return paths;
}

struct Case {
    const char* name;
    const char* script;
};

// Each drives something the key buffer alone does not hold.
const Case kCases[] = {
    {"menus", "MENU\nENT\nENT\nSOFT2\nDOWN\nENT\nSOFT1"},
    {"knob turns and the volume screen's time-out",
     "turn-left\nwait 6\nturn-right\nturn-right\nSOFT1\nwait 6"},
    {"knob pushed, held for power off and on",
     "KNOB\nwait 0.5\nKNOB\nwait 6\nhold KNOB 2\nwait 1\nhold KNOB 2\nwait 4"},
    {"CH16 short and long on the main screen", "MENU\nCH16\nhold CH16 3\nCH16\nwait 1"},
    {"distress countdown let go, then sent",
     "press DISTRESS\nwait 1\nrelease DISTRESS\nwait 1\nhold DISTRESS 5\nwait 4\nSOFT1"},
    {"a call received and answered",
     "wait 1.5\nreceive individual from=211111110\nwait 1\nSOFT1\nwait 1\nSOFT4\nwait 1\n"
     "SOFT1"},
    {"digits typed into the relay's ID entry", "MENU\nENT\nENT\nENT\n211234567\nENT\nSOFT2"},
};

class JournalReplay : public ::testing::TestWithParam<Case> {
  protected:
    QApplication& application = test_application();
    TempFolder folder;
};

TEST_P(JournalReplay, PassesThroughTheSameScreensWithTheSamePictures) {
    const RecordedSession session = record_session(GetParam().script, folder.path());
    ASSERT_EQ(session.refusedLines, 0);
    ASSERT_GT(session.screens.size(), 2u) << "the script reaches no screens";
    const Replayed replayed = replay(session.events);

    EXPECT_TRUE(replayed.result.startConditions);
    for (const ReplayDivergence& d : replayed.result.divergences)
        ADD_FAILURE() << d.tMs << " ms: journal \"" << d.journalPath << "\", replay \""
                      << d.replayPath << "\"";
    // Every path the journal names, in its order, and no other.
    EXPECT_EQ(replayed.result.paths, journal_paths(session.events));

    // Each screen a step of the script reached, in order, drawn the same at the step's moment;
    // one reached while time passed, reached by then; one set directly, by the next tick.
    auto from = replayed.screens.begin();
    for (const RecordedScreen& step : session.screens) {
        const auto reached =
            std::find_if(from, replayed.screens.end(), [&](const ReplayedScreen& r) {
                return r.path == step.path &&
                       (step.drawnAtStep ? r.tMs == step.tMs : r.tMs <= step.tMs + 10);
            });
        ASSERT_NE(reached, replayed.screens.end())
            << "\"" << step.path << "\" at " << step.tMs << " ms not reached";
        if (step.drawnAtStep) {
            EXPECT_TRUE(reached->picture == step.picture)
                << "\"" << step.path << "\" at " << step.tMs << " ms drawn otherwise";
        }
        from = reached + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, JournalReplay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

struct Collect final : SessionObserver {
    void on_event(const JournalEvent& event) override { events.push_back(event); }
    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        for (const JournalEvent& e : events) {
            if (e.kind == JournalEventKind::Input) found.push_back(e.text);
            if (e.kind == JournalEventKind::Key) found.push_back("key " + key_code_name(e.key));
        }
        return found;
    }
    std::vector<JournalEvent> events;
};

// The direct inputs come before the keys they put into the buffer, so that a replay takes
// those keys for theirs; without an observer nothing is told.
TEST(JournalInputs, AreReportedBeforeTheKeysTheyPut) {
    QApplication& application = test_application();
    (void)application;
    HeadlessStation radio{HeadlessOptions{}};
    radio.activate();
    Collect collect;
    radio.controller.set_observer(&collect);
    const PanelKey knob{PanelKey::Kind::Knob, PICTURE_KNOB};
    radio.press(knob);  // the main screen: the volume screen, no key
    radio.release(knob);
    radio.wait(6);
    radio.press({PanelKey::Kind::Picture, PICTURE_MENU});
    radio.release({PanelKey::Kind::Picture, PICTURE_MENU});
    radio.press(knob);  // a menu: ENT
    radio.release(knob);
    radio.turn_to(radio.keyInput.knob_position() + 5);  // clockwise
    radio.keyInput.key_down(PcKey::F12);
    radio.wait(0.1);
    radio.press({PanelKey::Kind::Picture, PICTURE_CH16});  // the main screen: timed
    radio.release({PanelKey::Kind::Picture, PICTURE_CH16});
    radio.press({PanelKey::Kind::Distress, PICTURE_DISTRESS});
    radio.release({PanelKey::Kind::Distress, PICTURE_DISTRESS});
    EXPECT_EQ(collect.lines(),
              (std::vector<std::string>{"press KNOB", "release KNOB", "key MENU", "press KNOB",
                                        "key ENT", "release KNOB", "turn-right", "key DOWN", "F12",
                                        "press CH16", "release CH16", "key CH16", "press DISTRESS",
                                        "release DISTRESS"}));

    radio.controller.set_observer(nullptr);
    collect.events.clear();
    radio.press(knob);
    radio.release(knob);
    radio.turn(false);
    radio.press({PanelKey::Kind::Distress, PICTURE_DISTRESS});
    radio.release({PanelKey::Kind::Distress, PICTURE_DISTRESS});
    EXPECT_TRUE(collect.events.empty());
}

// Each screen names the inputs since the screen before as a script would: digits run
// together, a key let go at once by its name, one held by its hold, one still held as pressed.
TEST(JournalReplayScreens, NameTheInputsSinceTheScreenBefore) {
    QApplication& application = test_application();
    (void)application;
    TempFolder folder;
    const RecordedSession session = record_session(
        "KNOB\nwait 6\nturn-right\nwait 6\npress DISTRESS\nwait 1\nrelease DISTRESS\nwait 1\n"
        "hold CH16 3\nMENU\nhold KNOB 2\nwait 1",
        folder.path());
    std::vector<std::string> listing;
    for (const ReplayScreen& screen : replay(session.events).result.screens) {
        std::string line = "\"" + screen.path + "\":";
        for (const std::string& input : screen.inputs)
            line += " " + input;
        listing.push_back(line);
    }
    // The knob's push on a menu is its ENT: the menu's screen comes while it is held, and the
    // set goes off while it still is.
    EXPECT_EQ(listing, (std::vector<std::string>{
                           "\"\":", "\"|VOLUME\": KNOB", "\"\":", "\"|VOLUME\": turn-right",
                           "\"\":", "\"|DISTRESS\": press DISTRESS", "\"\": release DISTRESS",
                           "\"M\": hold CH16 3.0 MENU", "\"M0A\": press KNOB", "\"\":"}));

    // An MMSI typed into the editor, one word.
    const RecordedSession typed =
        record_session("MENU\nENT\nENT\nENT\n211234567\nENT", folder.path());
    const ReplayResult result = replay(typed.events).result;
    ASSERT_EQ(result.screens.back().path, "M0A0A|0IM|DISTRESSLISTA");
    EXPECT_EQ(result.screens.back().inputs, (std::vector<std::string>{"211234567", "ENT"}));
}

// A journal of before the start conditions: replayed from the defaults, and told so.
TEST(JournalReplayOfOlderJournals, BeginsFromTheDefaults) {
    QApplication& application = test_application();
    (void)application;
    TempFolder folder;
    RecordedSession session = record_session("MENU\nENT\nSOFT1", folder.path());
    for (JournalEvent& e : session.events)
        if (e.kind == JournalEventKind::SessionStart) e.version = 0;
    const Replayed replayed = replay(session.events);
    EXPECT_FALSE(replayed.result.startConditions);
    EXPECT_EQ(replayed.result.paths, journal_paths(session.events));
    EXPECT_NE(replayed.ownMmsi, "211234560");

    const Replayed current = replay(record_session("MENU", folder.path()).events);
    EXPECT_TRUE(current.result.startConditions);
    EXPECT_EQ(current.ownMmsi, "211234560");
    EXPECT_EQ(current.version, 6);
    EXPECT_EQ(current.firstBookName, "ALPHA");
}

}  // namespace
}  // namespace brelvan
