// Whether a call or the set's state is what a criterion asks for.
#pragma once

#include <string>
#include <vector>

#include "exercise/exercise_file.h"

namespace brelvan {

// Every field the pattern names, compared with the call as it went on the ether (an
// intership channel without its hundred).
bool call_matches(const CallPattern& pattern, const EtherRecord& call);

// Every entry wanted is in the book: the same MMSI, and the same name (blanks around it
// ignored) when the entry wanted has one.
bool book_contains(const std::vector<AddressEntry>& book, const std::vector<AddressEntry>& wanted);

// A mask path with '|' is compared whole; a single mask with the path's last mask.
bool path_matches(const std::string& wanted, const std::string& path);

}  // namespace brelvan
