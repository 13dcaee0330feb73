// Display names of the call's code fields.
#include "station/code_tables.h"

#include <array>
#include <span>
#include <string_view>

namespace brelvan {

namespace {

// Element i is the name of code i; an empty name marks a code without text.
std::string name_of(std::span<const std::string_view> names, int code) {
    // Both ends are checked before the element is read, so an unknown code from a record gives an
    // empty text instead of a read outside the table.
    if (code < 0 || static_cast<std::size_t>(code) >= names.size()) return {};
    return std::string(names[static_cast<std::size_t>(code)]);
}

// The position is the CallType value, so the order must follow the enum; element 0 is empty
// because the types start at 1.
constexpr std::array<std::string_view, 9> kCallTypePlainNames = {
    "",     "Distress",       "Individual", "Group", "All Ships", "Position request",
    "Area", "Distress relay", "Test",
};

// Differs from the plain names only at code 2, "INDIVIDUAL CALL" instead of "Individual".
constexpr std::array<std::string_view, 9> kCallTypeReceptionNames = {
    "",      "Distress",       "INDIVIDUAL CALL",
    "Group", "All Ships",      "Position request",
    "Area",  "Distress relay", "Test",
};

// Indexed by CallCategory, which also starts at 1.
constexpr std::array<std::string_view, 5> kCategoryNames = {
    "", "Routine", "Safety", "Urgency", "Distress",
};

// Unlike the other tables this one has a name for code 0, so a field left at 0 reads "unable", not
// an empty text.
constexpr std::array<std::string_view, 2> kComplyNames = {"unable", "able"};

// Codes 1 to 10 have a text; a new reason belongs at the end, or the codes after it change their
// meaning.
constexpr std::array<std::string_view, 11> kUnableReasonNames = {
    "",
    "No reason given",
    "Congestion",
    "Busy",
    "Queue indication",
    "Station barred",
    "No operator",
    "Operator unavailable",
    "Equipment disable",
    "Channel unable",
    "Mode unable",
};

// Codes 1 to 12 have a text.
constexpr std::array<std::string_view, 13> kDistressNatureNames = {
    "",          "Undesignated",  "Fire,Explosion", "Flooding", "Collision",
    "Grounding", "Capsizing",     "Sinking",        "Adrift",   "Abandoning",
    "Piracy",    "Man Overboard", "EPIRB emission",
};

}  // namespace

std::string call_type_plain_name(int code) {
    return name_of(kCallTypePlainNames, code);
}

std::string call_type_reception_name(int code) {
    return name_of(kCallTypeReceptionNames, code);
}

std::string call_category_name(int code) {
    return name_of(kCategoryNames, code);
}

std::string comply_name(int code) {
    return name_of(kComplyNames, code);
}

std::string unable_reason_name(int code) {
    return name_of(kUnableReasonNames, code);
}

std::string distress_nature_name(int code) {
    return name_of(kDistressNatureNames, code);
}

std::string call_type_name(const EtherRecord& call) {
    // Only exactly 1 counts as an acknowledgement; any other value is shown as a call.
    const bool acknowledgement = call.acknowledgement == 1;
    switch (call.callType) {
        case CALL_DISTRESS:
            return acknowledgement ? "" : "DISTRESS ALERT";
        case CALL_INDIVIDUAL:
            return acknowledgement ? "INDIVIDUAL ACK" : "INDIVIDUAL CALL";
        case CALL_GROUP:
            return acknowledgement ? "" : "GROUP CALL";
        case CALL_ALL_SHIPS:
            return acknowledgement ? "" : "ALL SHIPS CALL";
        case CALL_DISTRESS_RELAY:
            return "DISTRESS RELAY";
        case CALL_TEST:
            return "TEST CALL";
        // Position requests, area calls and unknown types have no headline. Relay and test calls
        // above keep theirs whether acknowledged or not.
        default:
            return "";
    }
}

}  // namespace brelvan
