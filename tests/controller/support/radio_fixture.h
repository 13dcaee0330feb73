// The controller run headless with the panel's key input in front of it and counting
// players for every sound, for the tests of the radio functions.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

#include "controller/key_input.h"
#include "controller/support/fake_sounds.h"
#include "controller/support/headless_controller.h"

namespace brelvan {

class RadioFixture : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    FakeSoundPlayer* fake(SoundId id) { return h.fake(id); }

    // A key picture pressed (and held) or released, as with the mouse.
    // The recorded drawing is that of the key's tick only (a release runs no tick).
    void press(int picture) {
        h.surface.clear_records();
        keys.picture_pressed(picture);
    }
    void release(int picture) { keys.picture_released(picture); }
    void tap(int picture) {
        press(picture);
        release(picture);
    }
    // The soft-key function f (1..13) of the main band, pressed on soft key 1 and held.
    void press_function(int f) {
        h.state().mainBandPage = f;
        press(PICTURE_SOFT1);
    }
    // The centre of the knob pressed and let go at once.
    void click_knob() {
        keys.knob_pressed(26, 29, 53, 58, MouseButton::Left);
        keys.knob_released();
    }

    HeadlessController h;
    NullPanelView view;
    KeyInput keys{h.controller, view};
    FakeSoundPlayer* sternBeep = h.fake(SoundId::SternBeep);
    FakeSoundPlayer* aqua = h.fake(SoundId::Aqua);
};

}  // namespace brelvan
