/*
 * Handles the masks of CHAN, PA, HORN and AQUA. CHAN draws nothing: it restores the last channel
 * and removes itself. The others redraw their whole picture screen on each pass from a constant
 * description, then look at the pending key or at whether a soft key is still held, and change the
 * path for the next pass. The key is handled after drawing, so a screen being closed is shown once
 * more.
 */
#include "controller/radio/function_screens.h"

#include <algorithm>
#include <string>

#include "controller/controller.h"
#include "controller/radio/radio_sounds.h"
#include "panel/core/writers.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

struct PictureScreen {
    const char* title;
    int titleX;
    const char* picture;
    int left, top, right, bottom;
    const char* bandText;  // the soft-key labels, each ended by '|'; an empty label is blank
};

constexpr PictureScreen kPa{"PA", 90, "PA_Image", 76, 23, 114, 88, "EXIT||||"};
// The place of a label is the number of its key: EXIT stands first for KEY_SOFT1, and the two
// empty labels put HORN fourth for KEY_SOFT4.
constexpr PictureScreen kHorn{"HORN", 90, "PA_Image", 76, 23, 114, 88, "EXIT|||HORN|"};
// The picture is wider than the one of kHorn (58 against 38) but has the same middle, x = 95, so
// it does not jump sideways when the horn sounds.
constexpr PictureScreen kHornBeep{"HORN", 90, "Horn_Image", 66, 23, 124, 88, "EXIT|||HORN|"};
constexpr PictureScreen kAqua{"AquaQuake", 60, "aquaquake_Image", 12, 23, 194, 76, ""};

bool any_soft_key_held(const Controller& c) {
    const auto& held = c.state().softKeyHeld;
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

// The frame, the title, the picture (only its dark pixels show) and the soft-key labels.
void draw_picture_screen(Controller& c, const PictureScreen& screen) {
    Lcd& lcd = c.lcd();
    LcdSurface& surface = lcd.surface();
    lcd.do_normal_Color();
    lcd.clear_display();
    lcd.male_doppelrahmen();
    lcd.buffer().bigChannel = false;
    lcd.select_font(FontFace::Arial, 10, false);
    surface.text_out(screen.titleX, 8, screen.title);
    surface.set_copy_mode(CopyMode::And);
    surface.stretch_picture(screen.picture, screen.left, screen.top, screen.right, screen.bottom);
    // Set back to Copy because the mode stays on the surface, and later pictures would otherwise
    // be combined with what lies under them.
    surface.set_copy_mode(CopyMode::Copy);
    ScreenTexts& texts = c.texts();
    texts.bandText = screen.bandText;
    // Starts the band at its first label, so an offset left by another screen's longer band does
    // not shift EXIT away from its key.
    texts.bandOffset = 0;
    soft_key_band(lcd, texts);
}

void silence_aqua(Controller& c) {
    SoundPlayer& aqua = c.sounds().aqua();
    // Stopped and also rewound, so that the next opening of the screen plays the sound from its
    // beginning.
    aqua.stop();
    aqua.rewind();
}

}  // namespace

void chan_screen(Controller& c) {
    if (c.last_masken_weg() != "CHAN") return;
    // Arrow-key steps write this slot while selecting the call channel does not, so CHAN leads
    // back from the call channel to the channel last stepped to.
    const int slot = c.settings().lastChannelSlot;
    // A last channel that names no selectable ITU slot keeps the current channel.
    if (slot >= 1 && slot <= kItuSlots && channel_slot(slot).number != 0) {
        c.state().channelNumber = channel_slot(slot).number;
    }
    c.path().pop_mask();
}

void pa_screen(Controller& c) {
    if (c.path() != "PA") return;
    draw_picture_screen(c, kPa);
    ControllerState& s = c.state();
    if (s.passKey == KEY_SOFT1) c.path().clear();
    // Every key is taken here, whether it closed the screen or not, so none reaches another mask
    // later.
    s.passKey = KEY_CONSUMED;
    c.lcd().aktualisiere_display();
}

void horn_screen(Controller& c) {
    if (c.path() != "HORN") return;
    draw_picture_screen(c, kHorn);
    ControllerState& s = c.state();
    // KEY_SOFT4 stays pending at this point; horn_beep_screen() consumes it.
    if (s.passKey == KEY_SOFT4) {
        c.path().set("HORN|BEEP");
    } else if (s.passKey == KEY_SOFT1) {
        c.path().clear();
        s.passKey = KEY_CONSUMED;
    }
    c.lcd().aktualisiere_display();
}

void horn_beep_screen(Controller& c) {
    if (c.path() != "HORN|BEEP") return;
    draw_picture_screen(c, kHornBeep);
    c.state().passKey = KEY_CONSUMED;
    // The held state of the keys decides, not a key event: the horn mask lasts until no soft key
    // at all is down.
    if (!any_soft_key_held(c)) c.path().set("HORN");
    c.lcd().aktualisiere_display();
}

void aqua_screen(Controller& c) {
    if (c.path() != "AQUA") return;
    draw_picture_screen(c, kAqua);
    ControllerState& s = c.state();
    SoundPlayer& aqua = c.sounds().aqua();
    // The screen lives only as long as a soft key is held; letting go closes it just as EXIT does.
    // The path and the sound end together, so the restart below cannot follow a close.
    if (s.passKey == KEY_SOFT1 || !any_soft_key_held(c)) {
        c.path().clear();
        silence_aqua(c);
    } else if (has_ended(aqua)) {
        play_radio_sound(c, aqua);
    }
    s.passKey = KEY_CONSUMED;
    c.lcd().aktualisiere_display();
}

}  // namespace brelvan
