// The call log loader: the input is a log file (DISTR1.RX, OTHER1.RX or OTHER1.TX). Its whole
// records become the first entries, the rest stay empty; what is written back at shutdown is
// 50 records that load again as the same log; and the controller's main screen draws it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/fuzz_station.h"
#include "station/log_files.h"
#include "station/records.h"

using namespace brelvan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("OTHER1.RX");
    static const fuzz::ScratchFile saved("saved.RX");
    file.write({data, size});

    CallLog log = empty_call_log(true);
    FUZZ_CHECK(load_log(file.path(), log), "a log file of %zu bytes was not read", size);
    const std::size_t whole = std::min<std::size_t>(size / kCallLogEntrySize, kLogEntries);
    const CallLog empty = empty_call_log(true);
    for (std::size_t i = 0; i < kLogEntries; ++i) {
        if (i < whole) {
            const std::span<const std::uint8_t, kCallLogEntrySize> bytes(
                data + i * kCallLogEntrySize, kCallLogEntrySize);
            FUZZ_CHECK(log[i] == decode_call_log(bytes), "entry %zu is not the file's", i + 1);
        } else {
            FUZZ_CHECK(log[i] == empty[i], "entry %zu beyond the file is not empty", i + 1);
        }
    }

    FUZZ_CHECK(save_log(saved.path(), log), "the log was not saved");
    FUZZ_CHECK(std::filesystem::file_size(saved.path()) == kLogEntries * kCallLogEntrySize,
               "the saved log is not 50 records");
    CallLog again = empty_call_log(false);
    FUZZ_CHECK(load_log(saved.path(), again) && again == log, "the saved log loads differently");

    // The same entries as received distress alerts and other calls on the main screen.
    fuzz::FuzzStation radio;
    radio.station.distressRxLog = log;
    radio.station.otherRxLog = log;
    radio.station.txLog = log;
    radio.activate();
    radio.advance_ticks(2);
    return 0;
}
