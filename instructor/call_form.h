// A call the instructor composes, every field named and valued as in the exercise files
// (docs/EXERCISE_FILES.md): call = "individual", category = "routine", channel = 72 (intership
// channels 1xx), position lat "54 10.5 N", lon "010 50.2 E", time "10:15", comply = true/false,
// reason = "busy", distress_mmsi. Each field is checked as the set checks it, and the call is
// built by the record code of the exercises' scheduled calls, so it is the record the set's own
// sending puts on the ether.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/records.h"

namespace brelvan {

// The field values as texts, as typed; absent fields are nullopt.
struct CallForm {
    std::optional<std::string> call;
    std::optional<std::string> from;  // absent: the course's coast station
    std::optional<std::string> to;    // a distress relay: absent or "all_ships" for all ships
    std::optional<std::string> category;
    std::optional<std::string> nature;
    std::optional<std::string> channel;
    std::optional<std::string> lat;
    std::optional<std::string> lon;
    std::optional<std::string> time;
    std::optional<std::string> comply;  // "true" / "false" (also "able" / "unable")
    std::optional<std::string> reason;
    std::optional<std::string> distressMmsi;
};

struct FieldError {
    std::string field;  // the field's name in the exercise files: "to", "distress_mmsi", ...
    std::string message;
    // The message before its values are filled in: `pattern` holds %1, %2, ... for `args` (the
    // value refused, the words allowed), so that a window can show it in its own language.
    std::string pattern;
    std::vector<std::string> args;
};

// The patterns of the messages compose_call gives, each once.
const std::vector<std::string_view>& field_message_patterns();

struct ComposedCall {
    std::optional<EtherRecord> record;  // none when a field was refused
    std::vector<FieldError> errors;     // every field refused, in the order of the fields
};

// `coastStation` stands in for an absent `from` (empty: `from` must be given).
ComposedCall compose_call(const CallForm& form, const std::string& coastStation);

}  // namespace brelvan
