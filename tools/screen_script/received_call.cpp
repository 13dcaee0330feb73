/*
 * Reads the words of a "receive" line into a ReceivedCallStep and later turns that step into an
 * exchange record for a given station. Parsing keeps what the script left out as unset, and
 * received_call_record fills the gaps from the call type and the station's own data when the
 * record is built. The words must already be in lower case for parse_received_call, while
 * is_received_call_option lowers its word itself. Both use apply_option, so they agree on the
 * options without a value.
 */
#include "tools/screen_script/received_call.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "station/code_tables.h"
#include "station/station.h"

namespace brelvan {
namespace {

constexpr const char* kDefaultSender = "244556670";

struct TypeName {
    std::string_view name;
    int callType;
};

// The parser takes call type 0 as "no name matched", so an entry with code 0 would be reported as
// unknown.
constexpr std::array<TypeName, 8> kTypes{{
    {"distress", CALL_DISTRESS},
    {"individual", CALL_INDIVIDUAL},
    {"group", CALL_GROUP},
    {"all-ships", CALL_ALL_SHIPS},
    {"position-request", CALL_POSITION_REQUEST},
    {"area", CALL_AREA},
    {"relay", CALL_DISTRESS_RELAY},
    {"test", CALL_TEST},
}};

// The whole text must be a number within both limits. An empty text, trailing characters or an int
// overflow give nothing.
std::optional<int> number_in(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool is_mmsi(std::string_view text) {
    if (text.size() != 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// One option word into the step; a message when it is not one.
std::optional<std::string> apply_option(const std::string& word, ReceivedCallStep& step) {
    // Options may come in any order. "unable" sets the acknowledgement too, so it needs no "ack"
    // beside it.
    if (word == "ack") {
        step.acknowledgement = true;
    } else if (word == "unable") {
        step.acknowledgement = true;
        step.unable = true;
    } else if (word == "cancel") {
        step.cancel = true;
    } else if (word == "position") {
        // The MMSI is part of the condition: "from=" with anything but nine digits falls through
        // to the last branch and its message.
        step.position = true;
    } else if (word.starts_with("from=") && is_mmsi(std::string_view(word).substr(5))) {
        step.from = word.substr(5);
    } else if (word.starts_with("channel=")) {
        // Assigns and tests in one go. The test is whether a number was found, so "channel=0"
        // counts as given. After a bad value the field is unset, but the message ends the parse
        // anyway.
        if (!(step.channel = number_in(std::string_view(word).substr(8), 0, 255)))
            return "'channel=' takes 0 to 255";
    } else if (word.starts_with("category=")) {
        if (!(step.category = number_in(std::string_view(word).substr(9), 1, 4)))
            return "'category=' takes 1 to 4";
    } else if (word.starts_with("nature=")) {
        if (!(step.nature = number_in(std::string_view(word).substr(7), 0, 12)))
            return "'nature=' takes 0 to 12";
    } else {
        return "unknown option '" + word +
               "' (known: from=MMSI channel=N category=N nature=N ack unable cancel position)";
    }
    return std::nullopt;
}

// The channel for a call whose script line names none; types not listed, such as individual and
// group, get 72.
int usual_channel(int callType) {
    switch (callType) {
        case CALL_DISTRESS:
        case CALL_ALL_SHIPS:
        case CALL_DISTRESS_RELAY:
            return 16;
        case CALL_TEST:
            return 0;
        default:
            return 72;
    }
}

int usual_category(int callType) {
    switch (callType) {
        case CALL_DISTRESS:
        case CALL_DISTRESS_RELAY:
            return CATEGORY_DISTRESS;
        case CALL_ALL_SHIPS:
        case CALL_TEST:
            return CATEGORY_SAFETY;
        default:
            return CATEGORY_ROUTINE;
    }
}

}  // namespace

// Tells where a "receive" step ends when several steps share one line. Any word with '=' counts,
// even a wrong one: "channel=999" stays with the call, and the parser then reports its range
// instead of its being read as a key. The scratch step is thrown away.
bool is_received_call_option(const std::string& word) {
    std::string lowered = word;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ReceivedCallStep scratch;
    return lowered.find('=') != std::string::npos || !apply_option(lowered, scratch).has_value();
}

std::variant<ReceivedCallStep, std::string> parse_received_call(
    const std::vector<std::string>& words) {
    if (words.empty()) return std::string("'receive' takes a call type");
    ReceivedCallStep step;
    for (const TypeName& t : kTypes)
        if (t.name == words[0]) step.callType = t.callType;
    if (step.callType == 0) {
        return "unknown call type '" + words[0] +
               "' (known: distress individual group all-ships position-request area relay test)";
    }
    // Starts after the type. A repeated option keeps its last value, and the first message ends
    // the parse.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (auto message = apply_option(words[i], step)) return *message;
    }
    return step;
}

// Pure construction: it reads the station and returns a record without sending or storing it. For
// a plain "receive individual" the call goes to this ship on channel 72 with routine category and
// nature 0.
EtherRecord received_call_record(const ReceivedCallStep& step, const Station& station) {
    EtherRecord call;
    const int type = step.callType;
    call.callType = static_cast<std::uint8_t>(type);
    call.sender = step.from.value_or(kDefaultSender);
    if (type == CALL_ALL_SHIPS) {
        // An empty destination marks a call to all ships.
        call.destination.clear();
    } else if (type == CALL_GROUP && !station.settings.groupBook[0].mmsi.empty()) {
        // A group call uses the first entry of the group book; when that is empty, it goes to this
        // ship's own MMSI.
        call.destination = station.settings.groupBook[0].mmsi;
    } else {
        call.destination = station.ownMmsi;
    }
    // A given 0 is kept, since value_or looks only at whether the option is set. The parser's
    // limit of 255 makes the value fit the byte.
    call.channel = static_cast<std::uint8_t>(step.channel.value_or(usual_channel(type)));
    call.category = static_cast<std::uint8_t>(step.category.value_or(usual_category(type)));
    const bool distress = type == CALL_DISTRESS || type == CALL_DISTRESS_RELAY;
    call.nature = static_cast<std::uint8_t>(step.nature.value_or(distress ? 1 : 0));
    // A cancel is also sent as an acknowledgement. "ack" gives acknowledgement 1 and comply 1,
    // "unable" gives 1 and 0, and "cancel" alone gives 1 and 0.
    call.acknowledgement = step.acknowledgement || step.cancel ? 1 : 0;
    call.comply = step.acknowledgement && !step.unable ? 1 : 0;
    // The ship in distress: the sender of an alert or of its cancel; this ship for the
    // acknowledgement of its own alert; another ship for a relay.
    if (type == CALL_DISTRESS) {
        // With both "ack" and "cancel" given, the cancel decides and the sender stays the ship in
        // distress.
        call.distressMmsi = step.acknowledgement && !step.cancel ? station.ownMmsi : call.sender;
    } else if (type == CALL_DISTRESS_RELAY) {
        call.distressMmsi = "211999990";
    }
    // The time and place are fixed, so two calls with this option carry the same position.
    if (step.position) {
        PositionRecord& p = call.position;
        p.hour = 9;
        p.minute = 41;
        p.latitude = 5420;
        p.latitudeFraction = 2500;
        p.longitude = 700;
        p.longitudeFraction = 0;
    }
    return call;
}

}  // namespace brelvan
