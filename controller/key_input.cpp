#include "controller/key_input.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "controller/radio/call_channel_key.h"
#include "station/clock.h"
#include "station/station.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kKnobCentreRadius = 16;  // pixels of the knob picture
constexpr int kKnobStepSize = 4;       // position numbers per knob step
constexpr double kDistressDelaySeconds = 4.0;
constexpr int kCh16Idle = 0;
constexpr int kCh16Timed = 1;
constexpr int kCh16Handled = 2;
constexpr int kKnobIdle = 0;
constexpr int kKnobTurning = 1;
constexpr int kKnobCentre = 2;
constexpr int kSelectMode = 1;

// The code of a key picture; KEY_NONE for the CH16/C key (timed) and for pictures that are
// no keys.
char picture_key(int picture) {
    switch (picture) {
        case PICTURE_SOFT1:
            return KEY_SOFT1;
        case PICTURE_SOFT2:
            return KEY_SOFT2;
        case PICTURE_SOFT3:
            return KEY_SOFT3;
        case PICTURE_SOFT4:
            return KEY_SOFT4;
        case PICTURE_UP:
            return KEY_UP;
        case PICTURE_LEFT:
            return KEY_LEFT;
        case PICTURE_RIGHT:
            return KEY_RIGHT;
        case PICTURE_DOWN:
            return KEY_DOWN;
        case PICTURE_ENT:
            return KEY_ENT;
        case PICTURE_MENU:
            return KEY_MENU;
        case PICTURE_CLEAR:
            return KEY_CLEAR;
        default:
            return KEY_NONE;
    }
}

bool is_key_picture(int picture) {
    return picture == PICTURE_CH16 || picture_key(picture) != KEY_NONE;
}

// 0..3 for the soft-key pictures and F1..F4, -1 for every other key.
int soft_key_index(int picture) {
    return picture >= PICTURE_SOFT1 && picture <= PICTURE_SOFT4 ? picture - PICTURE_SOFT1 : -1;
}

int soft_key_index(PcKey key) {
    switch (key) {
        case PcKey::F1:
            return 0;
        case PcKey::F2:
            return 1;
        case PcKey::F3:
            return 2;
        case PcKey::F4:
            return 3;
        default:
            return -1;
    }
}

char soft_key_code(int index) {
    return static_cast<char>(KEY_SOFT1 + index);
}

// The distance of a point from the knob's centre, rounded to a whole pixel.
double rounded_distance(int dx, int dy) {
    return round_half_even(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
}

}  // namespace

// 0 at the top, growing clockwise to +pi at the bottom and falling counter-clockwise to -pi;
// seven position numbers per radian, 18 at the top.
int knob_position_number(int dx, int dy) {
    double r = rounded_distance(dx, dy);
    if (r == 0.0) r = 0.0001;
    const double sine = std::clamp(static_cast<double>(dx) / r, -1.0, 1.0);
    double angle = 0.0;
    if (dy < 0) {
        angle = std::asin(sine);
    } else {
        angle = std::asin(-sine) + (dx <= 0 ? -std::numbers::pi : std::numbers::pi);
    }
    return round_half_even(7.0 * angle + 18.5);
}

// An input that acts outside the key buffer, told to whoever listens to the session so that
// a replay of its journal can do the same.
void KeyInput::report_input(const char* input, int knobPosition) {
    if (controller_.observer() == nullptr) return;
    JournalEvent event;
    event.kind = JournalEventKind::Input;
    event.text = input;
    event.key = knobPosition;
    controller_.report(std::move(event));
}

KeyInput::KeyInput(Controller& controller, PanelView& view)
    : controller_(controller), view_(view) {}

bool KeyInput::switched_on() const {
    return controller_.state().powered;
}

void KeyInput::renew_last_key_time() {
    ControllerState& s = controller_.state();
    if (!s.keyReleased) return;
    s.lastKeyTime = controller_.now();
    s.keyReleased = false;
}

void KeyInput::picture_pressed(int picture) {
    if (!is_key_picture(picture)) return;
    view_.set_pressed_look(picture, true);
    if (!switched_on()) return;
    if (picture == PICTURE_CH16) {
        ch16_pressed();
        return;
    }
    // The held flag is up before the key's tick runs, so that a state which watches the
    // held soft key (the favourite key, AquaQuake) sees it held.
    const int soft = soft_key_index(picture);
    if (soft >= 0) controller_.state().softKeyHeld[static_cast<std::size_t>(soft)] = true;
    controller_.put_buffer(picture_key(picture));
}

void KeyInput::picture_released(int picture) {
    if (!is_key_picture(picture)) return;
    ControllerState& s = controller_.state();
    s.keyReleased = true;
    const int soft = soft_key_index(picture);
    if (soft >= 0) s.softKeyHeld[static_cast<std::size_t>(soft)] = false;
    if (picture == PICTURE_CH16) ch16_released();
    view_.set_pressed_look(picture, false);
}

// On the main screen the CH16/C key is timed (short: channel 16, long: the call channel);
// on every other screen it acts at once; during a distress alert it does nothing.
void KeyInput::ch16_pressed() {
    ControllerState& s = controller_.state();
    if (s.ch16KeyState != kCh16Idle) return;
    if (controller_.path().starts_with("DISTRESS|")) return;
    if (!controller_.path().empty()) {
        s.ch16KeyState = kCh16Handled;
        controller_.put_buffer(KEY_CH16);
        return;
    }
    report_input(kInputCh16Down);
    ch16PressReported_ = controller_.observer() != nullptr;
    s.ch16PressTime = controller_.now();
    s.ch16KeyState = kCh16Timed;
}

void KeyInput::ch16_released() {
    ControllerState& s = controller_.state();
    // Its release belongs to a press on the main screen however long it was held.
    if (std::exchange(ch16PressReported_, false)) report_input(kInputCh16Up);
    if (s.ch16KeyState == kCh16Timed && switched_on()) do_c16(controller_);
    s.ch16KeyState = kCh16Idle;
}

bool KeyInput::take_back_release(PcKey key, std::uint64_t timestamp) {
    const std::optional<KeyRelease> release = lastRelease_;
    lastRelease_.reset();
    if (!release || timestamp == 0 || release->key != key || release->timestamp != timestamp) {
        return false;
    }
    ControllerState& s = controller_.state();
    s.keyReleased = release->keyReleasedBefore;
    const int soft = soft_key_index(key);
    if (soft >= 0 && release->softKeyHeldBefore) {
        s.softKeyHeld[static_cast<std::size_t>(soft)] = true;
        view_.set_pressed_look(PICTURE_SOFT1 + soft, true);
    }
    return true;
}

void KeyInput::key_down(PcKey key, bool, std::uint64_t timestamp) {
    take_back_release(key, timestamp);
    ControllerState& s = controller_.state();
    const int soft = soft_key_index(key);
    // A held F-key repeats on the keyboard; only its first press is a key.
    if (soft >= 0 && s.softKeyHeld[static_cast<std::size_t>(soft)]) return;
    // The radio's keys do nothing while it is off. The Extras menu belongs to the program,
    // not to the radio: it works either way.
    if (!switched_on()) {
        if (key == PcKey::CtrlAltE) view_.toggle_extras();
        if (soft >= 0) {
            view_.set_pressed_look(PICTURE_SOFT1 + soft, true);
            s.softKeyHeld[static_cast<std::size_t>(soft)] = true;
        }
        return;
    }
    renew_last_key_time();
    switch (key) {
        case PcKey::F1:
        case PcKey::F2:
        case PcKey::F3:
        case PcKey::F4:
            view_.set_pressed_look(PICTURE_SOFT1 + soft, true);
            s.softKeyHeld[static_cast<std::size_t>(soft)] = true;
            controller_.put_buffer(soft_key_code(soft));
            break;
        case PcKey::Enter:
            controller_.put_buffer(KEY_ENT);
            break;
        case PcKey::M:
            controller_.put_buffer(KEY_MENU);
            break;
        case PcKey::C:
            controller_.put_buffer(KEY_CLEAR);
            break;
        case PcKey::Left:
            controller_.put_buffer(KEY_LEFT);
            break;
        case PcKey::Right:
            controller_.put_buffer(KEY_RIGHT);
            break;
        case PcKey::Up:
            controller_.put_buffer(KEY_UP);
            break;
        case PcKey::Down:
            controller_.put_buffer(KEY_DOWN);
            break;
        case PcKey::F12:
            // Back to the main channel screen; the next timer tick draws it.
            report_input(kInputF12);
            controller_.path().clear();
            break;
        case PcKey::CtrlAltE:
            view_.toggle_extras();
            break;
        case PcKey::Other:
            break;
    }
}

void KeyInput::key_up(PcKey key, bool autoRepeat, std::uint64_t timestamp) {
    lastRelease_.reset();
    if (autoRepeat) return;
    ControllerState& s = controller_.state();
    const int soft = soft_key_index(key);
    lastRelease_ = KeyRelease{key, timestamp, s.keyReleased,
                              soft >= 0 && s.softKeyHeld[static_cast<std::size_t>(soft)]};
    s.keyReleased = true;
    if (soft < 0) return;
    s.softKeyHeld[static_cast<std::size_t>(soft)] = false;
    view_.set_pressed_look(PICTURE_SOFT1 + soft, false);
}

void KeyInput::character(char c) {
    if (is_digit_key(c) && switched_on()) controller_.put_digit(c);
}

// The centre of the knob is a key (ENT, or the volume screen from the main screen) and the
// power switch when held; around it the knob turns.
void KeyInput::knob_pressed(int x, int y, int width, int height, MouseButton button) {
    ControllerState& s = controller_.state();
    s.keyReleased = true;
    if (button != MouseButton::Left) return;
    if (rounded_distance(x - width / 2, y - height / 2) >= kKnobCentreRadius) {
        s.knobAction = kKnobTurning;
        return;
    }
    report_input(kInputKnobDown);
    s.knobAction = kKnobCentre;
    s.powerHold = true;
    controller_.set_state_mark();
    s.lastKeyTime = controller_.now();
    // Switched off, the centre is the power switch and nothing else.
    if (!switched_on()) return;
    if (controller_.path().empty()) {
        controller_.path().push_mask("VOLUME");
    } else {
        controller_.put_buffer(KEY_ENT);
    }
}

void KeyInput::knob_moved(int x, int y, int width, int height) {
    if (controller_.state().knobAction == kKnobTurning) knob_step(x, y, width, height);
}

void KeyInput::knob_released() {
    ControllerState& s = controller_.state();
    if (s.knobAction == kKnobCentre) report_input(kInputKnobUp);
    s.knobAction = kKnobIdle;
    s.powerHold = false;
}

// A turn of four position numbers or more is one step, however far the mouse moved;
// counter-clockwise gives UP (select mode) or LEFT (level mode), clockwise DOWN or RIGHT.
void KeyInput::knob_step(int x, int y, int width, int height) {
    ControllerState& s = controller_.state();
    s.lastKeyTime = controller_.now();
    const int p = knob_position_number(x - width / 2, y - height / 2);
    if (std::abs(knobPosition_ - p) >= kKnobStepSize && switched_on()) {
        const int delta = knobPosition_ - p;
        knobPosition_ = p;
        report_input(delta >= 0 ? kInputTurnLeft : kInputTurnRight, p);
        if (controller_.path().empty()) controller_.path().push_mask("VOLUME");
        if (s.knobMode == kSelectMode) {
            controller_.put_buffer(delta >= 0 ? KEY_UP : KEY_DOWN);
        } else {
            controller_.put_buffer(delta >= 0 ? KEY_LEFT : KEY_RIGHT);
        }
    }
    view_.paint_knob(p);
}

// The distress key lifts its cover and, where DSC is on, starts the distress countdown.
void KeyInput::distress_pressed() {
    report_input(kInputDistressDown);
    if (controller_.path().starts_with("DISTRESS|") || view_.distress_cover_shown()) return;
    ControllerState& s = controller_.state();
    const StationSettings& settings = controller_.station().settings;
    view_.show_distress_cover(true);
    if (!switched_on()) return;
    s.distressDeadline = controller_.now() + days_from_seconds(kDistressDelaySeconds);
    if (settings.channelGroup == GROUP_DSC ||
        (settings.channelGroup == GROUP_INT && settings.intDsc)) {
        controller_.path().push_mask("DISTRESS");
        countdownStarted_ = true;
        SoundPlayer& sound = controller_.sounds().distress();
        sound.rewind();
        if (settings.otherBeeps) sound.play();
    }
}

// Released before the alert went out: the countdown is abandoned.
void KeyInput::distress_released() {
    report_input(kInputDistressUp);
    view_.show_distress_cover(false);
    const bool countdownStarted = std::exchange(countdownStarted_, false);
    if (controller_.last_masken_weg() == "DISTRESS") {
        controller_.path().pop_mask();
        controller_.sounds().distress().stop();
        return;
    }
    // A countdown that another key (MENU, CH16, F12) or the power ended sent nothing: its
    // tone must not run on into the steady tone of a sent alert.
    if (countdownStarted && !controller_.path().starts_with("DISTRESS|"))
        controller_.sounds().distress().stop();
}

}  // namespace brelvan
