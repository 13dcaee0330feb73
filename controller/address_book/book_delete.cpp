// DEL in an address book list: the question, and OK (soft keys 1 and 2) or CANCEL (soft keys
// 3 and 4), both of which enter the list again.
#include "controller/address_book/address_book.h"
#include "controller/address_book/book_paths.h"
#include "controller/controller.h"
#include "controller/menus/confirmation.h"

namespace brelvan {

void book_delete_question(Controller& c) {
    const auto at = book_path(c.path());
    if (!at || at->rest != "A|DEL") return;
    are_you_sure_screen(c.lcd(), std::string(book_title(at->kind)));
    c.lcd().aktualisiere_display();
    c.path().push_mask("A");
    c.state().passKey = KEY_CONSUMED;
}

void book_delete_answer(Controller& c) {
    const auto at = book_path(c.path());
    if (!at || at->rest != "A|DEL|A") return;
    ControllerState& s = c.state();
    switch (s.passKey) {
        case KEY_SOFT1:
        case KEY_SOFT2: {
            current_entry(c, at->kind) = AddressEntry{};
            compact_and_sort(c.station());
            reenter_book_list(c);
            s.passKey = KEY_CONSUMED;
            break;
        }
        case KEY_SOFT3:
        case KEY_SOFT4:
            reenter_book_list(c);
            s.passKey = KEY_CONSUMED;
            break;
        default:
            break;  // the question stays
    }
}

}  // namespace brelvan
