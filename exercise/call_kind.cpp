/*
 * Translates between the words of exercise files, the numeric codes in call records and the kinds
 * of call that criteria compare. Small constant tables hold the words, and the same tables serve
 * lookups in both directions and the word lists for error messages. A record is classified from
 * its own fields, without the tables. Unknown words and records that fit no kind give an empty
 * optional, so callers must check before using the result.
 */
#include "exercise/call_kind.h"

#include <array>
#include <utility>

#include "station/code_tables.h"

namespace brelvan {
namespace {

// A new kind needs a row here and a larger array size; without a row call_kind_word returns an
// empty word for it. The row order is also the order call_kind_words lists them in.
constexpr std::array<std::pair<CallKind, std::string_view>, 10> kKinds{{
    {CallKind::Individual, "individual"},
    {CallKind::Group, "group"},
    {CallKind::AllShips, "all_ships"},
    {CallKind::Test, "test"},
    {CallKind::Distress, "distress"},
    {CallKind::DistressAck, "distress_ack"},
    {CallKind::DistressRelay, "distress_relay"},
    {CallKind::IndividualAck, "individual_ack"},
    {CallKind::TestAck, "test_ack"},
    {CallKind::DistressCancel, "distress_cancel"},
}};

// Element i is the word of code i + 1.
constexpr std::array<std::string_view, 4> kCategories{"routine", "safety", "urgency", "distress"};
// The place in the list is the code, so inserting or reordering words changes what existing
// exercises mean: "undesignated" is 1, "fire" 2 and "epirb" 12.
constexpr std::array<std::string_view, 12> kNatures{
    "undesignated", "fire",   "flooding",   "collision", "grounding",     "capsizing",
    "sinking",      "adrift", "abandoning", "piracy",    "man_overboard", "epirb"};
// Same numbering from 1: "no_reason_given" is 1, "busy" 3 and "mode_unable" 10.
constexpr std::array<std::string_view, 10> kReasons{
    "no_reason_given",      "congestion",        "busy",
    "queue_indication",     "station_barred",    "no_operator",
    "operator_unavailable", "equipment_disable", "channel_unable",
    "mode_unable"};

// Compares the whole word, case included. "urgency" stands at index 2 of kCategories and so gives
// 3; 0 is not returned for a word, a miss gives nothing.
template <std::size_t N>
std::optional<int> code_of(const std::array<std::string_view, N>& words, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (words[i] == word) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

template <std::size_t N>
std::string joined(const std::array<std::string_view, N>& words) {
    std::string text;
    for (std::string_view word : words) {
        if (!text.empty()) text += ", ";
        text += word;
    }
    return text;
}

}  // namespace

std::string_view call_kind_word(CallKind kind) {
    for (const auto& [k, word] : kKinds) {
        if (k == kind) return word;
    }
    return {};
}

std::optional<CallKind> call_kind_named(std::string_view word) {
    for (const auto& [kind, w] : kKinds) {
        if (w == word) return kind;
    }
    return std::nullopt;
}

std::string call_kind_words() {
    std::string text;
    for (const auto& [kind, word] : kKinds) {
        if (!text.empty()) text += ", ";
        text += word;
    }
    return text;
}

// Any nonzero acknowledgement byte counts as an acknowledgement.
std::optional<CallKind> call_kind_of(const EtherRecord& call) {
    const bool ack = call.acknowledgement != 0;
    switch (call.callType) {
        case CALL_DISTRESS:
            if (!ack) return CallKind::Distress;
            if (call.distressMmsi == call.sender) return CallKind::DistressCancel;
            // An acknowledgement from a station other than the one in distress has no kind here,
            // so a pattern that names a call kind does not match it.
            return std::nullopt;
        case CALL_INDIVIDUAL:
            return ack ? CallKind::IndividualAck : CallKind::Individual;
        // Group and all-ships calls keep their kind whatever the acknowledgement byte holds.
        case CALL_GROUP:
            return CallKind::Group;
        case CALL_ALL_SHIPS:
            return CallKind::AllShips;
        case CALL_DISTRESS_RELAY:
            // A distress acknowledgement is recognised by the relay call type with the
            // acknowledgement byte set, not by the distress call type.
            return ack ? CallKind::DistressAck : CallKind::DistressRelay;
        case CALL_TEST:
            return ack ? CallKind::TestAck : CallKind::Test;
        default:
            return std::nullopt;
    }
}

std::optional<int> category_named(std::string_view word) {
    return code_of(kCategories, word);
}
std::optional<int> nature_named(std::string_view word) {
    return code_of(kNatures, word);
}
std::optional<int> reason_named(std::string_view word) {
    return code_of(kReasons, word);
}
std::string category_words() {
    return joined(kCategories);
}
std::string nature_words() {
    return joined(kNatures);
}
std::string reason_words() {
    return joined(kReasons);
}

// The views point at string literals, so the set stays valid after the call. The switch has no
// default; a new kind needs its own case or it falls through to the empty set.
std::set<std::string_view> call_kind_fields(CallKind kind) {
    switch (kind) {
        case CallKind::Individual:
        case CallKind::Group:
        case CallKind::AllShips:
        case CallKind::Test:
        case CallKind::TestAck:
            return {"category", "channel"};
        case CallKind::IndividualAck:
            return {"category", "channel", "comply", "reason"};
        case CallKind::Distress:
            return {"nature", "position"};
        case CallKind::DistressCancel:
            return {"position"};
        case CallKind::DistressAck:
        case CallKind::DistressRelay:
            return {"nature", "position", "distress_mmsi"};
    }
    return {};
}

}  // namespace brelvan
