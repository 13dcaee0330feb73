// The headless controller with key input in front of it: a panel view that remembers what
// it was told, fake players for every sound, and a probe block ahead of the controller's own
// catalogue that notes every key a pass takes (with the soft keys held at that moment).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "controller/support/fake_sounds.h"
#include "controller/support/headless_controller.h"

namespace brelvan {

class RecordingPanelView final : public PanelView {
  public:
    void set_pressed_look(int picture, bool pressed) override { pressedLook[picture] = pressed; }
    void show_distress_cover(bool shown) override { coverShown = shown; }
    bool distress_cover_shown() const override { return coverShown; }
    void paint_knob(int p) override { knobPaints.push_back(p); }
    void toggle_extras() override { ++extrasToggles; }

    bool pressed(int picture) const {
        const auto found = pressedLook.find(picture);
        return found != pressedLook.end() && found->second;
    }

    std::map<int, bool> pressedLook;
    bool coverShown = false;
    std::vector<int> knobPaints;
    int extrasToggles = 0;
};

// A key as a pass took it.
struct SeenKey {
    char key = KEY_NONE;
    std::array<bool, 4> softKeyHeld{};
};

inline constexpr int kProbeX = -500;
inline constexpr int kProbeY = -500;
inline constexpr std::string_view kProbeMark = "PASS KEY ";

// Draws "PASS KEY <code> <held flags>" off the display for every key a pass takes.
inline void note_pass_key(Controller& c) {
    const ControllerState& s = c.state();
    if (s.passKey == KEY_NONE) return;
    std::string note(kProbeMark);
    note += std::to_string(static_cast<int>(s.passKey)) + " ";
    for (bool held : s.softKeyHeld)
        note += held ? '1' : '0';
    c.surface().text_out(kProbeX, kProbeY, note);
}

inline std::vector<StateBlock> probe_then_standard_blocks() {
    std::vector<StateBlock> blocks{{"key probe", note_pass_key}};
    for (const StateBlock& block : standard_catalogue().blocks)
        blocks.push_back(block);
    return blocks;
}

class KeyInputBench : public ::testing::Test {
  protected:
    KeyInputBench() {
        h.activate();
        h.surface.clear_records();
    }

    // The keys the passes took since the last call.
    std::vector<SeenKey> seen() {
        std::vector<SeenKey> keys;
        for (const DrawnText& text : h.surface.texts()) {
            if (text.x != kProbeX || text.y != kProbeY) continue;
            if (text.text.rfind(kProbeMark, 0) != 0) continue;
            std::istringstream in(text.text.substr(kProbeMark.size()));
            int code = 0;
            std::string held;
            in >> code >> held;
            SeenKey key;
            key.key = static_cast<char>(code);
            for (std::size_t i = 0; i < key.softKeyHeld.size() && i < held.size(); ++i)
                key.softKeyHeld[i] = held[i] == '1';
            keys.push_back(key);
        }
        h.surface.clear_records();
        return keys;
    }
    // The same, the key codes only.
    std::string keys() {
        std::string codes;
        for (const SeenKey& key : seen())
            codes += key.key;
        return codes;
    }

    FakeSoundPlayer& sound(SoundId id) { return *h.fake(id); }
    double now() const { return h.clock.now(); }
    ControllerState& state() { return h.state(); }

    std::vector<StateBlock> blocks = probe_then_standard_blocks();
    HeadlessController h{Catalogue{blocks, standard_catalogue().mainScreen}};
    RecordingPanelView view;
    KeyInput input{h.controller, view};
};

// Renders a key code for failure messages.
inline std::string key_name(char key) {
    return std::to_string(static_cast<int>(key));
}

}  // namespace brelvan
