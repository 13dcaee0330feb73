#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controller/controller.h"
#include "controller/support/headless_controller.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// A test block that writes the code of every pass key it sees at (0, 0). ENT pushes a mask;
// CLEAR runs a nested tick, as a state does that lets the window process events.
void echo_block(Controller& c) {
    ControllerState& s = c.state();
    c.surface().text_out(0, 0, std::to_string(static_cast<int>(s.passKey)));
    if (s.passKey == KEY_ENT) {
        c.path().push_mask("X");
        s.passKey = KEY_CONSUMED;
    } else if (s.passKey == KEY_CLEAR) {
        c.SessionTimerTimer();
    }
}

constexpr StateBlock kEchoBlocks[] = {{"echo", echo_block}};
const Catalogue kEchoCatalogue{kEchoBlocks, {}};

std::vector<int> keys_seen(const HeadlessController& h) {
    std::vector<int> keys;
    for (const DrawnText& t : h.texts()) {
        if (t.x == 0 && t.y == 0) keys.push_back(std::stoi(t.text));
    }
    return keys;
}

// The key codes as characters of the KeyBuffer.
TEST(KeyCodes, EachKeyIsItsCharacter) {
    const std::pair<char, int> codes[] = {
        {KEY_CONSUMED, 0}, {KEY_ENT, 13},   {KEY_CH16, 16},  {KEY_SOFT1, 21}, {KEY_SOFT2, 22},
        {KEY_SOFT3, 23},   {KEY_SOFT4, 24}, {KEY_NONE, 32},  {KEY_LEFT, 37},  {KEY_UP, 38},
        {KEY_RIGHT, 39},   {KEY_DOWN, 40},  {KEY_CLEAR, 67}, {KEY_MENU, 77},  {KEY_0, 48},
        {KEY_1, 49},       {KEY_2, 50},     {KEY_3, 51},     {KEY_4, 52},     {KEY_5, 53},
        {KEY_6, 54},       {KEY_7, 55},     {KEY_8, 56},     {KEY_9, 57},
    };
    for (const auto& [key, code] : codes)
        EXPECT_EQ(static_cast<int>(key), code);
}

class TickEngine : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }
    HeadlessController h{kEchoCatalogue};
};

TEST_F(TickEngine, KeysThatChangeThePathAreTakenInSuccessivePassesOfOneTick) {
    h.queue("\r\r\r");
    h.tick();
    EXPECT_EQ(h.path(), "|X|X|X");
    EXPECT_TRUE(h.state().keyBuffer.empty());
    // Three passes with a key and a final keyless pass that finds the path unchanged.
    EXPECT_EQ(keys_seen(h), (std::vector<int>{KEY_ENT, KEY_ENT, KEY_ENT, KEY_NONE}));
    EXPECT_EQ(h.passes(), 4);
}

TEST_F(TickEngine, KeysThatLeaveThePathTakeOneTickEach) {
    h.queue("&&&");
    for (int remaining = 2; remaining >= 0; --remaining) {
        h.tick();
        EXPECT_EQ(keys_seen(h), std::vector<int>{KEY_UP});
        EXPECT_EQ(h.state().keyBuffer.size(), static_cast<std::size_t>(remaining));
    }
    h.tick();
    EXPECT_EQ(keys_seen(h), std::vector<int>{KEY_NONE});
}

TEST_F(TickEngine, ANestedTickTakesAKeyAndDiscardsIt) {
    h.queue("C&");
    h.tick();
    // The nested tick took KEY_UP but skipped the blocks: only CLEAR was seen.
    EXPECT_EQ(keys_seen(h), std::vector<int>{KEY_CLEAR});
    EXPECT_TRUE(h.state().keyBuffer.empty());
    EXPECT_FALSE(h.state().reentrancyMark);
    h.tick();
    EXPECT_EQ(keys_seen(h), std::vector<int>{KEY_NONE});
}

TEST_F(TickEngine, KeysWhileSwitchedOffAreDiscardedOnePerPass) {
    h.state().powered = false;
    h.queue("\r&M");
    for (int remaining = 2; remaining >= 0; --remaining) {
        h.tick();
        EXPECT_EQ(h.state().keyBuffer.size(), static_cast<std::size_t>(remaining));
        EXPECT_TRUE(h.texts().empty());
    }
    EXPECT_EQ(h.path(), "");
}

TEST_F(TickEngine, ABufferFullOf255KeysLosesTheNextKey) {
    h.queue(std::string(255, '&'));
    h.controller.put_buffer(KEY_ENT);
    // The ENT did not fit; the tick took one of the queued keys.
    EXPECT_EQ(h.state().keyBuffer, std::string(254, '&'));
    EXPECT_EQ(h.path(), "");
}

TEST_F(TickEngine, PutBufferBeepsAndRenewsTheKeyTimeOnlyForAFreshPress) {
    const double first = h.clock.now();
    h.state().keyReleased = true;
    h.press(KEY_UP);
    EXPECT_EQ(h.keyBeep->plays, 1);
    EXPECT_DOUBLE_EQ(h.state().lastKeyTime, first);
    EXPECT_EQ(keys_seen(h), std::vector<int>{KEY_UP});

    h.clock.advance_seconds(3);
    h.press(KEY_UP);  // a repeat while the key is still down
    EXPECT_DOUBLE_EQ(h.state().lastKeyTime, first);

    h.station.settings.keyBeep = false;
    h.state().keyReleased = true;
    h.press(KEY_UP);
    EXPECT_EQ(h.keyBeep->plays, 2);
    EXPECT_DOUBLE_EQ(h.state().lastKeyTime, h.clock.now());

    h.station.settings.keyBeep = true;
    h.clock.advance_seconds(1);
    h.controller.put_digit('5');
    EXPECT_EQ(h.keyBeep->plays, 2);
    EXPECT_LT(h.state().lastKeyTime, h.clock.now());
}

TEST_F(TickEngine, ARunningNoiseLoopsWhenItHasPlayedToItsEnd) {
    h.noise->lengthMs = 3000;
    h.noise->positionMs = 1200;
    h.tick();
    EXPECT_EQ(h.noise->plays, 0);

    h.noise->positionMs = 3000;
    h.station.settings.otherBeeps = false;
    h.tick();
    EXPECT_EQ(h.noise->plays, 0);

    h.station.settings.otherBeeps = true;
    h.tick();
    EXPECT_EQ(h.noise->plays, 1);
    EXPECT_EQ(h.noise->positionMs, 0);
}

TEST_F(TickEngine, AcknowledgementFlagsFollowTheReceivedCallsToThisStation) {
    struct Case {
        const char* sender;
        const char* destination;
        int callType;
        bool individual, test;
    };
    const Case cases[] = {
        {"", "211234560", CALL_INDIVIDUAL, false, false},           // unused entry
        {"244000111", "211999999", CALL_INDIVIDUAL, false, false},  // to another station
        {"244000111", "211234560", CALL_INDIVIDUAL, true, false},
        {"244000111", "211234560", CALL_TEST, false, true},
        {"244000111", "211234560", CALL_GROUP, true, false},
    };
    for (const Case& c : cases) {
        h.station.otherRxLog = empty_call_log(true);
        CallLogEntry& entry = h.station.otherRxLog[17];
        entry.call.sender = c.sender;
        entry.call.destination = c.destination;
        entry.call.callType = static_cast<std::uint8_t>(c.callType);
        h.tick();
        EXPECT_EQ(h.state().individualAckPending, c.individual) << c.sender << " " << c.callType;
        EXPECT_EQ(h.state().testAckPending, c.test) << c.sender << " " << c.callType;
    }
}

// ---- a path that no block recognises ----

// Draws its mask while the path is "KNOWN", and sets any path the pass key asks for.
void known_block(Controller& c) {
    if (c.path() == "KNOWN") c.surface().text_out(0, 0, "KNOWN");
}

constexpr StateBlock kDeclaredBlocks[] = {{"known", known_block, path_is<"KNOWN">},
                                          {"rule", echo_block, no_path}};
const Catalogue kDeclaredCatalogue{kDeclaredBlocks, {}};

TEST(UnknownPath, GoesBackToTheMainChannelScreenWithADebugNote) {
    HeadlessController h{kDeclaredCatalogue};
    h.activate();
    h.controller.path().set("KNOWN");
    h.tick();
    EXPECT_EQ(h.path(), "KNOWN");
    EXPECT_TRUE(h.host.debugMessages.empty());

    h.press(KEY_ENT);  // the rule block pushes "X": no block recognises "KNOWN|X"
    EXPECT_EQ(h.path(), "");
    ASSERT_EQ(h.host.debugMessages.size(), 1u);
    EXPECT_NE(h.host.debugMessages[0].find("\"KNOWN|X\""), std::string::npos)
        << h.host.debugMessages[0];
    h.tick();
    EXPECT_EQ(h.host.debugMessages.size(), 1u) << "the main channel screen is no unknown path";
}

TEST(UnknownPath, ABlockThatDoesNotSayWhatItRecognisesKeepsEveryPath) {
    HeadlessController h{kEchoCatalogue};
    h.activate();
    h.controller.path().set("ANYTHING");
    h.tick();
    EXPECT_EQ(h.path(), "ANYTHING");
}

// Every block of the controller's catalogue says which paths it recognises; one that does not
// would keep every unknown screen frozen.
TEST(UnknownPath, EveryBlockOfTheCatalogueSaysWhichPathsItRecognises) {
    for (const StateBlock& block : standard_catalogue().blocks)
        EXPECT_NE(block.recognises, nullptr) << block.name;
}

TEST(UnknownPath, TheRadioLeavesAScreenThatIsNotThereButKeepsItsOwn) {
    HeadlessController h;
    h.activate();
    h.controller.path().set("NOSUCHSCREEN|EITHER");
    h.tick();
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.text_at(72, 1), "DSC") << "the main channel screen is drawn: " << h.dump();
    ASSERT_EQ(h.host.debugMessages.size(), 1u);

    // The power-on screens wait without drawing and are still screens of their own.
    h.controller.path().set("POWERON2");
    h.controller.set_state_mark();
    h.tick();
    EXPECT_EQ(h.path(), "POWERON2");
    for (const char* path : {"M", "|VOLUME", "CHANNAME|INPUT", "M1|POSINPUTLAT"}) {
        h.controller.path().set(path);
        h.state().lastKeyTime = h.clock.now();
        h.tick();
        EXPECT_NE(h.path(), "") << path;
    }
    EXPECT_EQ(h.host.debugMessages.size(), 1u);
}

// The power hold runs whether or not the blocks run, and needs 1.5 s of holding.
class PowerHold : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }
    HeadlessController h;
};

TEST_F(PowerHold, SwitchesOffAfterOnePointFiveSecondsWhileStillHeld) {
    h.hold_knob_centre();
    h.advance(1.4);
    EXPECT_TRUE(h.state().powered);
    EXPECT_TRUE(h.state().powerHold);

    h.advance(0.2);
    EXPECT_FALSE(h.state().powered);
    EXPECT_FALSE(h.state().powerHold);
    EXPECT_FALSE(h.host.displayVisible);
    EXPECT_EQ(h.path(), "");

    // Holding on does not switch it back: a new press is needed.
    h.advance(2.0);
    EXPECT_FALSE(h.state().powered);
}

TEST_F(PowerHold, SwitchesOnFromOffAndShowsThePowerOnScreenAtOnce) {
    h.state().powered = false;
    h.host.displayVisible = false;
    h.lcd.buffer().bigChannel = true;
    h.hold_knob_centre();
    h.advance(1.4);
    EXPECT_FALSE(h.state().powered);

    const double passed = h.advance_until([&] { return h.state().powered; }, 0.2);
    EXPECT_GT(passed, 0.0);
    EXPECT_TRUE(h.state().powered);
    EXPECT_TRUE(h.host.displayVisible);
    EXPECT_FALSE(h.lcd.buffer().bigChannel);
    EXPECT_EQ(h.path(), "POWERON2");  // POWERON1 drew in the same tick
    EXPECT_EQ(h.lcd.buffer().text[2], "    Brelvan-Sim");
    EXPECT_TRUE(h.has_text("B")) << h.dump();
}

TEST_F(PowerHold, AReleaseBeforeOnePointFiveSecondsKeepsThePower) {
    h.hold_knob_centre();
    h.advance(1.4);
    h.release_knob_centre();
    h.advance(1.0);
    EXPECT_TRUE(h.state().powered);
}

}  // namespace
}  // namespace brelvan
