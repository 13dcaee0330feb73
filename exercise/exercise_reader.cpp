/*
 * Reads the values that several sections of the exercise file share and checks them while their
 * place in the file is still known. The value readers follow one pattern: an absent key gives
 * nullopt, a good value is converted, and a bad one is refused at its node with a message that
 * names the section. Whether an absent key is an error is therefore left to the caller, which
 * knows if it is required. position and book read whole tables and build on the same pattern, with
 * required keys of their own.
 */
#include "exercise/exercise_reader.h"

#include "exercise/exercise_values.h"
#include "station/cp1252.h"
#include "station/station.h"

namespace brelvan::exercise_reader {
namespace {

using toml_fields::refuse;

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Shared by the readers of code-table words: lookup maps a word to its code or to nullopt, and
// words is the list of choices shown when it is unknown. refuse throws, so no return follows it.
template <typename Lookup>
std::optional<int> word(const Fields& fields, std::string_view key, Lookup lookup,
                        const std::string& words) {
    const std::optional<std::string> value = fields.text(key);
    if (!value) return std::nullopt;
    if (const std::optional<int> code = lookup(*value)) return code;
    refuse(fields.at(key), "unknown " + std::string(key) + " \"" + *value + "\" in " +
                               fields.where() + " (one of: " + words + ")");
}

}  // namespace

// Returns the text unchanged, so leading zeros survive, which a number would lose.
std::optional<std::string> mmsi(const Fields& fields, std::string_view key) {
    const std::optional<std::string> value = fields.text(key);
    if (value && !is_nine_digit_mmsi(*value)) {
        refuse(fields.at(key), quoted(key) + " in " + fields.where() + " must be an MMSI of nine " +
                                   "digits, not \"" + *value + "\"");
    }
    return value;
}

std::optional<int> channel(const Fields& fields, std::string_view key, bool noInformation) {
    const std::optional<std::int64_t> value = fields.integer(key);
    if (!value) return std::nullopt;
    // Returns a set optional holding 0, which callers can tell from a missing key.
    if (noInformation && *value == 0) return 0;
    // The range is tested on the 64-bit value first, and the || stops there, so the cast sees only
    // 1 to 255. Otherwise 4294967312 could narrow to 16 and pass as a channel.
    if (*value < 1 || *value > 255 || !is_table_channel(static_cast<int>(*value))) {
        refuse(fields.at(key), "channel " + std::to_string(*value) + " in " + fields.where() +
                                   " is not in the channel table (intership channels are " +
                                   "written 1xx, e.g. 108 for intership 08)");
    }
    return static_cast<int>(*value);
}

// The value must be text with units; the result is in milliseconds, so "90s" gives 90000.
std::optional<std::int64_t> duration(const Fields& fields, std::string_view key) {
    const std::optional<std::string> value = fields.text(key);
    if (!value) return std::nullopt;
    if (const std::optional<std::int64_t> ms = parse_duration_ms(*value)) return ms;
    refuse(fields.at(key), quoted(key) + " in " + fields.where() + ": \"" + *value +
                               "\" is not a duration such as \"90s\", \"5m\" or \"1m30s\"");
}

std::optional<CallKind> call_kind(const Fields& fields, std::string_view key) {
    const std::optional<std::string> value = fields.text(key);
    if (!value) return std::nullopt;
    if (const std::optional<CallKind> kind = call_kind_named(*value)) return kind;
    refuse(fields.at(key), "unknown call \"" + *value + "\" in " + fields.where() +
                               " (one of: " + call_kind_words() + ")");
}

std::optional<int> category(const Fields& fields, std::string_view key) {
    return word(fields, key, category_named, category_words());
}

std::optional<int> nature(const Fields& fields, std::string_view key) {
    return word(fields, key, nature_named, nature_words());
}

std::optional<int> reason(const Fields& fields, std::string_view key) {
    return word(fields, key, reason_named, reason_words());
}

// Has its own small table instead of one from exercise_values. The words must match exactly, so
// "int" is refused.
std::optional<int> channel_group(const Fields& fields, std::string_view key) {
    auto lookup = [](std::string_view w) -> std::optional<int> {
        if (w == "INT") return GROUP_INT;
        if (w == "DSC") return GROUP_DSC;
        if (w == "ATIS") return GROUP_ATIS;
        return std::nullopt;
    };
    return word(fields, key, lookup, "INT, DSC, ATIS");
}

// Latitude and longitude are required in every case; the time depends on timeOptional. Callers
// that pass false may pass a null hasTime, since a record they get back had its time given.
PositionRecord position(const toml::table& table, std::string_view where, bool timeOptional,
                        bool* hasTime) {
    const Fields fields(table, std::string(where));
    fields.only({"lat", "lon", "time"});
    const std::string lat = fields.required_text("lat");
    const std::string lon = fields.required_text("lon");
    const std::optional<std::string> time = fields.text("time");
    const std::optional<Coordinate> latitude = parse_latitude(lat);
    if (!latitude) {
        refuse(fields.at("lat"), "latitude \"" + lat + "\" in " + fields.where() +
                                     " is not written like \"54 10.5 N\"");
    }
    const std::optional<Coordinate> longitude = parse_longitude(lon);
    if (!longitude) {
        refuse(fields.at("lon"), "longitude \"" + lon + "\" in " + fields.where() +
                                     " is not written like \"010 50.2 E\"");
    }
    if (!time && !timeOptional) fields.refuse_missing("time");
    PositionRecord record;
    record.latitude = latitude->value;
    record.latitudeFraction = latitude->fraction;
    record.latitudeHemisphere = std::string(1, latitude->hemisphere);
    record.longitude = longitude->value;
    record.longitudeFraction = longitude->fraction;
    record.longitudeHemisphere = std::string(1, longitude->hemisphere);
    if (time) {
        const std::optional<TimeOfDay> at = parse_time_of_day(*time);
        if (!at) {
            refuse(fields.at("time"), "time \"" + *time + "\" in " + fields.where() +
                                          " is not a UTC time like \"10:15\"");
        }
        record.hour = at->hour;
        record.minute = at->minute;
    } else {
        // An hour below 0 means no position at all, so 0 keeps the record a valid position without
        // a time. The record alone then looks like one with hour 0; hasTime is what tells them
        // apart.
        record.hour = 0;
    }
    if (hasTime != nullptr) *hasTime = time.has_value();
    return record;
}

// An absent key gives an empty book. Entries keep the order of the file, and one bad entry refuses
// the whole book.
std::vector<AddressEntry> book(const Fields& fields, std::string_view key) {
    const toml::node* node = fields.node(key);
    if (node == nullptr) return {};
    // Holds pointers into the parsed TOML tree, not copies, so they must not outlive the root
    // table.
    std::vector<const toml::node*> items;
    if (const toml::array* list = node->as_array()) {
        for (const toml::node& item : *list)
            items.push_back(&item);
    } else {
        // A single table is treated as a list of one. A value of another type, such as a number,
        // also lands here and is refused in the loop below as not being a table.
        items.push_back(node);
    }
    // The limit is checked before the entries are read, so a list that is too long is reported as
    // such even if one of its entries is wrong as well.
    if (items.size() > static_cast<std::size_t>(kAddressEntries)) {
        refuse(node->source(), quoted(key) + " in " + fields.where() + " has more than " +
                                   std::to_string(kAddressEntries) + " entries");
    }
    std::vector<AddressEntry> entries;
    const std::string where = std::string(key) + " entry of " + fields.where();
    for (const toml::node* item : items) {
        const toml::table* table = item->as_table();
        if (table == nullptr) {
            refuse(item->source(), "an " + where + " must be a table { mmsi = ..., name = ... }");
        }
        const Fields entry(*table, where);
        entry.only({"mmsi", "name"});
        const std::optional<std::string> number = mmsi(entry, "mmsi");
        if (!number) entry.refuse_missing("mmsi");
        // Converted before it is measured, because the limit counts CP1252 bytes: "Müller" is 7
        // bytes in UTF-8 but 6 here.
        const std::string name = utf8_to_cp1252(entry.text("name").value_or(""));
        if (name.size() > kAddressNameLength) {
            // The name can be dereferenced because a missing one became "" above and cannot be too
            // long.
            refuse(entry.at("name"), "the name \"" + *entry.text("name") + "\" in " + where +
                                         " is longer than 15 characters");
        }
        entries.push_back({*number, name});
    }
    return entries;
}

}  // namespace brelvan::exercise_reader
