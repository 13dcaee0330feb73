// The pieces of the exercise file's reader that its sections share: the values every section
// names in the same words (MMSIs, channels, positions, code-table words, address books).
// Each refuses a value that is not right with the place of its node.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise_file.h"
#include "exercise/toml_fields.h"

namespace brelvan::exercise_reader {

using toml_fields::Fields;

std::optional<std::string> mmsi(const Fields& fields, std::string_view key);
// A channel of the channel table; with `noInformation` also 0.
std::optional<int> channel(const Fields& fields, std::string_view key, bool noInformation);
std::optional<std::int64_t> duration(const Fields& fields, std::string_view key);
std::optional<CallKind> call_kind(const Fields& fields, std::string_view key);
std::optional<int> category(const Fields& fields, std::string_view key);
std::optional<int> nature(const Fields& fields, std::string_view key);
std::optional<int> reason(const Fields& fields, std::string_view key);
std::optional<int> channel_group(const Fields& fields, std::string_view key);

// { lat = "54 10.5 N", lon = "010 50.2 E", time = "10:15" }; the time may be left out only
// when `timeOptional` (hasTime tells whether it was given).
PositionRecord position(const toml::table& table, std::string_view where, bool timeOptional,
                        bool* hasTime);

// A list of tables { mmsi = "...", name = "..." } (or one such table), at most 70.
std::vector<AddressEntry> book(const Fields& fields, std::string_view key);

ExerciseEvent event(const toml::table& table);
Criterion criterion(const toml::table& table);

}  // namespace brelvan::exercise_reader
