/*
 * Finds changes of the address books by comparing their used entries with the copies kept from the
 * last look. start() has to come first: without it the copies are empty, and entries already in a
 * book would be reported as a change.
 */
#include "exercise/book_watch.h"

#include <utility>

namespace brelvan {

std::vector<AddressEntry> used_entries(const AddressBook& book) {
    std::vector<AddressEntry> used;
    for (const AddressEntry& entry : book) {
        if (!entry.mmsi.empty()) used.push_back(entry);
    }
    return used;
}

void BookWatch::start(const Station& station) {
    individual_ = used_entries(station.settings.individualBook);
    group_ = used_entries(station.settings.groupBook);
}

std::vector<JournalEvent> BookWatch::changes(const Station& station) {
    std::vector<JournalEvent> events;
    const auto look = [&events](int which, const AddressBook& book,
                                std::vector<AddressEntry>& reported) {
        std::vector<AddressEntry> now = used_entries(book);
        if (now == reported) return;
        // Copied, not moved, because the event still needs the list; storing it keeps the next
        // pass from reporting the same change again.
        reported = now;
        JournalEvent event;
        event.kind = JournalEventKind::BookChanged;
        event.book = which;
        event.entries = std::move(now);
        events.push_back(std::move(event));
    };
    look(0, station.settings.individualBook, individual_);
    look(1, station.settings.groupBook, group_);
    return events;
}

}  // namespace brelvan
