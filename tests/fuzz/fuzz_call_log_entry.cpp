// CallLogEntry: every 144 bytes of the input, as the call log files hold them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/record_check.h"
#include "station/records.h"

using namespace brelvan;

namespace {

// The call's texts and the time of the entry.
constexpr std::initializer_list<fuzz::TextField> kEntryTexts = {{0, 9},  {10, 9}, {20, 9}, {40, 12},
                                                                {72, 1}, {84, 1}, {137, 4}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + kCallLogEntrySize <= size; at += kCallLogEntrySize) {
        const std::span<const std::uint8_t, kCallLogEntrySize> bytes(data + at, kCallLogEntrySize);
        fuzz::check_record(bytes, kEntryTexts, decode_call_log, encode_call_log);
        const CallLogEntry entry = decode_call_log(bytes);
        FUZZ_CHECK(entry.is_used() == (bytes[20] != 0), "used %d with sender length %u",
                   entry.is_used(), bytes[20]);
    }
    return 0;
}
