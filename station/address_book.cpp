#include "station/address_book.h"

#include <utility>

#include "station/text.h"

namespace brelvan {
namespace {

// The name is empty after removing blanks (what trim would leave), without making a copy: the
// sort asks this some 2,400 times.
bool blank(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

void compact_and_sort(AddressBook& book) {
    // Compaction: used entries move forward in their order; the place they leave is emptied.
    std::size_t write = 0;
    for (std::size_t entry = 0; entry < book.size(); ++entry) {
        if (book[entry].mmsi.empty()) continue;
        if (write != entry) {
            book[write] = std::move(book[entry]);
            book[entry] = AddressEntry{};
        }
        ++write;
    }
    // Exchange sort by name, byte by byte (std::string compares as unsigned char). Entries
    // with a blank name go behind all named ones. An unused entry that kept a name is never
    // brought forward: it would take the place of a used entry, and that entry would drop out
    // of the lists, which end at the first entry without MMSI.
    for (std::size_t i = 0; i < book.size(); ++i) {
        for (std::size_t j = i + 1; j < book.size(); ++j) {
            const AddressEntry& later = book[j];
            if (later.mmsi.empty() || blank(later.name)) continue;
            if (blank(book[i].name) || book[i].name > later.name) {
                std::swap(book[i], book[j]);
            }
        }
    }
}

std::string name_or_mmsi(const AddressBook& book, const std::string& mmsi) {
    // An empty MMSI marks an unused entry, so it never finds a name.
    if (mmsi.empty()) return mmsi;
    for (const AddressEntry& entry : book) {
        if (entry.mmsi == mmsi) return entry.name;
    }
    return mmsi;
}

}  // namespace brelvan
