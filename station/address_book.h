// The individual and group address books: 70 entries each, used entries first, sorted by name.
#pragma once

#include <array>
#include <string>

namespace brelvan {

inline constexpr int kAddressEntries = 70;
inline constexpr std::size_t kMmsiLength = 9;
inline constexpr std::size_t kAddressNameLength = 15;

struct AddressEntry {
    std::string mmsi;  // text(9); empty = unused entry
    std::string name;  // text(15)
    bool operator==(const AddressEntry&) const = default;
};

// Entry n of the book is element n-1.
using AddressBook = std::array<AddressEntry, kAddressEntries>;

// Moves used entries to the front and sorts them by name; unnamed entries stay behind.
void compact_and_sort(AddressBook& book);

// The name of the first entry whose MMSI equals the argument exactly; the argument when none.
std::string name_or_mmsi(const AddressBook& book, const std::string& mmsi);

}  // namespace brelvan
