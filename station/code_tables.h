// The code tables of a call and their display names.
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

enum CallType : int {
    CALL_DISTRESS = 1,
    CALL_INDIVIDUAL = 2,
    CALL_GROUP = 3,
    CALL_ALL_SHIPS = 4,
    CALL_POSITION_REQUEST = 5,
    CALL_AREA = 6,
    CALL_DISTRESS_RELAY = 7,
    CALL_TEST = 8,
};

enum CallCategory : int {
    CATEGORY_ROUTINE = 1,
    CATEGORY_SAFETY = 2,
    CATEGORY_URGENCY = 3,
    CATEGORY_DISTRESS = 4,
};

// Names for codes; a code outside its table gives an empty text.
std::string call_type_plain_name(int code);      // "Individual", "All Ships", ...
std::string call_type_reception_name(int code);  // "INDIVIDUAL CALL", "Group", ...
std::string call_category_name(int code);        // "Routine" .. "Distress"
std::string comply_name(int code);               // "unable", "able"
std::string unable_reason_name(int code);        // "No reason given" .. "Mode unable"
std::string distress_nature_name(int code);      // "Undesignated" .. "EPIRB emission"

// The headline shown under "TRANSMITTING" for a call.
std::string call_type_name(const EtherRecord& call);

}  // namespace brelvan
