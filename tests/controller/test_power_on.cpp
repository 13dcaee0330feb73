/*
 * Checks how the controller comes up and which keys work on any screen. The first group powers it
 * on with the knob and follows the name and MMSI screens to the main screen on a simulated clock.
 * The second adds a block of its own behind the standard ones to see what later blocks get of a
 * key press. The last activates the controller window and checks which state, settings and caption
 * that sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/support/headless_controller.h"

namespace brelvan {
namespace {

// Writes the code of the pass key that reaches it at (0, 0), after the standard blocks.
void echo_block(Controller& c) {
    // Drawn as text, so that the surface's records keep the key of each pass in order.
    c.surface().text_out(0, 0, std::to_string(static_cast<int>(c.state().passKey)));
}

// Column j, row i of the DisplayBuffer grid.
int cell_x(int column) {
    // Columns and rows count from 1 in cells of 8 by 14: column 5 of row 3 is at x 36 and y 32.
    return 8 * column - 4;
}
int cell_y(int row) {
    return 14 * (row - 1) + 4;
}

class PowerOn : public ::testing::Test {
  protected:
    void SetUp() override {
        // Activation leaves the controller powered, so it is switched off again before the knob is
        // held to go through a real power-on. If power does not come within 2 seconds, the ASSERT
        // stops the test before its body runs.
        h.activate();
        h.state().powered = false;
        h.hold_knob_centre();
        h.advance_until([&] { return h.state().powered; }, 2.0);
        ASSERT_TRUE(h.state().powered);
        h.release_knob_centre();
    }

    // Takes the row number as counted on the screen, from 1; the buffer's index starts at 0.
    const std::string& row(int i) { return h.lcd.buffer().text[static_cast<std::size_t>(i - 1)]; }
    bool bold_at(int column, int rowNumber) {
        const DrawnText* t = h.surface.text_at(cell_x(column), cell_y(rowNumber));
        // A cell in which no text starts counts as not bold.
        return t != nullptr && t->font.bold;
    }

    HeadlessController h;
};

TEST_F(PowerOn, ShowsNameThenMmsiThenTheMainScreenEachAfterMoreThanTwoAndAHalfSeconds) {
    EXPECT_EQ(h.path(), "POWERON2");
    EXPECT_EQ(row(3), "    Brelvan-Sim");
    EXPECT_EQ(row(5), "      Kolvra4");
    // Index 4 is row 5, the line with the name: 'B' in each of its 23 places.
    EXPECT_EQ(h.lcd.buffer().attr[4], std::string(23, 'B'));
    EXPECT_EQ(row(7), "      Ver 1.50");

    // At 2.4 seconds the screen must still stand; at 2.6 in total it must have changed. The wait
    // for the next screen starts afresh with the change, so the same two steps are repeated.
    h.advance(2.4);
    EXPECT_EQ(h.path(), "POWERON2");
    h.advance(0.2);
    EXPECT_EQ(h.path(), "POWERON3");
    EXPECT_EQ(row(2), "       <MMSI>");
    EXPECT_EQ(row(3), "    DSC: 211234560");
    EXPECT_EQ(row(4), "   ATIS: 9211020726");
    EXPECT_EQ(row(7), "      Ver 1.50");

    h.advance(2.4);
    EXPECT_EQ(h.path(), "POWERON3");
    h.advance(0.2);
    EXPECT_EQ(h.path(), "");
    // The path is already empty, but the main screen is drawn by the following tick.
    h.tick();
    EXPECT_TRUE(h.has_text("NO POSITION")) << h.dump();
}

TEST_F(PowerOn, TheMmsiScreenDrawsOnlyTheLabelsBold) {
    h.clock.advance_seconds(2.6);
    h.tick();  // draws POWERON2's screen, MMSI and ATIS number
    ASSERT_EQ(h.path(), "POWERON3");
    // Characters are drawn one by one, so each can be looked up at its own cell. The row is "
    // DSC: 211234560": D, S and C are in columns 5 to 7, the colon in 8 and the number starts in
    // 10.
    EXPECT_EQ(h.text_at(cell_x(5), cell_y(3)), "D");
    EXPECT_TRUE(bold_at(5, 3));
    EXPECT_TRUE(bold_at(7, 3));
    EXPECT_FALSE(bold_at(8, 3));   // the colon
    EXPECT_FALSE(bold_at(10, 3));  // the MMSI
    EXPECT_TRUE(bold_at(4, 4));    // "A" of ATIS
    EXPECT_FALSE(bold_at(8, 2));   // "<MMSI>"
}

TEST_F(PowerOn, MenuLeadsStraightToTheMainScreen) {
    h.press(KEY_MENU);
    EXPECT_EQ(h.path(), "");
    EXPECT_TRUE(h.has_text("NO POSITION")) << h.dump();
}

TEST_F(PowerOn, Ch16IsIgnored) {
    h.state().channelNumber = 6;
    h.press(KEY_CH16);
    EXPECT_EQ(h.path(), "POWERON2");
    EXPECT_EQ(h.state().channelNumber, 6);
    // The ignored key does not hold up the screens either: the next one comes at its usual time.
    h.advance(2.6);
    EXPECT_EQ(h.path(), "POWERON3");
}

// The global keys with the standard blocks, and what of the key reaches later blocks.
class GlobalKeys : public ::testing::Test {
  protected:
    // The echo block goes last, so it sees the pass key as the standard blocks have left it.
    static std::vector<StateBlock> blocks_with_echo() {
        const Catalogue& standard = standard_catalogue();
        std::vector<StateBlock> blocks(standard.blocks.begin(), standard.blocks.end());
        blocks.push_back({"echo", echo_block});
        return blocks;
    }

    void SetUp() override { h.activate(); }

    // The pass keys the echo block saw in the last tick, one per pass.
    std::vector<std::string> keys_seen() const {
        std::vector<std::string> keys;
        for (const DrawnText& t : h.texts()) {
            if (t.x == 0 && t.y == 0) keys.push_back(t.text);
        }
        return keys;
    }

    // The order of these three members matters: the catalogue is built from the blocks and the
    // controller from the catalogue.
    std::vector<StateBlock> blocks = blocks_with_echo();
    Catalogue catalogue{blocks, standard_catalogue().mainScreen};
    HeadlessController h{catalogue};
};

TEST_F(GlobalKeys, MenuLeavesEveryScreenButAnAlertInProgress) {
    struct Case {
        const char* path;
        const char* after;
    };
    const Case cases[] = {{"DISTRESS|WAITACK", "DISTRESS|WAITACK"},
                          {"DISTRESS|WAITACK|CANCEL", "DISTRESS|WAITACK|CANCEL"},
                          {"M0A6", ""},
                          {"UNKNOWN-MASK", ""}};
    // The alert's next repetition is not due yet.
    h.state().distressDeadline = h.clock.now() + days_from_seconds(240.0);
    for (const Case& c : cases) {
        h.controller.path().set(c.path);
        // Old records are dropped, so that the first echo found belongs to the tick of this case.
        h.surface.clear_records();
        h.state().keyBuffer += KEY_MENU;
        h.controller.SessionTimerTimer();
        EXPECT_EQ(h.path(), c.after) << c.path;
        // The first pass's later blocks see the key consumed.
        ASSERT_FALSE(keys_seen().empty());
        // The key counts as consumed even where the path stays, so no later block can act on it
        // during an alert.
        EXPECT_EQ(keys_seen().front(), std::to_string(KEY_CONSUMED)) << c.path;
    }
}

TEST_F(GlobalKeys, Ch16OutsideThePowerOnScreensSelectsChannel16Or10) {
    struct Case {
        int group;
        int channel;
    };
    for (const Case c : {Case{GROUP_DSC, 16}, Case{GROUP_INT, 16}, Case{GROUP_ATIS, 10}}) {
        h.station.settings.channelGroup = c.group;
        // Channel 6 and a set call channel both differ from the expected result, so each round
        // proves that the key changes them again.
        h.state().channelNumber = 6;
        h.state().callChannel = true;
        h.controller.path().set("M0A6");
        h.press(KEY_CH16);
        EXPECT_EQ(h.path(), "");
        EXPECT_EQ(h.state().channelNumber, c.channel);
        EXPECT_FALSE(h.state().callChannel);
        // The key stays unconsumed for the blocks after the rule.
        ASSERT_FALSE(keys_seen().empty());
        EXPECT_EQ(keys_seen().front(), std::to_string(KEY_CH16));
    }
}

TEST_F(GlobalKeys, LeavingTheMainScreenCancelsTheCallChannel) {
    h.state().callChannel = true;
    // With an empty path, the main screen, a tick leaves the call channel alone. Once the path
    // names another screen, the next tick clears it.
    h.tick();
    EXPECT_TRUE(h.state().callChannel);
    h.controller.path().set("M0A6");
    h.tick();
    EXPECT_FALSE(h.state().callChannel);
}

// The start-up: the first activation of the controller window.
class StartUp : public ::testing::Test {
  protected:
    HeadlessController h;
};

TEST_F(StartUp, ReturnsToThePoweredMainScreenAndSetsTheCaption) {
    h.activate();
    // Each value set here differs from what the start-up should leave behind, so the checks after
    // the second activation cannot pass on old state.
    h.controller.path().set("M1|IID");
    h.state().keyBuffer = "&&";
    h.state().channelNumber = 72;
    h.state().knobMode = 2;
    h.station.settings.ch16HighPower = false;
    h.station.atisId = "123";
    h.lcd.buffer().text[2] = "leftover";

    h.controller.FormActivate();
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(h.state().keyBuffer, std::string(4, KEY_NONE));
    EXPECT_EQ(h.state().channelNumber, 16);
    EXPECT_EQ(h.state().knobMode, 1);
    EXPECT_TRUE(h.state().powered);
    EXPECT_TRUE(h.lcd.buffer().bigChannel);
    EXPECT_EQ(h.lcd.buffer().text[2], std::string(25, ' '));
    EXPECT_TRUE(h.station.settings.ch16HighPower);
    EXPECT_EQ(h.station.atisId, "9211020726");
    EXPECT_EQ(h.host.mainCaption, "Kolvra4   211234560");
    // Two of each, because activate() has already run the start-up once: a repeated activation
    // goes through all of it again.
    EXPECT_EQ(h.host.activations, 2);
    EXPECT_EQ(h.host.etherOpens, 2);
    EXPECT_EQ(h.host.timerStarts, 2);

    h.station.settings.controllerVersion = 2;
    h.controller.FormActivate();
    EXPECT_EQ(h.host.mainCaption, "Kolvra3   211234560");
}

TEST_F(StartUp, CaptionNamesTheFamilyOfEveryVersion) {
    for (int version = 1; version <= 6; ++version) {
        h.station.settings.controllerVersion = version;
        h.controller.FormActivate();
        // Versions 1 to 3 share one name and 4 to 6 the other, so the change lies between 3 and 4.
        EXPECT_EQ(h.host.mainCaption,
                  std::string(version <= 3 ? "Kolvra3" : "Kolvra4") + "   211234560")
            << "version " << version;
    }
}

}  // namespace
}  // namespace brelvan
