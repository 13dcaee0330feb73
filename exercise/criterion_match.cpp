/*
 * Decides whether a recorded call, an address book or a mask path fits what a criterion asks for.
 * Call patterns are checked field by field and the first mismatch ends the check; a field the
 * pattern leaves empty is skipped. The position comes last and follows its own rule, from not
 * looked at to an exact place with or without time.
 */
#include "exercise/criterion_match.h"

#include <algorithm>

#include "station/text.h"

namespace brelvan {
namespace {

// A negative hour marks a record without a position; hour 0 is midnight and counts as one.
bool has_position(const PositionRecord& position) {
    return position.hour >= 0;
}

// The hour is tested first, so coordinates in a record marked as having no position cannot match.
// The time is compared only when the pattern asked for it.
bool same_place(const CallPattern& pattern, const PositionRecord& position) {
    const PositionRecord& want = pattern.exactPosition;
    if (!has_position(position)) return false;
    if (position.latitude != want.latitude || position.latitudeFraction != want.latitudeFraction ||
        position.latitudeHemisphere != want.latitudeHemisphere ||
        position.longitude != want.longitude ||
        position.longitudeFraction != want.longitudeFraction ||
        position.longitudeHemisphere != want.longitudeHemisphere) {
        return false;
    }
    return !pattern.exactPositionTime ||
           (position.hour == want.hour && position.minute == want.minute);
}

bool position_matches(const CallPattern& pattern, const PositionRecord& position) {
    switch (pattern.position) {
        case PositionRule::Any:
            return true;
        case PositionRule::Given:
            return has_position(position);
        case PositionRule::None:
            return !has_position(position);
        case PositionRule::Exact:
            return same_place(pattern, position);
    }
    return false;
}

}  // namespace

bool call_matches(const CallPattern& pattern, const EtherRecord& call) {
    // A call that fits no kind yields an empty optional, which differs from every kind a pattern
    // can name.
    if (pattern.call && call_kind_of(call) != pattern.call) return false;
    if (pattern.category && call.category != *pattern.category) return false;
    if (pattern.nature && call.nature != *pattern.nature) return false;
    if (pattern.to && call.destination != *pattern.to) return false;
    if (pattern.distressMmsi && call.distressMmsi != *pattern.distressMmsi) return false;
    // Both sides lose their hundreds, so a pattern with channel 106 matches a call that carries 6.
    if (pattern.channel && call.channel % 100 != *pattern.channel % 100) return false;
    if (pattern.comply && (call.comply != 0) != *pattern.comply) return false;
    if (pattern.reason && call.reason != *pattern.reason) return false;
    return position_matches(pattern, call.position);
}

// Extra entries and the order of the book do not matter, and an empty wanted list is met by every
// book. A wanted entry without a name is met by its MMSI alone.
bool book_contains(const std::vector<AddressEntry>& book, const std::vector<AddressEntry>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const AddressEntry& want) {
        return std::any_of(book.begin(), book.end(), [&](const AddressEntry& entry) {
            return entry.mmsi == want.mmsi &&
                   (want.name.empty() || trim(entry.name) == trim(want.name));
        });
    });
}

// For the path "A|B" both "B" and "A|B" match, while "A" does not. "A|B" does not match the longer
// path "X|A|B", since a wanted path with a bar is not compared as an ending.
bool path_matches(const std::string& wanted, const std::string& path) {
    if (wanted.find('|') != std::string::npos) return path == wanted;
    const std::size_t bar = path.rfind('|');
    const std::string last = bar == std::string::npos ? path : path.substr(bar + 1);
    return last == wanted;
}

}  // namespace brelvan
