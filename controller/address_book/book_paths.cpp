/*
 * Ties a mask path to one of the two address books and finds the book, the title and the entry
 * under the cursor for it, so that the screens can share one code for both books.
 */
#include "controller/address_book/book_paths.h"

#include <algorithm>

#include "controller/controller.h"

namespace brelvan {
namespace {

constexpr std::string_view kIndividualBookMask = "M1|IID";
constexpr std::string_view kGroupBookMask = "M1|GID";
// One length serves both masks when a path is split or cut.
static_assert(kIndividualBookMask.size() == kGroupBookMask.size());

}  // namespace

std::optional<BookPath> book_path(const MaskPath& path) {
    const std::string_view text = path.text();
    // A path shorter than the mask, such as "M1", gives an empty rest, where substr alone would
    // throw.
    const std::string_view rest = text.substr(std::min(text.size(), kIndividualBookMask.size()));
    if (text.starts_with(kIndividualBookMask)) return BookPath{BookKind::Individual, rest};
    if (text.starts_with(kGroupBookMask)) return BookPath{BookKind::Group, rest};
    return std::nullopt;
}

AddressBook& book_of(Station& station, BookKind kind) {
    return kind == BookKind::Group ? station.settings.groupBook : station.settings.individualBook;
}

std::string_view book_title(BookKind kind) {
    return kind == BookKind::Group ? "Group ID" : "Individual ID";
}

AddressEntry& current_entry(Controller& c, BookKind kind) {
    const ScreenTexts& t = c.texts();
    const int index = std::clamp(t.listTop + t.listCursor, 0, kAddressEntries - 1);
    return book_of(c.station(), kind)[static_cast<std::size_t>(index)];
}

void reenter_book_list(Controller& c) {
    const std::string& text = c.path().text();
    // "M1|IIDA|DEL|A" becomes "M1|IID", whose empty rest is what book_list_enter waits for.
    c.path().set(text.substr(0, std::min(text.size(), kIndividualBookMask.size())));
}

}  // namespace brelvan
