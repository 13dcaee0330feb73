// Byte-exact call records: EtherRecord (136 bytes), PositionRecord (72) and CallLogEntry (144).
// Every record is encoded and decoded field by field in little-endian order; texts are cp1252
// byte strings behind a length byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brelvan {

inline constexpr std::size_t kPositionRecordSize = 72;
inline constexpr std::size_t kEtherRecordSize = 136;
inline constexpr std::size_t kCallLogEntrySize = 144;

struct PositionRecord {
    std::string timeStamp = "190101010000";  // text(12) "yyyymmddhhnn"
    std::int32_t hour = -1;                  // below 0: no position and no time
    std::int32_t minute = 0;
    std::int32_t latitude = -1;         // degrees*100 + minutes; below 0: no position
    std::int32_t latitudeFraction = 0;  // ten-thousandths of a minute
    std::string latitudeHemisphere = "N";
    std::int32_t longitude = -1;
    std::int32_t longitudeFraction = 0;
    std::string longitudeHemisphere = "E";
    // Padding and reserved bytes, kept so that a copied record keeps them.
    std::array<std::uint8_t, 3> padding1{};
    std::array<std::uint8_t, 2> padding2{};
    std::array<std::uint8_t, 26> reserved{};

    bool operator==(const PositionRecord&) const = default;
};

struct EtherRecord {
    std::string destination;    // text(9); empty = all ships
    std::string distressMmsi;   // text(9)
    std::string sender;         // text(9)
    std::uint8_t callType = 0;  // CallType
    std::uint8_t category = 0;  // CallCategory
    std::uint8_t channel = 0;   // working channel, 0 = no information
    std::uint8_t acknowledgement = 0;
    std::uint8_t comply = 0;
    std::uint8_t reason = 0;  // UnableReason
    std::uint8_t nature = 0;  // DistressNature
    std::array<std::uint8_t, 3> padding{};
    PositionRecord position;
    std::array<std::uint8_t, 24> reserved{};

    bool operator==(const EtherRecord&) const = default;
};

struct CallLogEntry {
    EtherRecord call;
    std::uint8_t read = 0;  // received logs: 0 = unread
    std::string time;       // text(4) "HHMM" or "----"
    std::array<std::uint8_t, 2> padding{};

    bool operator==(const CallLogEntry&) const = default;
    // An entry whose sender is empty is unused.
    bool is_used() const { return !call.sender.empty(); }
};

using PositionBytes = std::array<std::uint8_t, kPositionRecordSize>;
using EtherBytes = std::array<std::uint8_t, kEtherRecordSize>;
using CallLogBytes = std::array<std::uint8_t, kCallLogEntrySize>;

// Encoding writes texts cut to their field's size; bytes after a text's length are zero.
PositionBytes encode_position(const PositionRecord& record);
EtherBytes encode_ether(const EtherRecord& record);
CallLogBytes encode_call_log(const CallLogEntry& entry);

// Decoding reads exactly one record's bytes. A length byte larger than its field (a file
// written by another copy or damaged on a share) is clamped to the field's size.
PositionRecord decode_position(std::span<const std::uint8_t, kPositionRecordSize> bytes);
EtherRecord decode_ether(std::span<const std::uint8_t, kEtherRecordSize> bytes);
CallLogEntry decode_call_log(std::span<const std::uint8_t, kCallLogEntrySize> bytes);

}  // namespace brelvan
