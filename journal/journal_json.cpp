/*
 * Turns one session event into one line of JSON and back. Writing puts the time and the kind first
 * and then the fields that belong to the kind; reading finds the kind by its name and checks the
 * presence, type and range of each field it uses. One bad field refuses the whole line, so a
 * caller gets a complete event or none. Texts are cp1252 in the event and UTF-8 in the line. Some
 * fields are written for human eyes only: calls and the start position are rebuilt from their hex
 * bytes.
 */
#include "journal/journal_json.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "station/cp1252.h"

namespace brelvan {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A text of the journal (a mask path, an exercise's id, what started) is never longer.
constexpr std::size_t kMaxEventText = 255;
// Counted in cp1252 bytes, after the conversion from UTF-8.
constexpr std::size_t kMaxBookName = 15;

// One row ties a kind to its name in the file, and both directions search the same rows.
struct KindName {
    JournalEventKind kind;
    const char* name;
};

// A new kind needs a row here and a case in both encode_journal_line and read_fields. Without the
// row its line would carry an empty "ev", which kind_of refuses. Changing a name makes the lines
// already written under the old one unreadable.
constexpr std::array<KindName, 11> kKindNames{{
    {JournalEventKind::SessionStart, "session_start"},
    {JournalEventKind::Key, "key"},
    {JournalEventKind::Path, "path"},
    {JournalEventKind::Power, "power"},
    {JournalEventKind::Channel, "channel"},
    {JournalEventKind::CallSent, "call_sent"},
    {JournalEventKind::CallReceived, "call_received"},
    {JournalEventKind::BookChanged, "book"},
    {JournalEventKind::ExerciseStart, "exercise_start"},
    {JournalEventKind::ExerciseEnd, "exercise_end"},
    {JournalEventKind::Input, "input"},
}};

// The index is the event's book number, so the order must match 0 individual, 1 group; read_book
// compares against the same two names.
constexpr const char* kBookNames[] = {"individual", "group"};

// ---- writing ----

template <std::size_t N>
std::string to_hex(const std::array<std::uint8_t, N>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The high half of the byte comes first, as hex_bytes expects: 0x5A becomes "5a".
        hex[2 * i] = kDigits[bytes[i] >> 4];
        hex[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

// "54 12.3456 N": degrees, minutes and ten-thousandths of a minute, as the record holds them.
std::string coordinate(std::int32_t value, std::int32_t fraction, int degreeDigits,
                       const std::string& hemisphere) {
    std::array<char, 64> text{};
    // The value holds degrees times 100 plus whole minutes: 5412 with fraction 3456 and two degree
    // digits gives "54 12.3456 ", to which the hemisphere is added.
    std::snprintf(text.data(), text.size(), "%0*d %02d.%04d ", degreeDigits, value / 100,
                  value % 100, fraction);
    return std::string(text.data()) + hemisphere;
}

// The position of a record, or null when it has none (hour or a coordinate below 0).
OrderedJson position_fields(const PositionRecord& p) {
    // One missing part drops the whole position, since a half-filled one would show a negative
    // number as a time or a coordinate.
    if (p.hour < 0 || p.latitude < 0 || p.longitude < 0) return nullptr;
    std::array<char, 32> time{};
    std::snprintf(time.data(), time.size(), "%02d:%02d", p.hour, p.minute);
    OrderedJson position;
    position["lat"] =
        cp1252_to_utf8(coordinate(p.latitude, p.latitudeFraction, 2, p.latitudeHemisphere));
    position["lon"] =
        cp1252_to_utf8(coordinate(p.longitude, p.longitudeFraction, 3, p.longitudeHemisphere));
    position["time"] = time.data();
    return position;
}

OrderedJson entries_json(const std::vector<AddressEntry>& entries) {
    // Made an array at once, so that an empty book is written as [] and not as null; read_entries
    // accepts only an array.
    OrderedJson list = OrderedJson::array();
    for (const AddressEntry& entry : entries) {
        OrderedJson e;
        e["mmsi"] = cp1252_to_utf8(entry.mmsi);
        e["name"] = cp1252_to_utf8(entry.name);
        list.push_back(std::move(e));
    }
    return list;
}

// The start conditions of a session, for a replay: the record's position as its 72 bytes
// (with its fields decoded for the reader), the clock's start in days.
void add_start_conditions(OrderedJson& line, const JournalEvent& event) {
    // Version 0 means the event has no start conditions. The key is then left out altogether,
    // because read_start_conditions takes a missing version as "none recorded" but refuses the
    // number 0.
    if (event.version == 0) return;
    line["version"] = event.version;
    line["mmsi"] = cp1252_to_utf8(event.mmsi);
    // For the reader's eye only; read_start_conditions takes the position from the hex bytes
    // below, which also keep what the decoded form drops.
    line["position"] = position_fields(event.position);
    line["position_hex"] = to_hex(encode_position(event.position));
    line["clock"] = event.clockStart;
    line["individual"] = entries_json(event.entries);
    line["group"] = entries_json(event.groupEntries);
}

// Only "hex" is read back by read_fields. The fields after it are decoded from the same bytes to
// make the line legible, so changing them in a file does not change the call that is read.
void add_call_fields(OrderedJson& line, const EtherBytes& bytes) {
    line["hex"] = to_hex(bytes);
    const EtherRecord call = decode_ether(bytes);
    line["type"] = call.callType;
    line["ack"] = call.acknowledgement;
    line["from"] = cp1252_to_utf8(call.sender);
    line["to"] = cp1252_to_utf8(call.destination);
    line["distress"] = cp1252_to_utf8(call.distressMmsi);
    line["category"] = call.category;
    line["nature"] = call.nature;
    line["channel"] = call.channel;
    line["comply"] = call.comply;
    line["reason"] = call.reason;
    line["position"] = position_fields(call.position);
}

// ---- reading ----

const Json* field(const Json& object, const char* key) {
    // The pointer leads into the object and lasts only as long as the object does. Null means the
    // key is missing; a key whose value is JSON null gives a real pointer, which the type checks
    // of the callers then refuse.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Gives nothing for a missing key, a value that is no integer (12.0 is a floating-point number to
// the parser) or one outside low to high, both ends included.
std::optional<std::int64_t> integer(const Json& object, const char* key, std::int64_t low,
                                    std::int64_t high) {
    const Json* value = field(object, key);
    if (value == nullptr) return std::nullopt;
    std::int64_t number = 0;
    // The parser stores integers without a minus sign as unsigned and negative ones as signed, so
    // both forms must be handled.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        // Checked before the cast, which would otherwise turn a number above the signed maximum
        // into a negative one that might pass the range check.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        number = static_cast<std::int64_t>(u);
    } else if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (number < low || number > high) return std::nullopt;
    return number;
}

std::optional<int> small_integer(const Json& object, const char* key, int low, int high) {
    const auto number = integer(object, key, low, high);
    if (!number) return std::nullopt;
    // The cast cannot lose anything, as the number lies between two int bounds.
    return static_cast<int>(*number);
}

std::optional<bool> boolean(const Json& object, const char* key) {
    const Json* value = field(object, key);
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

// A text in cp1252 of at most maxLength bytes.
std::optional<std::string> text(const Json& object, const char* key, std::size_t maxLength) {
    const Json* value = field(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    // Converted before it is measured, because the limit counts cp1252 bytes: "ü" takes two bytes
    // in UTF-8 but one in cp1252.
    std::string converted = utf8_to_cp1252(value->get_ref<const std::string&>());
    if (converted.size() > maxLength) return std::nullopt;
    return converted;
}

// Takes both cases, although to_hex writes small letters only; -1 marks a character that is no hex
// digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The array's size fixes the length of the text: exactly two digits a byte, so a 136-byte call
// needs 272. A shorter or longer text, or a single wrong character, gives nothing.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> hex_bytes(const Json& object, const char* key) {
    const Json* value = field(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string& hex = value->get_ref<const std::string&>();
    std::array<std::uint8_t, N> bytes{};
    if (hex.size() != bytes.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hex_digit(hex[2 * i]);
        const int low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "5a" gives 5 * 16 + 10 = 90.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::optional<EtherBytes> record_bytes(const Json& object) {
    return hex_bytes<kEtherRecordSize>(object, "hex");
}

// The comparison is exact, capitals included; an unknown name makes decode_object refuse the line.
std::optional<JournalEventKind> kind_of(const std::string& name) {
    for (const KindName& k : kKindNames) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

bool read_channel(const Json& line, JournalEvent& event) {
    const auto channel = small_integer(line, "channel", 0, 9999);
    const auto group = small_integer(line, "channel_group", 0, 255);
    // Both are checked before either is stored, so a refused pair leaves the event as it was.
    if (!channel || !group) return false;
    event.channel = *channel;
    event.channelGroup = *group;
    return true;
}

bool read_entries(const Json& line, const char* key, std::vector<AddressEntry>& into) {
    const Json* entries = field(line, key);
    // A book holds at most kAddressEntries entries, so a longer list is refused before one of them
    // is converted.
    if (entries == nullptr || !entries->is_array() || entries->size() > kAddressEntries) {
        return false;
    }
    for (const Json& entry : *entries) {
        if (!entry.is_object()) return false;
        auto mmsi = text(entry, "mmsi", kMmsiLength);
        auto entryName = text(entry, "name", kMaxBookName);
        if (!mmsi || !entryName) return false;
        // Entries are added as they are read, so a bad one later in the list leaves the earlier
        // ones behind. That does no harm here, because decode_object drops the whole event when
        // its fields fail.
        into.push_back({std::move(*mmsi), std::move(*entryName)});
    }
    return true;
}

bool read_book(const Json& line, JournalEvent& event) {
    const auto name = text(line, "book", 16);
    if (!name) return false;
    if (*name == kBookNames[0]) {
        event.book = 0;
    } else if (*name == kBookNames[1]) {
        event.book = 1;
    } else {
        // Another name is refused rather than taken for one of the two books.
        return false;
    }
    return read_entries(line, "entries", event.entries);
}

// A journal written before the start conditions were recorded has none of their fields; one
// that has the version must have them all.
bool read_start_conditions(const Json& line, JournalEvent& event) {
    // The key alone decides: a line with "version": null counts as having a version and is
    // refused.
    if (field(line, "version") == nullptr) return true;
    const auto version = small_integer(line, "version", 1, 6);
    auto mmsi = text(line, "mmsi", kMmsiLength);
    const auto position = hex_bytes<kPositionRecordSize>(line, "position_hex");
    const Json* clock = field(line, "clock");
    if (!version || !mmsi || !position || clock == nullptr || !clock->is_number()) return false;
    const double start = clock->get<double>();
    // The test for a finite number is needed beside the range, since both comparisons are false
    // for a NaN and would let it through.
    if (!std::isfinite(start) || start < 0.0 || start > 2958465.0) return false;  // year 9999
    // SessionStart is the one kind that fills both lists: the individual book goes into entries,
    // the group book into groupEntries.
    if (!read_entries(line, "individual", event.entries) ||
        !read_entries(line, "group", event.groupEntries)) {
        return false;
    }
    event.version = *version;
    event.mmsi = std::move(*mmsi);
    event.position = decode_position(*position);
    event.clockStart = start;
    return true;
}

// Only the names in kInputNames are accepted, so a new panel input must be added there before its
// lines can be read.
bool known_input(const std::string& name) {
    for (const char* input : kInputNames) {
        if (name == input) return true;
    }
    return false;
}

// Relies on event.kind being set already and fills only the fields that kind uses; the others keep
// their defaults. Keys in the line that the kind does not use are ignored.
bool read_fields(const Json& line, JournalEvent& event) {
    switch (event.kind) {
        case JournalEventKind::SessionStart: {
            auto what = text(line, "text", kMaxEventText);
            const auto on = boolean(line, "on");
            if (!what || !on || !read_channel(line, event)) return false;
            event.text = std::move(*what);
            event.on = *on;
            // Comes last, as its result settles the line: true as well for a journal that has no
            // start conditions.
            return read_start_conditions(line, event);
        }
        case JournalEventKind::Key: {
            const auto key = small_integer(line, "key", 0, 255);
            if (!key) return false;
            event.key = *key;
            return true;
        }
        case JournalEventKind::Path: {
            auto path = text(line, "path", kMaxEventText);
            if (!path) return false;
            event.text = std::move(*path);
            return true;
        }
        case JournalEventKind::Power: {
            const auto on = boolean(line, "on");
            if (!on) return false;
            event.on = *on;
            return true;
        }
        case JournalEventKind::Channel:
            return read_channel(line, event);
        case JournalEventKind::CallSent:
        case JournalEventKind::CallReceived: {
            const auto bytes = record_bytes(line);
            if (!bytes) return false;
            event.record = *bytes;
            return true;
        }
        case JournalEventKind::BookChanged:
            return read_book(line, event);
        case JournalEventKind::ExerciseStart:
        case JournalEventKind::ExerciseEnd: {
            auto id = text(line, "exercise", kMaxEventText);
            if (!id) return false;
            event.text = std::move(*id);
            return true;
        }
        case JournalEventKind::Input: {
            auto input = text(line, "input", kMaxEventText);
            if (!input || !known_input(*input)) return false;
            event.text = std::move(*input);
            // Set first, because the field is optional: a line without "knob" keeps -100, which
            // lies outside the range of real positions. A knob that is there but out of range,
            // such as 41, refuses the line instead of falling back to this value.
            event.key = kNoKnobPosition;
            if (field(line, "knob") != nullptr) {
                const auto position = small_integer(line, "knob", -3, 40);
                if (!position) return false;
                event.key = *position;
            }
            return true;
        }
    }
    // Reached only if the kind matches none of the cases.
    return false;
}

std::optional<JournalEvent> decode_object(const Json& line) {
    if (!line.is_object()) return std::nullopt;
    // The whole 64-bit range is allowed, so a negative time is accepted too; only the type and the
    // presence are really tested.
    const auto t = integer(line, "t", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
    const Json* name = field(line, "ev");
    if (!t || name == nullptr || !name->is_string()) return std::nullopt;
    const auto kind = kind_of(name->get_ref<const std::string&>());
    if (!kind) return std::nullopt;
    JournalEvent event;
    event.tMs = *t;
    event.kind = *kind;
    // The event is local until here, so whatever read_fields had filled in before it failed is
    // dropped with it.
    if (!read_fields(line, event)) return std::nullopt;
    return event;
}

}  // namespace

const char* journal_event_name(JournalEventKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) return k.name;
    }
    // An empty name, never a null pointer, for a kind that has no row in the table.
    return "";
}

// The ordered JSON type keeps the fields in the order they are set, so "t" and "ev" lead each
// line. A key event at 1500 ms with key 13 becomes {"t":1500,"ev":"key","key":13}. The dump is
// compact and escapes line breaks inside texts, so the result is a single line; it has no line end
// of its own, which is left to the caller.
std::string encode_journal_line(const JournalEvent& event) {
    OrderedJson line;
    line["t"] = event.tMs;
    line["ev"] = journal_event_name(event.kind);
    switch (event.kind) {
        case JournalEventKind::SessionStart:
            line["text"] = cp1252_to_utf8(event.text);
            line["on"] = event.on;
            line["channel"] = event.channel;
            line["channel_group"] = event.channelGroup;
            add_start_conditions(line, event);
            break;
        case JournalEventKind::Key:
            line["key"] = event.key;
            break;
        case JournalEventKind::Path:
            line["path"] = cp1252_to_utf8(event.text);
            break;
        case JournalEventKind::Power:
            line["on"] = event.on;
            break;
        case JournalEventKind::Channel:
            line["channel"] = event.channel;
            line["channel_group"] = event.channelGroup;
            break;
        case JournalEventKind::CallSent:
        case JournalEventKind::CallReceived:
            add_call_fields(line, event.record);
            break;
        case JournalEventKind::BookChanged: {
            // Keeps the index within the two names: 1 is the group book, and every other number is
            // written as the individual one.
            line["book"] = kBookNames[event.book == 1 ? 1 : 0];
            line["entries"] = entries_json(event.entries);
            break;
        }
        case JournalEventKind::ExerciseStart:
        case JournalEventKind::ExerciseEnd:
            line["exercise"] = cp1252_to_utf8(event.text);
            break;
        case JournalEventKind::Input:
            line["input"] = event.text;
            // Only the two turn inputs carry a knob position in key; for the others the field is
            // left out, and the reader sets kNoKnobPosition.
            if (event.text == kInputTurnLeft || event.text == kInputTurnRight)
                line["knob"] = event.key;
            break;
    }
    // Every text went through cp1252_to_utf8, so the dump has nothing to replace; should a
    // byte slip through, it is replaced rather than thrown about.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<JournalEvent> decode_journal_line(std::string_view line) {
    // Measured before parsing, so that an overlong line costs no parse.
    if (line.size() > kMaxJournalLine) return std::nullopt;
    try {
        const Json parsed = Json::parse(line.begin(), line.end(), nullptr, false);
        // Text that is not valid JSON, such as a line cut short, arrives here as a discarded value
        // rather than as an exception.
        if (parsed.is_discarded()) return std::nullopt;
        return decode_object(parsed);
    } catch (...) {
        // The parser was asked not to throw; whatever else goes wrong refuses the line.
        return std::nullopt;
    }
}

}  // namespace brelvan
