/*
 * Checks how presses and moves on the picture of the knob become position numbers, keys, the
 * volume screen and the power switch. The geometry table tests knob_position_number alone, while
 * the Knob tests drive one shared input object through press, move and release and then read the
 * keys, state and paints it left. Moves count only after a left press on the rim, so the turning
 * tests call grab() before turn_to(). keys() hands over what was sent since its last call, so some
 * tests call it just to discard earlier keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "controller/support/key_input_bench.h"

namespace brelvan {
namespace {

TEST(KnobGeometry, PositionNumbersRoundTheKnob) {
    struct Case {
        int dx, dy;
        int p;
    };
    // The number is 7 times the angle clockwise from the top, plus 18.5, then rounded: the right
    // gives 7 * pi/2 + 18.5 = 29.496 and so 29. The count breaks at the bottom, with -3 on or just
    // left of the centre line and 40 just right of it.
    const Case cases[] = {
        {0, -20, 18},   // top: 18.5 rounds to the even 18
        {20, 0, 29},    // right
        {-20, 0, 8},    // left
        {1, 20, 40},    // bottom, just right of the centre line
        {0, 20, -3},    // bottom, on the centre line
        {-1, 20, -3},   // bottom, just left
        {14, -14, 24},  // top right: 7 * pi/4 + 18.5 = 23.99
        {-14, -14, 13}, {14, 14, 35},
        {-14, 14, 2},   {0, 0, -3},  // the centre itself: no division by zero
        {1, 1, 29},                  // distance 1.41 rounds to 1: the sine is exactly 1 at most
        {2, -1, 29},    {-3, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(knob_position_number(c.dx, c.dy), c.p);
    }
}

// The knob picture of the design: 53 by 58 pixels, centre (26, 29).
constexpr int kWidth = 53;
constexpr int kHeight = 58;
constexpr int kCx = kWidth / 2;
constexpr int kCy = kHeight / 2;

class Knob : public KeyInputBench {
  protected:
    // A point on the knob's rim (radius 24) with position number p.
    static std::optional<std::pair<int, int>> rim_point(int p) {
        // Tries the rim clockwise from the top in tenths of a degree and returns the first whole
        // pixel that has number p. The check runs on the rounded offset, the same one knob_moved
        // will see, so rounding to pixels cannot turn the move into a neighbouring number.
        for (int step = 0; step < 3600; ++step) {
            const double a = step * std::numbers::pi / 1800.0;
            const int dx = static_cast<int>(std::lround(24.0 * std::sin(a)));
            const int dy = static_cast<int>(std::lround(-24.0 * std::cos(a)));
            if (knob_position_number(dx, dy) == p) return std::make_pair(kCx + dx, kCy + dy);
        }
        return std::nullopt;
    }
    // The point lies 27 pixels above the centre, outside the 16-pixel centre area, so this press
    // starts a turn and sends no key by itself.
    void grab() { input.knob_pressed(kCx, 2, kWidth, kHeight, MouseButton::Left); }
    void turn_to(int p) {
        const auto point = rim_point(p);
        // A failed assertion leaves only this helper, not the test, but it does keep the empty
        // optional from being read below.
        ASSERT_TRUE(point.has_value()) << "no rim point for " << p;
        input.knob_moved(point->first, point->second, kWidth, kHeight);
    }
    void press_centre() {
        input.knob_pressed(kCx + 3, kCy - 2, kWidth, kHeight, MouseButton::Left);
    }
};

TEST_F(Knob, PressesBelowSixteenPixelsAreTheCentre) {
    struct Case {
        int x, y;
        int action;
    };
    const Case cases[] = {
        {kCx, kCy, 2},           {kCx + 15, kCy, 2}, {kCx, kCy - 15, 2},
        {kCx + 10, kCy + 11, 2},                                               // 14.9
        {kCx + 16, kCy, 1},      {kCx - 16, kCy, 1}, {kCx + 11, kCy + 11, 1},  // 15.6 rounds to 16
        {kCx + 20, kCy + 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Set again on each pass because the centre sends KEY_ENT only away from the main screen;
        // there it opens the volume screen and sends nothing.
        h.controller.path().set("XTEST");
        input.knob_pressed(c.x, c.y, kWidth, kHeight, MouseButton::Left);
        EXPECT_EQ(input.knob_action(), c.action);
        EXPECT_EQ(state().powerHold, c.action == 2);
        EXPECT_EQ(keys(), c.action == 2 ? std::string(1, KEY_ENT) : "");
        input.knob_released();
        EXPECT_EQ(input.knob_action(), 0);
        EXPECT_FALSE(state().powerHold);
    }
}

TEST_F(Knob, CentreOnTheMainScreenOpensTheVolumeScreen) {
    // With the clock moved on, time marks left over from before the press would differ from now().
    h.clock.advance_seconds(5.0);
    press_centre();
    EXPECT_EQ(h.path(), "|VOLUME");
    EXPECT_EQ(keys(), "");
    EXPECT_DOUBLE_EQ(state().lastKeyTime, now());
    EXPECT_DOUBLE_EQ(state().stateMark, now());
    EXPECT_TRUE(state().powerHold);
}

TEST_F(Knob, OnlyTheLeftButtonActsButEveryButtonMarksAFreshPress) {
    // Cleared first, so that finding it true afterwards proves the press set it.
    state().keyReleased = false;
    input.knob_pressed(kCx, kCy, kWidth, kHeight, MouseButton::Other);
    EXPECT_TRUE(state().keyReleased);
    EXPECT_EQ(input.knob_action(), 0);
    EXPECT_FALSE(state().powerHold);
    EXPECT_EQ(h.path(), "");
}

TEST_F(Knob, CentreHeldSwitchesThePowerAfterOneAndAHalfSeconds) {
    press_centre();
    h.advance(1.4);
    EXPECT_TRUE(state().powered);
    // 1.6 seconds in all, just past the limit of 1.5.
    h.advance(0.2);
    EXPECT_FALSE(state().powered);
    input.knob_released();

    // A short press switches nothing.
    press_centre();
    h.advance(1.0);
    input.knob_released();
    h.advance(2.0);
    EXPECT_FALSE(state().powered);
}

TEST_F(Knob, FirstStepOnTheMainScreenOpensTheVolumeScreenInSelectMode) {
    grab();
    EXPECT_EQ(h.path(), "");
    turn_to(29);  // from position 0: clockwise
    EXPECT_EQ(keys(), std::string(1, KEY_DOWN));
    EXPECT_TRUE(h.path().starts_with("|VOLUME")) << h.path();
    EXPECT_EQ(input.knob_position(), 29);
}

TEST_F(Knob, StepsNeedFourPositionNumbersAndGiveOneKeyPerMove) {
    h.controller.path().set("XTEST");
    state().knobMode = 1;
    grab();
    turn_to(18);
    ASSERT_EQ(keys(), std::string(1, KEY_DOWN));

    view.knobPaints.clear();
    // The steps are measured from 18, where the last key was sent, and not from the previous move:
    // 21 to 15 is a change of six, yet 15 is only three from 18. If each move became the new
    // reference, a slow turn would never add up to a step.
    for (int p : {19, 21, 15, 17})
        turn_to(p);  // all within 3 of 18
    EXPECT_EQ(keys(), "");
    EXPECT_EQ(input.knob_position(), 18);
    EXPECT_EQ(view.knobPaints, (std::vector<int>{19, 21, 15, 17}));  // the pointer follows

    turn_to(26);  // eight at once: still one step
    EXPECT_EQ(keys(), std::string(1, KEY_DOWN));
    EXPECT_EQ(input.knob_position(), 26);
    // Exactly four back from 26 is enough, which also shows that the long move made 26 the new
    // reference.
    turn_to(22);
    EXPECT_EQ(keys(), std::string(1, KEY_UP));
}

TEST_F(Knob, SelectModeGivesUpAndDownLevelModeLeftAndRight) {
    struct Case {
        int mode;
        int from, to;
        char key;
    };
    const Case cases[] = {
        {1, 18, 10, KEY_UP},    {1, 18, 26, KEY_DOWN}, {2, 18, 10, KEY_LEFT},
        {2, 18, 26, KEY_RIGHT}, {1, 40, -3, KEY_UP},  // across the bottom counts as a step back
        {2, -3, 38, KEY_RIGHT},
    };
    h.controller.path().set("XTEST");
    grab();
    // The knob stays held through the whole table. Each starting number is either the current one
    // or at least four away from it, so that turn_to(c.from) makes it the reference.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + std::to_string(c.from) + " to " +
                     std::to_string(c.to));
        state().knobMode = c.mode;
        turn_to(c.from);
        ASSERT_EQ(input.knob_position(), c.from);
        // Drops the key sent on the way to the starting number.
        keys();
        turn_to(c.to);
        EXPECT_EQ(keys(), std::string(1, c.key));
    }
}

TEST_F(Knob, EveryTurningMoveRenewsTheLastKeyTime) {
    h.controller.path().set("XTEST");
    grab();
    turn_to(18);
    h.clock.advance_seconds(3.0);
    // One number from 18 sends no key, but it still counts as activity.
    turn_to(19);
    EXPECT_DOUBLE_EQ(state().lastKeyTime, now());
}

TEST_F(Knob, MovesWithoutTurningDoNothing) {
    const auto move_around = [&] {
        turn_to(29);
        turn_to(8);
    };
    move_around();  // no press at all
    press_centre();
    keys();
    move_around();  // the centre held
    input.knob_released();
    input.knob_pressed(kCx, 2, kWidth, kHeight, MouseButton::Other);
    move_around();  // another button
    EXPECT_EQ(keys(), "");
    // The paints are not cleared between the three rounds, so this covers all of them, as does the
    // position still being 0.
    EXPECT_TRUE(view.knobPaints.empty());
    EXPECT_EQ(input.knob_position(), 0);
}

}  // namespace
}  // namespace brelvan
