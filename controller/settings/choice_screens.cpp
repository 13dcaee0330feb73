/*
 * Lets the user pick one value of a setting from a list, driven by a table of screens, with a
 * two-row list above the two noise settings. An opening step matches the bare mask, loads the
 * menu, places the cursor and appends "A"; the list step matches the mask with that "A", loads the
 * menu again and handles the keys. Selecting passes the row to the table's function and removes
 * the "A", so the opening step matches again and the new tick is shown. The opening step has to
 * run before the list step in a pass, as only the latter draws.
 */
#include "controller/settings/choice_screens.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "controller/controller.h"
#include "controller/menus/menu_keys.h"
#include "panel/core/writers.h"

namespace brelvan {
namespace {

constexpr std::string_view kChoiceLabels = "EXIT|BACK||ENT";
constexpr std::string_view kNoiseCancelList = "NOICECANCEL";

// The position of an option is the number stored in the setting, so reordering a list changes what
// stored values mean; key beep alone maps its rows itself.
constexpr std::array<std::string_view, 2> kWatchOptions{"Dualwatch", "Tri-watch"};
constexpr std::array<std::string_view, 3> kGroupOptions{"INT", "DSC", "ATIS"};
constexpr std::array<std::string_view, 2> kKeyBeepOptions{"ON", "OFF"};
constexpr std::array<std::string_view, 4> kNoiseRxOptions{"OFF", "1", "2", "3"};
constexpr std::array<std::string_view, 2> kNoiseTxOptions{"OFF", "ON"};

enum class Back { Pop, ToNoiseCancelList };

// value reads the setting as a row and choose writes a picked row back; the two must be inverse,
// or the tick lands on another row than the one chosen.
struct ChoiceScreen {
    std::string_view mask;
    std::string_view title;
    std::span<const std::string_view> options;
    int (*value)(const StationSettings&);
    void (*choose)(Controller&, int);
    Back back;
};

void choose_key_beep(Controller& c, int choice) {
    const bool on = choice == 0;
    // Row 0 is ON. Choosing the current state again returns here, so the host is asked to store
    // only a real change.
    if (c.settings().keyBeep == on) return;
    c.settings().keyBeep = on;
    c.host().store_key_beep(c.station());
}

constexpr ChoiceScreen kChoiceScreens[] = {
    {"DUALTRIWATCH", "DUAL/TRI-WATCH", kWatchOptions,
     [](const StationSettings& s) { return s.watchMode; },
     [](Controller& c, int choice) { c.settings().watchMode = choice; }, Back::Pop},
    {"CHANGROUP", "RADIO SETTINGS", kGroupOptions,
     [](const StationSettings& s) { return s.channelGroup; },
     [](Controller& c, int choice) { c.settings().channelGroup = choice; }, Back::Pop},
    {"KEYBEEP", "KEY BEEP", kKeyBeepOptions,
     [](const StationSettings& s) { return s.keyBeep ? 0 : 1; }, choose_key_beep, Back::Pop},
    {"NOICECANCEL0", "NOICE CANCEL", kNoiseRxOptions,
     [](const StationSettings& s) { return s.noiseCancelRx; },
     [](Controller& c, int choice) { c.settings().noiseCancelRx = choice; },
     Back::ToNoiseCancelList},
    {"NOICECANCEL1", "NOICE CANCEL", kNoiseTxOptions,
     [](const StationSettings& s) { return s.noiseCancelTx; },
     [](Controller& c, int choice) { c.settings().noiseCancelTx = choice; },
     Back::ToNoiseCancelList},
};

int option_index(std::span<const std::string_view> options, int value) {
    // A stored value outside the list is shown as its nearest option: with four options, 7 gives
    // row 3 and -1 gives row 0.
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

// "Dualwatch|~Tri-watch": the options with the tick before the current one.
std::string choice_items(std::span<const std::string_view> options, int value) {
    const int current = option_index(options, value);
    std::string items;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (i > 0) items += '|';
        if (static_cast<int>(i) == current) items += '~';
        items += options[i];
    }
    return items;
}

const ChoiceScreen* screen_of(std::string_view mask) {
    for (const ChoiceScreen& screen : kChoiceScreens) {
        if (screen.mask == mask) return &screen;
    }
    return nullptr;
}

void load_menu(Controller& c, std::string_view title, std::string items) {
    MenuView& menu = c.state().menuView;
    menu.style = MenuStyle::Choice;
    menu.title = title;
    menu.items = std::move(items);
    menu.itemCount = menu_item_count(menu.items);
    // Needs at least one item, since clamp is undefined when the upper bound falls below 0.
    menu.cursor = std::clamp(menu.cursor, 0, menu.itemCount - 1);
}

void load_choice(Controller& c, const ChoiceScreen& screen) {
    load_menu(c, screen.title, choice_items(screen.options, screen.value(c.station().settings)));
}

std::string noise_cancel_items(const StationSettings& s) {
    // With a receive level of 2 and transmit on, this gives "RX:^2|TX:^ON".
    return "RX:^" + std::string(kNoiseRxOptions[option_index(kNoiseRxOptions, s.noiseCancelRx)]) +
           "|TX:^" + std::string(kNoiseTxOptions[option_index(kNoiseTxOptions, s.noiseCancelTx)]);
}

void load_noise_cancel_list(Controller& c) {
    load_menu(c, "NOICE CANCEL", noise_cancel_items(c.settings()));
}

void draw(Controller& c) {
    c.state().menuView.render_menu(c.lcd());
    ScreenTexts& texts = c.texts();
    texts.bandText = kChoiceLabels;
    texts.bandOffset = 0;
    soft_key_band(c.lcd(), texts);
    c.lcd().aktualisiere_display();
}

// Opens a list at the top with the cursor on the given item; the list's step follows in
// this pass and draws it.
void open(Controller& c, int cursor) {
    MenuView& menu = c.state().menuView;
    menu.top = 0;
    // Uses the item count, so the menu must be loaded before this call.
    menu.cursor = std::clamp(cursor, 0, menu.itemCount - 1);
    c.path().extend("A");
    // Keeps the key that led here from also acting on the list in the same pass.
    c.state().passKey = KEY_CONSUMED;
}

// Removes the final character of the path: the "A" of a list.
void drop_last(MaskPath& path) {
    const std::string& text = path.text();
    if (!text.empty()) path.set(text.substr(0, text.size() - 1));
}

// The mask of a list's step: the list's mask followed by "A".
std::string_view list_mask(const std::string& lastMask) {
    // An empty result matches no screen; otherwise the view points into lastMask, which must
    // outlive it.
    if (lastMask.empty() || lastMask.back() != 'A') return {};
    return std::string_view(lastMask).substr(0, lastMask.size() - 1);
}

}  // namespace

void choice_screen_open(Controller& c) {
    const ChoiceScreen* screen = screen_of(c.last_masken_weg());
    if (screen == nullptr) return;
    load_choice(c, *screen);
    open(c, option_index(screen->options, screen->value(c.station().settings)));
}

void choice_screen(Controller& c) {
    const std::string startPath = c.path().text();
    const std::string last = c.last_masken_weg();
    const ChoiceScreen* screen = screen_of(list_mask(last));
    if (screen == nullptr) return;
    load_choice(c, *screen);
    switch (common_menu_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            break;
        case MenuChoice::Back:
            if (screen->back == Back::Pop) {
                c.path().pop_mask();
            } else {
                drop_last(c.path());  // "NOICECANCEL0A" -> "NOICECANCEL"
                drop_last(c.path());
            }
            break;
        case MenuChoice::Select:
            screen->choose(c, c.state().menuView.cursor);
            // "KEYBEEPA" becomes "KEYBEEP", not the parent mask, so the list opens again after a
            // choice.
            drop_last(c.path());
            break;
        case MenuChoice::None:
            break;
    }
    // A changed path belongs to another step, so drawing is skipped.
    if (c.path() == startPath) draw(c);
}

void noise_cancel_list_open(Controller& c) {
    if (c.last_masken_weg() != kNoiseCancelList) return;
    load_noise_cancel_list(c);
    // Starts on RX, also when coming back from the TX options.
    open(c, 0);
}

void noise_cancel_list(Controller& c) {
    if (list_mask(c.last_masken_weg()) != kNoiseCancelList) return;
    const std::string startPath = c.path().text();
    load_noise_cancel_list(c);
    switch (common_menu_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            break;
        case MenuChoice::Back:
            c.path().pop_mask();
            break;
        case MenuChoice::Select:
            drop_last(c.path());  // "NOICECANCELA" -> "NOICECANCEL0" (RX) or "NOICECANCEL1" (TX)
            // The row becomes a single digit, which holds because the list has just two rows.
            c.path().extend(std::string(1, static_cast<char>('0' + c.state().menuView.cursor)));
            break;
        case MenuChoice::None:
            break;
    }
    if (c.path() == startPath) draw(c);
}

}  // namespace brelvan
