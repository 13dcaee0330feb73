// Where the address book screens are: every path of theirs begins with "M1|IID" (the
// individual book) or "M1|GID" (the group book), pushed by the DSC SETTINGS menu, and goes on
// with the list ("A") and the masks of its dialogs.
#pragma once

#include <optional>
#include <string_view>

#include "station/address_book.h"

namespace brelvan {

class Controller;
class MaskPath;
struct Station;

enum class BookKind { Individual, Group };

struct BookPath {
    BookKind kind = BookKind::Individual;
    std::string_view rest;  // what follows "M1|IID" / "M1|GID": "", "A", "A|DEL" ...
};

// The book a path belongs to and the rest of the path; nothing outside the books.
std::optional<BookPath> book_path(const MaskPath& path);

AddressBook& book_of(Station& station, BookKind kind);
// The list's menu title, also the title bar of its editor steps.
std::string_view book_title(BookKind kind);

// The entry under the list cursor (list top + cursor) in the book.
AddressEntry& current_entry(Controller& c, BookKind kind);

// Back to the mask that enters the list: the path cut to "M1|IID" / "M1|GID".
void reenter_book_list(Controller& c);

}  // namespace brelvan
