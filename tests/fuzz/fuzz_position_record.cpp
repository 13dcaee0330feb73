// PositionRecord: every 72 bytes of the input, as the own position and the positions inside
// received calls hold them. Each record is also taken as the way from the one before it, as
// the reception screen measures range and bearing from the own position to a caller's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/support/record_check.h"
#include "station/position.h"
#include "station/records.h"

using namespace brelvan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<PositionRecord> previous;
    for (std::size_t at = 0; at + kPositionRecordSize <= size; at += kPositionRecordSize) {
        const std::span<const std::uint8_t, kPositionRecordSize> bytes(data + at,
                                                                       kPositionRecordSize);
        fuzz::check_record(bytes, {{0, 12}, {32, 1}, {44, 1}}, decode_position, encode_position);
        PositionRecord position = decode_position(bytes);
        if (previous) {
            const RangeBearing way = range_and_bearing(*previous, position);
            FUZZ_CHECK(std::isfinite(way.distance) && way.distance >= 0.0, "distance %f",
                       way.distance);
            FUZZ_CHECK(std::isfinite(way.bearing) && way.bearing >= 0.0 && way.bearing <= 360.0,
                       "bearing %f", way.bearing);
        }
        clamp_to_area(position);
        FUZZ_CHECK(
            position.latitude >= 5400 && position.latitude <= 5500 && position.latitude % 100 < 60,
            "latitude %d", position.latitude);
        FUZZ_CHECK(
            position.longitude >= 600 && position.longitude <= 820 && position.longitude % 100 < 60,
            "longitude %d", position.longitude);
        previous = decode_position(bytes);
    }
    return 0;
}
