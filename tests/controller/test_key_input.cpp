/*
 * Feeds the input layer with presses of key pictures, PC keys, characters, the knob and the
 * distress key, and checks which key codes reach the controller and which side effects come with
 * them: the pressed look, the key beep, the held flags and the last key time. A press and its
 * repeats differ in effect, since only a press after a release renews the last key time. The bench
 * records the passes that processed a key; keys() and seen() hand over what has gathered since the
 * last call, so each check starts from an empty record. Most tests park the controller on the path
 * XTEST, where no screen reacts to the codes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "controller/support/key_input_bench.h"

namespace brelvan {
namespace {

using KeyPictures = KeyInputBench;

TEST_F(KeyPictures, EachPictureGivesItsKeyWithThePressedLook) {
    struct Case {
        int picture;
        char key;
    };
    const Case cases[] = {
        {PICTURE_SOFT1, KEY_SOFT1}, {PICTURE_SOFT2, KEY_SOFT2}, {PICTURE_SOFT3, KEY_SOFT3},
        {PICTURE_SOFT4, KEY_SOFT4}, {PICTURE_UP, KEY_UP},       {PICTURE_LEFT, KEY_LEFT},
        {PICTURE_RIGHT, KEY_RIGHT}, {PICTURE_DOWN, KEY_DOWN},   {PICTURE_ENT, KEY_ENT},
        {PICTURE_MENU, KEY_MENU},   {PICTURE_CLEAR, KEY_CLEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("picture " + std::to_string(c.picture));
        h.controller.path().set("XTEST");  // a screen that leaves every key alone
        // Counted per case, so that one press must add exactly one beep.
        const int beeps = h.keyBeep->plays;
        input.picture_pressed(c.picture);
        EXPECT_EQ(keys(), std::string(1, c.key));
        EXPECT_TRUE(view.pressed(c.picture));
        EXPECT_EQ(h.keyBeep->plays, beeps + 1);
        input.picture_released(c.picture);
        EXPECT_FALSE(view.pressed(c.picture));
        EXPECT_EQ(keys(), "");
    }
}

TEST_F(KeyPictures, SoftKeyIsHeldWhileItsKeyIsProcessedAndUntilReleased) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("soft key " + std::to_string(n));
        const auto i = static_cast<std::size_t>(n - 1);
        h.controller.path().set("XTEST");
        // The four soft-key pictures are numbered in a row, so soft key 3 is PICTURE_SOFT1 + 2,
        // while its held flag is element 2.
        input.picture_pressed(PICTURE_SOFT1 + n - 1);
        const auto passes = seen();
        ASSERT_EQ(passes.size(), 1u);
        // The flag as it stood during the pass that handled the key. A flag set only after that
        // pass would satisfy the next check but fail this one.
        EXPECT_TRUE(passes[0].softKeyHeld[i]);
        EXPECT_TRUE(state().softKeyHeld[i]);
        input.picture_released(PICTURE_SOFT1 + n - 1);
        EXPECT_FALSE(state().softKeyHeld[i]);
    }
}

TEST_F(KeyPictures, PicturesThatAreNoKeysDoNothing) {
    // The int{} wrappers give the list a single element type, which the loop needs to deduce it.
    // The distress key and the knob have entry points of their own, so their picture numbers do
    // nothing here, not even lift the cover.
    for (int picture :
         {0, int{PICTURE_DISTRESS}, int{PICTURE_DISTRESS_COVER}, 14, int{PICTURE_KNOB}, -1, 99}) {
        SCOPED_TRACE("picture " + std::to_string(picture));
        input.picture_pressed(picture);
        input.picture_released(picture);
        EXPECT_EQ(keys(), "");
        EXPECT_TRUE(view.pressedLook.empty());
        EXPECT_FALSE(view.coverShown);
    }
}

// Only a press after a release is a fresh one that renews the last key time.
TEST_F(KeyPictures, OnlyAFreshPressRenewsTheLastKeyTime) {
    h.controller.path().set("XTEST");
    input.picture_pressed(PICTURE_ENT);
    const double first = now();
    EXPECT_DOUBLE_EQ(state().lastKeyTime, first);
    h.clock.advance_seconds(3.0);
    input.picture_pressed(PICTURE_UP);  // the window never saw the ENT release
    EXPECT_DOUBLE_EQ(state().lastKeyTime, first);
    // One release is enough to make the next press fresh, although ENT itself was never reported
    // as released.
    input.picture_released(PICTURE_UP);
    h.clock.advance_seconds(1.0);
    input.picture_pressed(PICTURE_DOWN);
    EXPECT_DOUBLE_EQ(state().lastKeyTime, now());
}

using PcKeys = KeyInputBench;

TEST_F(PcKeys, KeysGiveTheirCodes) {
    struct Case {
        PcKey key;
        std::string codes;
    };
    const Case cases[] = {
        {PcKey::Enter, std::string(1, KEY_ENT)},   {PcKey::M, std::string(1, KEY_MENU)},
        {PcKey::C, std::string(1, KEY_CLEAR)},     {PcKey::Left, std::string(1, KEY_LEFT)},
        {PcKey::Right, std::string(1, KEY_RIGHT)}, {PcKey::Up, std::string(1, KEY_UP)},
        {PcKey::Down, std::string(1, KEY_DOWN)},   {PcKey::F1, std::string(1, KEY_SOFT1)},
        {PcKey::F2, std::string(1, KEY_SOFT2)},    {PcKey::F3, std::string(1, KEY_SOFT3)},
        {PcKey::F4, std::string(1, KEY_SOFT4)},    {PcKey::Other, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)));
        h.controller.path().set("XTEST");
        input.key_down(c.key);
        EXPECT_EQ(keys(), c.codes);
        // Without this release the next key would arrive while one is still down.
        input.key_up(c.key);
    }
}

TEST_F(PcKeys, HeldFKeyRepeatsGiveOneSoftKeyAndTheNextPressAnother) {
    h.controller.path().set("XTEST");
    input.key_down(PcKey::F2);
    EXPECT_TRUE(view.pressed(PICTURE_SOFT2));
    for (int i = 0; i < 5; ++i) {
        // Some keyboards deliver a release before every repeat; it is no release.
        input.key_up(PcKey::F2, true);
        input.key_down(PcKey::F2, true);
    }
    // Six presses were delivered, the first and five repeats, but a soft key acts once per hold.
    auto passes = seen();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].key, KEY_SOFT2);
    EXPECT_TRUE(passes[0].softKeyHeld[1]);
    EXPECT_TRUE(view.pressed(PICTURE_SOFT2));

    input.key_up(PcKey::F2);
    EXPECT_FALSE(view.pressed(PICTURE_SOFT2));
    EXPECT_FALSE(state().softKeyHeld[1]);
    input.key_down(PcKey::F2);
    EXPECT_EQ(keys(), std::string(1, KEY_SOFT2));
}

// Qt on X11 delivers some repeats of a held key as a release and a press with the same time
// stamp, neither marked as a repeat. Such a pair is a repeat; a release and a press with
// different time stamps (or none) are a release and a fresh press.
TEST_F(PcKeys, AnUnmarkedReleaseAndPressWithOneTimeStampIsARepeat) {
    h.controller.path().set("XTEST");
    input.key_down(PcKey::F2, false, 1000);
    // Runs from 1500 to 2980 in steps of 40, which is 38 pairs. The look and the held flag are
    // checked inside the loop because a pair must not let the key go even for a moment.
    for (std::uint64_t t = 1500; t < 3000; t += 40) {
        input.key_up(PcKey::F2, false, t);
        input.key_down(PcKey::F2, false, t);
        EXPECT_TRUE(view.pressed(PICTURE_SOFT2));
        EXPECT_TRUE(state().softKeyHeld[1]);
    }
    EXPECT_EQ(keys(), std::string(1, KEY_SOFT2)) << "DW toggles once for one hold";
    // The stamps differ by 200, so this is a real release followed by a fresh press.
    input.key_up(PcKey::F2, false, 3100);
    input.key_down(PcKey::F2, false, 3300);
    EXPECT_EQ(keys(), std::string(1, KEY_SOFT2)) << "a press after a real release";
    // Both stamps are equal here too, but 0 means that there is none, so equality proves nothing.
    input.key_up(PcKey::F2, false, 0);
    input.key_down(PcKey::F2, false, 0);
    EXPECT_EQ(keys(), std::string(1, KEY_SOFT2)) << "no time stamps: no pairing";
    // The F3 press comes between the F2 release and the F2 press. It ends the chance of pairing,
    // so the second F2 press counts as fresh in spite of its equal stamp.
    input.key_up(PcKey::F2, false, 4000);
    input.key_down(PcKey::F3, false, 4000);
    input.key_down(PcKey::F2, false, 4000);
    EXPECT_EQ(keys(), (std::string{KEY_SOFT3, KEY_SOFT2})) << "only the very next press pairs";

    // A held arrow key: the repeats move the level, the time-out counts from the first press.
    input.key_down(PcKey::Down, false, 5000);
    const double first = now();
    for (std::uint64_t t = 5500; t < 9000; t += 500) {
        h.clock.advance_seconds(0.5);
        input.key_up(PcKey::Down, false, t);
        input.key_down(PcKey::Down, false, t);
    }
    // The first press and seven repeats, at 5500 to 8500 in steps of 500. Unlike a soft key, an
    // arrow key gives a code for each repeat.
    EXPECT_EQ(keys(), std::string(8, KEY_DOWN));
    EXPECT_DOUBLE_EQ(state().lastKeyTime, first);
}

// A level screen times out 4 s after the first press of a held arrow key: its repeats move
// the level but are no fresh presses.
TEST_F(PcKeys, LongCursorRepeatRenewsTheLastKeyTimeOnlyAtItsFirstPress) {
    h.controller.path().set("XTEST");
    input.key_down(PcKey::Down);
    const double first = now();
    // Twenty repeats of 0.25 s hold the key for 5 s, longer than the 4 s time-out. With the first
    // press that makes 21 codes.
    for (int i = 0; i < 20; ++i) {
        h.clock.advance_seconds(0.25);
        input.key_down(PcKey::Down, true);
    }
    EXPECT_EQ(keys(), std::string(21, KEY_DOWN));
    EXPECT_DOUBLE_EQ(state().lastKeyTime, first);

    input.key_up(PcKey::Down);
    h.clock.advance_seconds(1.0);
    input.key_down(PcKey::Down);
    EXPECT_DOUBLE_EQ(state().lastKeyTime, now());
}

TEST_F(PcKeys, DigitsGoToTheControllerWithoutBeepOrLastKeyTime) {
    h.controller.path().set("XTEST");
    input.key_down(PcKey::Enter);
    input.key_up(PcKey::Enter);
    // Throws away the ENT code, so that the digits are compared alone.
    keys();
    const double before = state().lastKeyTime;
    const int beeps = h.keyBeep->plays;
    h.clock.advance_seconds(2.0);

    for (char c : std::string("0123456789"))
        input.character(c);
    // Characters other than digits are dropped. M and C do work as keys, but through key_down and
    // not through this call.
    for (char c : std::string("aM C-\n"))
        input.character(c);

    EXPECT_EQ(keys(), "0123456789");
    EXPECT_EQ(h.keyBeep->plays, beeps);
    EXPECT_DOUBLE_EQ(state().lastKeyTime, before);
    EXPECT_TRUE(state().keyReleased);  // the next real key is still a fresh one
    input.key_down(PcKey::Up);
    EXPECT_DOUBLE_EQ(state().lastKeyTime, now());
    EXPECT_EQ(h.keyBeep->plays, beeps + 1);
}

TEST_F(PcKeys, F12ClearsThePathWithoutKeyOrTick) {
    h.controller.path().set("M0A|IID");
    input.key_down(PcKey::F12);
    // The path must be empty at once, and the checks that nothing was drawn have to stand before
    // h.tick(), which draws the main screen.
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(keys(), "");
    EXPECT_TRUE(h.surface.texts().empty());  // nothing drawn: no tick ran
    EXPECT_EQ(h.surface.presents(), 0);
    h.tick();  // the next timer tick shows the main screen
    EXPECT_TRUE(h.has_text("DSC"));
}

TEST_F(PcKeys, CtrlAltEOnlyTogglesTheExtrasMenu) {
    input.key_down(PcKey::CtrlAltE);
    input.key_up(PcKey::CtrlAltE);
    input.key_down(PcKey::CtrlAltE);
    EXPECT_EQ(view.extrasToggles, 2);
    EXPECT_EQ(keys(), "");
}

// ---- the switched-off set ----

class SwitchedOff : public KeyInputBench {
  protected:
    // Switched off with the knob centre held 1.5 s, as the trainee does it.
    void switch_off() {
        // The point (26, 29) is the middle of a knob picture of 53 by 58, which makes this a press
        // on the centre and not a turn.
        input.knob_pressed(26, 29, 53, 58, MouseButton::Left);
        // Just over the 1.5 s that the power switch needs.
        h.advance(1.6);
        input.knob_released();
        ASSERT_FALSE(state().powered);
        // Empties the record, so that a test sees only what happens after switching off.
        keys();
    }
    // The sum over all fake players, so that a test notices any sound without having to name it.
    int plays() {
        int total = 0;
        for (FakeSoundPlayer* player : h.fakeSounds)
            total += player->plays;
        return total;
    }
};

TEST_F(SwitchedOff, SwitchingOffSilencesEverySoundAndTheNoiseDoesNotLoop) {
    h.sounds.set_noise_mark(1);  // open squelch: the receiver noise runs
    h.noise->lengthMs = 2000;
    switch_off();
    for (FakeSoundPlayer* player : h.fakeSounds)
        EXPECT_GE(player->stops, 1);
    // A position at the full length is what makes a running loop start over, so the next second
    // would show a noise that is still looping.
    h.noise->positionMs = 2000;  // played to its end
    h.advance(1.0);
    EXPECT_EQ(h.noise->plays, 0) << "the noise of a switched-off set does not start again";

    // Switched on again, the open squelch makes its noise once more.
    input.knob_pressed(26, 29, 53, 58, MouseButton::Left);
    // The same long hold works in both directions, so it now switches the set on.
    h.advance(1.6);
    input.knob_released();
    EXPECT_TRUE(state().powered);
    EXPECT_GE(h.noise->plays, 1);
}

// Nothing the trainee does while the set is off makes a key, a sound or a change, except the
// power switch; the keys, the knob and the cover still move under the hand.
TEST_F(SwitchedOff, OnlyThePowerKeyActs) {
    switch_off();
    const int channel = state().channelNumber;
    // Taken after switching off, so that sounds made before it are not counted against the inputs
    // below.
    const int beforePlays = plays();
    struct Input {
        const char* what;
        std::function<void()> act;
    };
    // Each entry is a complete gesture that ends with its release, so no key stays down into the
    // next one. CH16 is tried both as a long hold and as a click, since either could act in its
    // own way.
    const Input inputs[] = {
        {"ENT picture",
         [&] {
             input.picture_pressed(PICTURE_ENT);
             input.picture_released(PICTURE_ENT);
         }},
        {"soft key 3",
         [&] {
             input.picture_pressed(PICTURE_SOFT3);
             input.picture_released(PICTURE_SOFT3);
         }},
        {"CH16 held 3 s",
         [&] {
             input.picture_pressed(PICTURE_CH16);
             h.advance(3.0);
             input.picture_released(PICTURE_CH16);
         }},
        {"CH16 click",
         [&] {
             input.picture_pressed(PICTURE_CH16);
             input.picture_released(PICTURE_CH16);
         }},
        {"F2",
         [&] {
             input.key_down(PcKey::F2);
             input.key_up(PcKey::F2);
         }},
        {"cursor down",
         [&] {
             input.key_down(PcKey::Down);
             input.key_up(PcKey::Down);
         }},
        {"key M",
         [&] {
             input.key_down(PcKey::M);
             input.key_up(PcKey::M);
         }},
        {"digit", [&] { input.character('5'); }},
        {"knob turned",
         [&] {
             // From the top edge of the knob to its right edge, a quarter turn clockwise.
             input.knob_pressed(26, 2, 53, 58, MouseButton::Left);
             input.knob_moved(52, 29, 53, 58);
             input.knob_released();
         }},
        {"knob centre clicked",
         [&] {
             // Let go at once, far short of the 1.5 s hold, so the power must stay off.
             input.knob_pressed(26, 29, 53, 58, MouseButton::Left);
             input.knob_released();
         }},
        {"distress key",
         [&] {
             input.distress_pressed();
             EXPECT_TRUE(view.coverShown);
             input.distress_released();
         }},
    };
    for (const Input& i : inputs) {
        SCOPED_TRACE(i.what);
        i.act();
        // Lets some passes run, so that a key or sound that was merely delayed would show in the
        // checks below.
        h.advance(0.1);
        EXPECT_EQ(keys(), "");
        EXPECT_EQ(plays(), beforePlays);
        EXPECT_EQ(h.path(), "");
        EXPECT_EQ(state().channelNumber, channel);
        EXPECT_FALSE(state().callChannel);
        EXPECT_FALSE(state().powered);
    }
    input.key_down(PcKey::CtrlAltE);  // the program's own key still works
    EXPECT_EQ(view.extrasToggles, 1);
}

using DistressKey = KeyInputBench;

TEST_F(DistressKey, StartsTheCountdownOnlyWhereDscIsOn) {
    struct Case {
        int group;
        bool intDsc;
        bool countdown;
    };
    // The DSC group starts the countdown whatever intDsc says, the INT group only with intDsc on,
    // and the ATIS group in neither case.
    const Case cases[] = {
        {GROUP_DSC, false, true},  {GROUP_DSC, true, true},   {GROUP_INT, true, true},
        {GROUP_INT, false, false}, {GROUP_ATIS, true, false}, {GROUP_ATIS, false, false},
    };
    FakeSoundPlayer& distress = sound(SoundId::Distress);
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " intDsc " + std::to_string(c.intDsc));
        h.station.settings.channelGroup = c.group;
        h.station.settings.intDsc = c.intDsc;
        h.controller.path().clear();
        distress.plays = distress.rewinds = distress.stops = 0;
        // Moves the clock on between cases, so that a deadline left over from the case before
        // cannot match the one expected now.
        h.clock.advance_seconds(10.0);

        input.distress_pressed();
        EXPECT_TRUE(view.coverShown);
        // The clock counts in days, hence the conversion of the 4 s. The deadline is set and the
        // cover lifted in all six cases; only the path and the sound depend on whether DSC is on.
        EXPECT_DOUBLE_EQ(input.distress_deadline(), now() + days_from_seconds(4.0));
        EXPECT_DOUBLE_EQ(state().distressDeadline, now() + days_from_seconds(4.0));
        // The step is appended behind a bar even to an empty path, which gives the leading bar.
        EXPECT_EQ(h.path(), c.countdown ? "|DISTRESS" : "");
        EXPECT_EQ(distress.rewinds, c.countdown ? 1 : 0);
        EXPECT_EQ(distress.plays, c.countdown ? 1 : 0);
        EXPECT_EQ(keys(), "");

        input.distress_released();
        EXPECT_FALSE(view.coverShown);
        EXPECT_EQ(h.path(), "");
        EXPECT_EQ(distress.stops, c.countdown ? 1 : 0);
    }
}

TEST_F(DistressKey, CountdownIsSilentWithoutOtherSounds) {
    h.station.settings.otherBeeps = false;
    input.distress_pressed();
    EXPECT_EQ(h.path(), "|DISTRESS");
    // The sound is rewound whatever the setting says; the setting only decides whether it is
    // played.
    EXPECT_EQ(sound(SoundId::Distress).rewinds, 1);
    EXPECT_EQ(sound(SoundId::Distress).plays, 0);
}

TEST_F(DistressKey, ReleaseLeavesTheScreenUnderTheCountdown) {
    h.controller.path().set("M0A");
    input.distress_pressed();
    EXPECT_EQ(h.path(), "M0A|DISTRESS");
    // Only the last step is taken off, so the user is back on M0A and not on the main screen.
    input.distress_released();
    EXPECT_EQ(h.path(), "M0A");
}

TEST_F(DistressKey, AnAlertInProgressOrALiftedCoverIgnoresThePress) {
    // A cover that is already up stands for a press in progress, so a second one must not start
    // another countdown.
    view.coverShown = true;
    input.distress_pressed();
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(sound(SoundId::Distress).plays, 0);

    view.coverShown = false;
    h.controller.path().set("DISTRESS|SENT");
    input.distress_pressed();
    EXPECT_FALSE(view.coverShown);
    EXPECT_EQ(h.path(), "DISTRESS|SENT");
    // Both presses were refused, so no deadline has been set and the value is still its initial 0.
    EXPECT_DOUBLE_EQ(input.distress_deadline(), 0.0);

    // The alert went out while the key was down: its release keeps the alert.
    input.distress_released();
    EXPECT_EQ(h.path(), "DISTRESS|SENT");
    // The release belongs to no countdown, so it must leave the distress sound alone as well as
    // the path.
    EXPECT_EQ(sound(SoundId::Distress).stops, 0);
}

}  // namespace
}  // namespace brelvan
