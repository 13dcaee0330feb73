// The kinds of call an exercise names, in the lower-case words its files use, and the code
// tables' values by those words.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "station/records.h"

namespace brelvan {

enum class CallKind {
    Individual,
    Group,
    AllShips,
    Test,
    Distress,
    DistressAck,
    DistressRelay,
    IndividualAck,
    TestAck,
    DistressCancel,
};

// "individual", "all_ships", "distress_cancel", ...
std::string_view call_kind_word(CallKind kind);
std::optional<CallKind> call_kind_named(std::string_view word);
// The words of every kind, joined by ", " (for the message that refuses another word).
std::string call_kind_words();
// The fields a call of this kind carries beyond call, from and to, in the files' words; the
// others stay empty in its record.
std::set<std::string_view> call_kind_fields(CallKind kind);

// What a record on the ether is: decided by its call type and acknowledgement byte; a
// type-1 acknowledgement is a distress cancel only when its distress MMSI is its sender.
// Position requests, area calls and unknown codes are none of the kinds.
std::optional<CallKind> call_kind_of(const EtherRecord& call);

// The code tables by lower-case word: "routine".."distress" (CallCategory), "undesignated"..
// "epirb" (DistressNature), "no_reason_given".."mode_unable" (UnableReason).
std::optional<int> category_named(std::string_view word);
std::optional<int> nature_named(std::string_view word);
std::optional<int> reason_named(std::string_view word);
std::string category_words();
std::string nature_words();
std::string reason_words();

}  // namespace brelvan
