// Field-by-field little-endian encoding of the call records. Offsets follow the record
// layouts exactly; nothing here depends on the compiler's struct layout.
#include "station/records.h"

#include <algorithm>

namespace brelvan {

namespace {

// Field sizes of the short texts (length byte not counted).
constexpr std::size_t kMmsiText = 9;
// A text takes one byte more than its size here: 12 characters and the length byte fill offsets 0
// to 12, so the next field starts at 13.
constexpr std::size_t kTimeStampText = 12;
constexpr std::size_t kHemisphereText = 1;
constexpr std::size_t kLogTimeText = 4;

// PositionRecord offsets.
constexpr std::size_t kPosTimeStamp = 0;
// Three bytes, 13 to 15, bring the hour to offset 16, a multiple of four.
constexpr std::size_t kPosPadding1 = 13;
constexpr std::size_t kPosHour = 16;
constexpr std::size_t kPosMinute = 20;
constexpr std::size_t kPosLatitude = 24;
constexpr std::size_t kPosLatitudeFraction = 28;
constexpr std::size_t kPosLatitudeHemisphere = 32;
// The hemisphere takes 32 and 33; two bytes of padding put the longitude at 36.
constexpr std::size_t kPosPadding2 = 34;
constexpr std::size_t kPosLongitude = 36;
constexpr std::size_t kPosLongitudeFraction = 40;
constexpr std::size_t kPosLongitudeHemisphere = 44;
constexpr std::size_t kPosReserved = 46;

// EtherRecord offsets.
constexpr std::size_t kEthDestination = 0;
// Each MMSI field takes ten bytes, so the three start at 0, 10 and 20 and the single bytes follow
// from 30.
constexpr std::size_t kEthDistressMmsi = 10;
constexpr std::size_t kEthSender = 20;
constexpr std::size_t kEthCallType = 30;
constexpr std::size_t kEthCategory = 31;
constexpr std::size_t kEthChannel = 32;
constexpr std::size_t kEthAcknowledgement = 33;
constexpr std::size_t kEthComply = 34;
constexpr std::size_t kEthReason = 35;
constexpr std::size_t kEthNature = 36;
// Seven single bytes fill 30 to 36, and three bytes of padding lead to the position at 40.
constexpr std::size_t kEthPadding = 37;
// Position offsets count from here: the latitude, at 24 in its own record, lies at 64 in the ether
// record.
constexpr std::size_t kEthPosition = 40;
constexpr std::size_t kEthReserved = 112;

// CallLogEntry offsets.
constexpr std::size_t kLogCall = 0;
constexpr std::size_t kLogRead = 136;
constexpr std::size_t kLogTime = 137;
// The time starts at 137 and takes five bytes, up to 141.
constexpr std::size_t kLogPadding = 142;

// Ties the last field to the record size at compile time: 46 + 26 = 72. The checks below do the
// same with 40 + 72 = 112, 112 + 24 = 136 and 142 + 2 = 144.
static_assert(kPosReserved + 26 == kPositionRecordSize);
static_assert(kEthPosition + kPositionRecordSize == kEthReserved);
static_assert(kEthReserved + 24 == kEtherRecordSize);
static_assert(kLogPadding + 2 == kCallLogEntrySize);

// Writes into a fixed span; every write stays inside it by construction of the offsets.
class Writer {
  public:
    // Clearing first gives the unused tail of a text its zeros. Only the given span is cleared, so
    // a nested writer for the position leaves the fields around it alone.
    explicit Writer(std::span<std::uint8_t> bytes) : bytes_(bytes) {
        std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
    }

    void byte(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }

    void int32(std::size_t offset, std::int32_t value) {
        // Shifting the unsigned form gives defined bits for negative values: -1 becomes FF FF FF
        // FF, and 5442 (0x1542) becomes 42 15 00 00.
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i) {
            bytes_[offset + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
        }
    }

    // A length byte and up to n bytes of text; the rest of the field stays zero.
    void text(std::size_t offset, std::size_t n, const std::string& value) {
        const std::size_t length = std::min(value.size(), n);
        // The length after the cut is stored, so a reader never counts characters that were not
        // written.
        bytes_[offset] = static_cast<std::uint8_t>(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes_[offset + 1 + i] = static_cast<std::uint8_t>(value[i]);
        }
    }

    // The byte count comes from the array's type, so the field's declaration in the record decides
    // how much is copied.
    template <std::size_t N>
    void raw(std::size_t offset, const std::array<std::uint8_t, N>& value) {
        std::copy(value.begin(), value.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    // Returns a view into the same buffer, so a nested record is written in place without a copy.
    std::span<std::uint8_t> sub(std::size_t offset, std::size_t size) {
        return bytes_.subspan(offset, size);
    }

  private:
    std::span<std::uint8_t> bytes_;
};

// Reads at the same offsets that Writer uses. Offsets are not checked at run time; the fixed-size
// spans of the decode functions guarantee that a whole record is there. The bytes are not owned
// and must outlive the reader.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte(std::size_t offset) const { return bytes_[offset]; }

    std::int32_t int32(std::size_t offset) const {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Widened to unsigned before the shift, because a byte of 0x80 or more moved up by 24
            // would reach the sign bit of an int.
            bits |= static_cast<std::uint32_t>(bytes_[offset + i]) << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    // A length byte larger than the field is clamped to the field; bytes after the length
    // are ignored.
    std::string text(std::size_t offset, std::size_t n) const {
        // In a field of 9, a length byte of 200 gives 9 characters and a length byte of 4 gives 4.
        const std::size_t length = std::min<std::size_t>(bytes_[offset], n);
        std::string value(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            value[i] = static_cast<char>(bytes_[offset + 1 + i]);
        }
        return value;
    }

    template <std::size_t N>
    std::array<std::uint8_t, N> raw(std::size_t offset) const {
        std::array<std::uint8_t, N> value{};
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), N, value.begin());
        return value;
    }

    // The size is a template argument so that the result has a fixed extent, which the decode
    // functions require.
    template <std::size_t N>
    std::span<const std::uint8_t, N> sub(std::size_t offset) const {
        return bytes_.subspan(offset).template first<N>();
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

void write_position(std::span<std::uint8_t> bytes, const PositionRecord& record) {
    Writer out(bytes);
    out.text(kPosTimeStamp, kTimeStampText, record.timeStamp);
    // Written back as it was read, so decoding and encoding again does not lose these bytes.
    out.raw(kPosPadding1, record.padding1);
    out.int32(kPosHour, record.hour);
    out.int32(kPosMinute, record.minute);
    out.int32(kPosLatitude, record.latitude);
    out.int32(kPosLatitudeFraction, record.latitudeFraction);
    out.text(kPosLatitudeHemisphere, kHemisphereText, record.latitudeHemisphere);
    out.raw(kPosPadding2, record.padding2);
    out.int32(kPosLongitude, record.longitude);
    out.int32(kPosLongitudeFraction, record.longitudeFraction);
    out.text(kPosLongitudeHemisphere, kHemisphereText, record.longitudeHemisphere);
    out.raw(kPosReserved, record.reserved);
}

void write_ether(std::span<std::uint8_t> bytes, const EtherRecord& record) {
    Writer out(bytes);
    out.text(kEthDestination, kMmsiText, record.destination);
    out.text(kEthDistressMmsi, kMmsiText, record.distressMmsi);
    out.text(kEthSender, kMmsiText, record.sender);
    out.byte(kEthCallType, record.callType);
    out.byte(kEthCategory, record.category);
    out.byte(kEthChannel, record.channel);
    out.byte(kEthAcknowledgement, record.acknowledgement);
    out.byte(kEthComply, record.comply);
    out.byte(kEthReason, record.reason);
    out.byte(kEthNature, record.nature);
    out.raw(kEthPadding, record.padding);
    // The position gets exactly its 72 bytes, 40 to 111, and clears them before filling them.
    write_position(out.sub(kEthPosition, kPositionRecordSize), record.position);
    out.raw(kEthReserved, record.reserved);
}

}  // namespace

PositionBytes encode_position(const PositionRecord& record) {
    PositionBytes bytes{};
    write_position(bytes, record);
    return bytes;
}

EtherBytes encode_ether(const EtherRecord& record) {
    EtherBytes bytes{};
    write_ether(bytes, record);
    return bytes;
}

CallLogBytes encode_call_log(const CallLogEntry& entry) {
    CallLogBytes bytes{};
    Writer out(bytes);
    // The call fills bytes 0 to 135; the log's own fields follow it.
    write_ether(out.sub(kLogCall, kEtherRecordSize), entry.call);
    out.byte(kLogRead, entry.read);
    out.text(kLogTime, kLogTimeText, entry.time);
    out.raw(kLogPadding, entry.padding);
    return bytes;
}

// The numbers are taken as stored, without a range check; only text lengths are limited.
PositionRecord decode_position(std::span<const std::uint8_t, kPositionRecordSize> bytes) {
    const Reader in(bytes);
    // Every default is overwritten below, so a zero-filled record gives hour 0 and latitude 0, not
    // the -1 that stands for none.
    PositionRecord record;
    record.timeStamp = in.text(kPosTimeStamp, kTimeStampText);
    // The count must equal the array size declared in the record, or the assignment does not
    // compile.
    record.padding1 = in.raw<3>(kPosPadding1);
    record.hour = in.int32(kPosHour);
    record.minute = in.int32(kPosMinute);
    record.latitude = in.int32(kPosLatitude);
    record.latitudeFraction = in.int32(kPosLatitudeFraction);
    record.latitudeHemisphere = in.text(kPosLatitudeHemisphere, kHemisphereText);
    record.padding2 = in.raw<2>(kPosPadding2);
    record.longitude = in.int32(kPosLongitude);
    record.longitudeFraction = in.int32(kPosLongitudeFraction);
    record.longitudeHemisphere = in.text(kPosLongitudeHemisphere, kHemisphereText);
    record.reserved = in.raw<26>(kPosReserved);
    return record;
}

EtherRecord decode_ether(std::span<const std::uint8_t, kEtherRecordSize> bytes) {
    const Reader in(bytes);
    EtherRecord record;
    record.destination = in.text(kEthDestination, kMmsiText);
    record.distressMmsi = in.text(kEthDistressMmsi, kMmsiText);
    record.sender = in.text(kEthSender, kMmsiText);
    record.callType = in.byte(kEthCallType);
    record.category = in.byte(kEthCategory);
    record.channel = in.byte(kEthChannel);
    record.acknowledgement = in.byte(kEthAcknowledgement);
    record.comply = in.byte(kEthComply);
    record.reason = in.byte(kEthReason);
    record.nature = in.byte(kEthNature);
    record.padding = in.raw<3>(kEthPadding);
    // Hands on bytes 40 to 111, in which decode_position counts its offsets from 0 again.
    record.position = decode_position(in.sub<kPositionRecordSize>(kEthPosition));
    record.reserved = in.raw<24>(kEthReserved);
    return record;
}

// Bytes behind a text's length are not kept, so encoding the entry again can differ from the bytes
// read in those places, where it writes zeros.
CallLogEntry decode_call_log(std::span<const std::uint8_t, kCallLogEntrySize> bytes) {
    const Reader in(bytes);
    CallLogEntry entry;
    entry.call = decode_ether(in.sub<kEtherRecordSize>(kLogCall));
    entry.read = in.byte(kLogRead);
    entry.time = in.text(kLogTime, kLogTimeText);
    entry.padding = in.raw<2>(kLogPadding);
    return entry;
}

}  // namespace brelvan
