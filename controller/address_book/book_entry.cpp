// ADD and EDIT in an address book list: two steps of the editor, the MMSI (digits only) and
// the name (letters, digits, symbols), then the entry is stored and the list entered again.
// A group MMSI always begins with "0": its first position is fixed and the cursor starts on
// the second.
#include <algorithm>
#include <string>
#include <utility>

#include "controller/address_book/address_book.h"
#include "controller/address_book/book_paths.h"
#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "station/text.h"

namespace brelvan {
namespace {

// What FINISH leaves after the ADD or EDIT mask: the MMSI typed, then the name typed too.
constexpr std::string_view kMmsiTyped = "|INPUT|A";
constexpr std::string_view kNameTyped = "|INPUT|A|INPUT|V";
constexpr int kNameLetters = 9;  // a longer stored name keeps its tail

enum class EntryAction { None, Add, Edit };

// ADD or EDIT, when the rest of the path is that mask followed by exactly suffix.
EntryAction entry_action(std::string_view rest, std::string_view suffix) {
    for (const auto& [mask, action] : {std::pair{std::string_view("A|ADD"), EntryAction::Add},
                                       std::pair{std::string_view("A|EDIT"), EntryAction::Edit}}) {
        if (rest.size() == mask.size() + suffix.size() && rest.starts_with(mask) &&
            rest.ends_with(suffix))
            return action;
    }
    return EntryAction::None;
}

}  // namespace

void book_mmsi_step(Controller& c) {
    const auto at = book_path(c.path());
    if (!at) return;
    const EntryAction action = entry_action(at->rest, "");
    if (action == EntryAction::None) return;
    const bool group = at->kind == BookKind::Group;

    TextInputRequest request;
    request.mode = kModeDigits;
    request.charTemplate = group ? "099999999" : "999999999";
    const std::string fresh = group ? "0--------" : "---------";
    // EDIT on the empty entry of an empty book starts from dashes as ADD does, so that a
    // group MMSI keeps its "0" there too.
    const std::string& stored = current_entry(c, at->kind).mmsi;
    request.value = action == EntryAction::Add || stored.empty() ? fresh : stored;
    request.cursor = group ? 2 : 1;
    request.prompt = "MMSI";
    request.screenTitle = std::string(book_title(at->kind));
    request.completionSuffix = "|A";
    open_text_input(c, request);
}

void book_name_step(Controller& c) {
    const auto at = book_path(c.path());
    if (!at) return;
    const EntryAction action = entry_action(at->rest, kMmsiTyped);
    if (action == EntryAction::None) return;
    c.state().addressBook.savedMmsi = editor_value(c);

    TextInputRequest request;
    request.mode = kModeLetters;
    request.charTemplate = std::string(kNameLetters, 'C');
    request.value = action == EntryAction::Add ? std::string(kNameLetters, ' ')
                                               : current_entry(c, at->kind).name;
    request.cursor = 1;
    request.prompt = "NAME";
    request.screenTitle = std::string(book_title(at->kind));
    request.completionSuffix = "|V";
    open_text_input(c, request);
}

void book_store(Controller& c) {
    const auto at = book_path(c.path());
    if (!at) return;
    const EntryAction action = entry_action(at->rest, kNameTyped);
    if (action == EntryAction::None) return;
    AddressBook& book = book_of(c.station(), at->kind);
    AddressEntry* target = nullptr;
    if (action == EntryAction::Add) {
        // The first entry without a name; in a full book there is none and nothing is stored.
        const auto free = std::find_if(book.begin(), book.end(),
                                       [](const AddressEntry& e) { return trim(e.name).empty(); });
        if (free != book.end()) target = &*free;
    } else {
        target = &current_entry(c, at->kind);
    }
    if (target != nullptr) {
        target->name = cut(editor_value(c), kAddressNameLength);
        target->mmsi = cut(c.state().addressBook.savedMmsi, kMmsiLength);
    }
    // The list is entered again, which compacts and sorts the books.
    reenter_book_list(c);
}

}  // namespace brelvan
