// EtherRecord: every 136 bytes of the input, as AETER.DAT holds the calls of all copies,
// decoded and named as the reception and the plain-text output name them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/record_check.h"
#include "station/code_tables.h"
#include "station/records.h"

using namespace brelvan;

namespace {

// Destination, distress MMSI, sender, and the position's time stamp and hemispheres.
constexpr std::initializer_list<fuzz::TextField> kEtherTexts = {{0, 9},   {10, 9}, {20, 9},
                                                                {40, 12}, {72, 1}, {84, 1}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + kEtherRecordSize <= size; at += kEtherRecordSize) {
        const std::span<const std::uint8_t, kEtherRecordSize> bytes(data + at, kEtherRecordSize);
        fuzz::check_record(bytes, kEtherTexts, decode_ether, encode_ether);
        const EtherRecord call = decode_ether(bytes);
        const std::size_t names =
            call_type_name(call).size() + call_type_plain_name(call.callType).size() +
            call_type_reception_name(call.callType).size() +
            call_category_name(call.category).size() + comply_name(call.comply).size() +
            unable_reason_name(call.reason).size() + distress_nature_name(call.nature).size();
        FUZZ_CHECK(names < 200, "names of %zu characters", names);
    }
    return 0;
}
