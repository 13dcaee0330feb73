// The exchange file through the reception poll: any bytes appended to AETER.DAT between the
// runs of the poll, as other copies (or a damaged share) may put them there. The first byte
// sets the station (channel group, all-ships calls accepted, which of four groups its group
// book holds); then each chunk is a length byte and that many bytes, appended, followed by
// one run of the poll.
//
// Checked after every run: the poll took at most one call; the reader moved on in whole
// records and never past the file's end; a call presented is exactly the last record it read,
// a call addressed to this station and entry 1 of its log; every other record read was no
// call or not for this station; outside channel group DSC nothing is presented; and in DSC a run
// that presented nothing has read everything whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/fuzz_station.h"
#include "station/clock.h"
#include "station/code_tables.h"
#include "station/records.h"
#include "station/station.h"

using namespace brelvan;
namespace fs = std::filesystem;

namespace {

// The exchange folder of this fuzzing process, removed when it ends.
struct EtherFolder {
    EtherFolder() {
        fs::create_directories(path);
        FUZZ_CHECK(fs::is_directory(path), "no exchange folder %s", path.c_str());
    }
    ~EtherFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    const fuzz::ScratchFile name{"ether"};
    const fs::path path = name.path();
};

class CountingSink final : public ReceptionSink {
  public:
    void present_call(const std::string&) override { ++presented; }
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}
    int presented = 0;
};

const char* const kGroups[] = {"021100010", "021100020", "023400000", "000000000"};

EtherRecord record_at(const std::vector<std::uint8_t>& file, std::uint64_t at) {
    return decode_ether(
        std::span<const std::uint8_t, kEtherRecordSize>(file.data() + at, kEtherRecordSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const EtherFolder folder;
    if (size == 0) return 0;
    const fs::path dat = folder.path / "AETER.DAT";

    Station station;
    station.exchangeDirectory = folder.path.string();
    station.ownMmsi = "211000010";
    station.settings.channelGroup = data[0] % 3;
    station.acceptAllShips = (data[0] & 0x04) != 0;
    for (int g = 0; g < 4; ++g) {
        if ((data[0] & (0x10 << g)) != 0)
            station.settings.groupBook[static_cast<std::size_t>(g * 20)].mmsi = kGroups[g];
    }
    EtherReader reader;
    open_ether(station, reader);  // the only copy: the file is emptied
    FUZZ_CHECK(station.etherOpen && reader.position() == 0, "the ether did not open empty");
    CountingSink sink;
    FakeClock clock(fuzz::fuzz_start_time());

    std::vector<std::uint8_t> file;  // what the file holds, kept beside it
    std::size_t at = 1;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        {
            std::ofstream out(dat, std::ios::binary | std::ios::app);
            out.write(reinterpret_cast<const char*>(data + at + 1),
                      static_cast<std::streamsize>(length));
        }
        file.insert(file.end(), data + at + 1, data + at + 1 + length);
        at += 1 + length;

        const std::uint64_t before = reader.position();
        const int presentedBefore = sink.presented;
        clock.advance_seconds(1);
        poll_ether(station, reader, sink, clock);
        const std::uint64_t after = reader.position();
        const int presented = sink.presented - presentedBefore;

        FUZZ_CHECK(presented <= 1, "%d calls in one run", presented);
        FUZZ_CHECK(
            after >= before && (after - before) % kEtherRecordSize == 0 && after <= file.size(),
            "the reader moved from %llu to %llu in a file of %zu bytes",
            static_cast<unsigned long long>(before), static_cast<unsigned long long>(after),
            file.size());
        const bool dsc = station.settings.channelGroup == GROUP_DSC;
        FUZZ_CHECK(dsc || presented == 0, "a call presented outside channel group DSC");
        const std::uint64_t passedOver = presented == 1 ? after - kEtherRecordSize : after;
        for (std::uint64_t r = before; dsc && r < passedOver; r += kEtherRecordSize)
            FUZZ_CHECK(!is_call(record_at(file, r)) || !is_for_station(station, record_at(file, r)),
                       "a call for this station at %llu was passed over",
                       static_cast<unsigned long long>(r));
        if (presented == 1) {
            FUZZ_CHECK(station.incomingCall == record_at(file, after - kEtherRecordSize),
                       "the call presented is not the record read last");
            FUZZ_CHECK(
                is_call(station.incomingCall) && is_for_station(station, station.incomingCall),
                "a record that is no call for this station was presented");
            const CallLog& log = station.incomingCall.callType == CALL_DISTRESS
                                     ? station.distressRxLog
                                     : station.otherRxLog;
            FUZZ_CHECK(log[0].call == station.incomingCall && log[0].read == 0,
                       "the call presented is not the log's unread entry 1");
        } else if (dsc) {
            FUZZ_CHECK(file.size() - after < kEtherRecordSize,
                       "%zu whole bytes left unread by a run that presented nothing",
                       static_cast<std::size_t>(file.size() - after));
        }
    }
    return 0;
}
