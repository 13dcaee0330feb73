// The address books while an exercise runs. The controller reports no change of a book, so
// whoever runs the exercise looks after each pass and reports the used entries of a book that
// changed as a BookChanged event (book 0 the individual book, 1 the group book).
#pragma once

#include <vector>

#include "journal/journal_event.h"
#include "station/address_book.h"
#include "station/station.h"

namespace brelvan {

// The entries of a book that hold an MMSI, in their order.
std::vector<AddressEntry> used_entries(const AddressBook& book);

class BookWatch {
  public:
    // The books as they are at the exercise's start.
    void start(const Station& station);
    // One event for each book that differs from what was last started with or reported.
    std::vector<JournalEvent> changes(const Station& station);

  private:
    std::vector<AddressEntry> individual_;
    std::vector<AddressEntry> group_;
};

}  // namespace brelvan
