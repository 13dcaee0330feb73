// Key input: what the key pictures, the PC keyboard, the knob and the distress key of the
// panel window do. The window forwards its raw events here and shows what it is told to
// (pressed looks, the lifted distress cover, the knob pointer); every rule lives here.
#pragma once

#include <cstdint>
#include <optional>

#include "controller/controller.h"
#include "panel/core/panel_layout.h"

namespace brelvan {

// PC keys the controller window knows.
enum class PcKey { F1, F2, F3, F4, Enter, M, C, Left, Right, Up, Down, F12, CtrlAltE, Other };

// What key input asks of the panel window.
class PanelView {
  public:
    virtual ~PanelView() = default;
    // Pressed look on (the skin under the picture, darkened) or off (the skin shows through).
    virtual void set_pressed_look(int picture, bool pressed) = 0;
    virtual void show_distress_cover(bool shown) = 0;
    virtual bool distress_cover_shown() const = 0;
    // Draws the knob pointer for knob position number p.
    virtual void paint_knob(int p) = 0;
    // Ctrl+Alt+E: show or hide the main window's Extras menu and store the new visibility.
    virtual void toggle_extras() = 0;
};

class NullPanelView final : public PanelView {
  public:
    void set_pressed_look(int, bool) override {}
    void show_distress_cover(bool shown) override { coverShown_ = shown; }
    bool distress_cover_shown() const override { return coverShown_; }
    void paint_knob(int) override {}
    void toggle_extras() override {}

  private:
    bool coverShown_ = false;
};

enum class MouseButton { Left, Other };

class KeyInput {
  public:
    KeyInput(Controller& controller, PanelView& view);

    // A key picture (1..11 or 16) pressed or released with the mouse.
    void picture_pressed(int picture);
    void picture_released(int picture);

    // The PC keyboard. autoRepeat marks the keyboard's own repeats of a held key; timestamp
    // is the window system's time of the event in milliseconds (0 when unknown).
    void key_down(PcKey key, bool autoRepeat = false, std::uint64_t timestamp = 0);
    // The keyboard's own repeats also deliver a key up before each repeated key down; such a
    // release (autoRepeat) is no release of the key and is ignored. The window system does
    // not always mark them: a release that is followed by a press of the same key with the
    // same time stamp is a repeat as well, and the press undoes the release.
    void key_up(PcKey key, bool autoRepeat = false, std::uint64_t timestamp = 0);
    // A character typed; digits go to the controller without a key beep.
    void character(char c);

    // The knob picture: positions in the picture's own pixels, its current size.
    void knob_pressed(int x, int y, int width, int height, MouseButton button);
    void knob_moved(int x, int y, int width, int height);
    void knob_released();

    // The distress key.
    void distress_pressed();
    void distress_released();

    int knob_position() const { return knobPosition_; }
    int knob_action() const { return controller_.state().knobAction; }
    double distress_deadline() const { return controller_.state().distressDeadline; }

  private:
    // Switched off, the set is silent and only the knob centre (the power switch) acts; the
    // keys, the knob and the distress cover still move as things in the hand do.
    bool switched_on() const;
    // A fresh press (the key-released flag set) renews the last key time.
    void renew_last_key_time();
    void ch16_pressed();
    void ch16_released();
    void knob_step(int x, int y, int width, int height);
    void report_input(const char* input, int knobPosition = kNoKnobPosition);

    // The last key release, with what it changed, until the next key event.
    struct KeyRelease {
        PcKey key = PcKey::Other;
        std::uint64_t timestamp = 0;
        bool keyReleasedBefore = false;
        bool softKeyHeldBefore = false;
    };
    // A press that turns out to be a repeat: the release before it is taken back.
    bool take_back_release(PcKey key, std::uint64_t timestamp);

    Controller& controller_;
    PanelView& view_;
    int knobPosition_ = 0;            // the last knob position number that gave a step
    bool countdownStarted_ = false;   // the distress key's press pushed the countdown
    bool ch16PressReported_ = false;  // the timed CH16 press was told to the session
    std::optional<KeyRelease> lastRelease_;
};

// The knob position number of a mouse point relative to the knob's centre:
// top 18, right 29, left 8, bottom 40 or -3.
int knob_position_number(int dx, int dy);

}  // namespace brelvan
