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
    RadioFixture() {
        Sounds::Players players;
        for (std::size_t i = 0; i < kSoundCount; ++i) {
            auto player = std::make_unique<FakeSoundPlayer>();
            fakes_[i] = player.get();
            players[i] = std::move(player);
        }
        h.sounds = Sounds(std::move(players));
        h.noise = fake(SoundId::Noise);
        h.keyBeep = fake(SoundId::KeyBeep);
        sternBeep = fake(SoundId::SternBeep);
        aqua = fake(SoundId::Aqua);
    }

    void SetUp() override { h.activate(); }

    FakeSoundPlayer* fake(SoundId id) { return fakes_[static_cast<std::size_t>(id)]; }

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
    FakeSoundPlayer* sternBeep = nullptr;
    FakeSoundPlayer* aqua = nullptr;

  private:
    std::array<FakeSoundPlayer*, kSoundCount> fakes_{};
};

}  // namespace brelvan
