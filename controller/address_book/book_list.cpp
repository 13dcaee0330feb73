// The list of an address book: five rows of names, the cursor row inverse, and a band of six
// soft-key labels of which four show, rolled by LEFT and RIGHT.
#include <string>

#include "controller/address_book/address_book.h"
#include "controller/address_book/book_paths.h"
#include "controller/controller.h"
#include "panel/core/writers.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr char kBandWithEntries[] = "ADD|EDIT|DEL||EXIT|BACK";
// An empty book shows no EDIT and DEL, though their keys still act on the empty entry.
constexpr char kBandWithoutEntries[] = "ADD||||EXIT|BACK";
constexpr int kBandLabels = 6;
constexpr int kListRows = 5;
constexpr int kSelectKnob = 1;

// The functions of the band, in the order of its labels.
enum class BandFunction { Add = 0, Edit = 1, Delete = 2, None = 3, Exit = 4, Back = 5 };

bool present(const AddressBook& book, int index) {
    return index >= 0 && index < kAddressEntries &&
           !trim(book[static_cast<std::size_t>(index)].name).empty();
}

void draw_list(Controller& c, const AddressBook& book) {
    address_list(c.lcd(), c.texts(), book);
    soft_key_band(c.lcd(), c.texts());
    c.lcd().aktualisiere_display();
}

// DOWN moves on only to a present entry; on the last row the list scrolls.
void step_down(ScreenTexts& t, const AddressBook& book) {
    if (!present(book, t.listTop + t.listCursor + 1)) return;
    if (t.listCursor < kListRows - 1) {
        ++t.listCursor;
    } else {
        ++t.listTop;
    }
}

void step_up(ScreenTexts& t) {
    if (t.listTop + t.listCursor <= 0) return;
    if (t.listCursor > 0) {
        --t.listCursor;
    } else {
        --t.listTop;
    }
}

void band_function(Controller& c, char key) {
    int function = key - KEY_SOFT1 + c.texts().bandOffset;
    if (function >= kBandLabels) function -= kBandLabels;
    switch (static_cast<BandFunction>(function)) {
        case BandFunction::Add:
            c.path().push_mask("ADD");
            break;
        case BandFunction::Edit:
            c.path().push_mask("EDIT");
            break;
        case BandFunction::Delete:
            c.path().push_mask("DEL");
            break;
        case BandFunction::Exit:
            c.path().clear();
            break;
        case BandFunction::Back:
            c.path().set("M1");
            break;
        case BandFunction::None:
            break;
    }
}

}  // namespace

void book_list_enter(Controller& c) {
    const auto at = book_path(c.path());
    if (!at || !at->rest.empty()) return;
    ControllerState& s = c.state();
    ScreenTexts& t = c.texts();
    AddressBook& book = book_of(c.station(), at->kind);
    const std::string title(book_title(at->kind));

    s.menuView.title = title;
    t.bandText = trim(book[0].mmsi).empty() ? kBandWithoutEntries : kBandWithEntries;
    t.bandOffset = 0;
    s.knobMode = kSelectKnob;
    menu_frame(c.lcd(), title, false);
    compact_and_sort(c.station());
    t.listCursor = 0;
    t.listTop = 0;
    draw_list(c, book);
    c.path().extend("A");
    s.passKey = KEY_CONSUMED;
}

void book_list(Controller& c) {
    const auto at = book_path(c.path());
    if (!at || at->rest != "A") return;
    ControllerState& s = c.state();
    ScreenTexts& t = c.texts();
    const AddressBook& book = book_of(c.station(), at->kind);
    const std::string listPath = c.path().text();

    switch (s.passKey) {
        case KEY_RIGHT:
            t.bandOffset = t.bandOffset >= kBandLabels - 1 ? 0 : t.bandOffset + 1;
            break;
        case KEY_LEFT:
            t.bandOffset = t.bandOffset <= 0 ? kBandLabels - 1 : t.bandOffset - 1;
            break;
        case KEY_DOWN:
            step_down(t, book);
            break;
        case KEY_UP:
            step_up(t);
            break;
        case KEY_CLEAR:
            c.path().set("M1");
            break;
        case KEY_MENU:
            c.path().clear();
            break;
        case KEY_SOFT1:
        case KEY_SOFT2:
        case KEY_SOFT3:
        case KEY_SOFT4:
            band_function(c, s.passKey);
            break;
        default:
            break;
    }
    s.passKey = KEY_CONSUMED;
    // The screen the key led to draws itself, in this pass or the next.
    if (c.path() == listPath) draw_list(c, book);
}

}  // namespace brelvan
