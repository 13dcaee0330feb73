// The reception poll on an exchange file that already holds 10 or 100 000 records: a run with
// nothing new (what RX_Timer costs every second) and a run that finds one new call for this
// station and presents it. The reader reads only what is new, so neither may grow with the
// file. And a busy channel: 1000 records for other ships arriving between two runs, which one
// run reads and passes over.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/station.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

class QuietSink final : public ReceptionSink {
  public:
    void present_call(const std::string&) override { ++presented; }
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}
    long presented = 0;
};

EtherRecord call_to(const std::string& destination) {
    EtherRecord r;
    r.destination = destination;
    r.sender = "211777770";
    r.callType = 2;
    r.category = 1;
    r.channel = 72;
    return r;
}

// A station on an exchange file of `records` calls for other ships, the last one for this
// station. A second reader holds the file, as another copy would, so the opening keeps them.
struct EtherBench {
    explicit EtherBench(long records) {
        std::string name = (fs::temp_directory_path() / "brelvan-bench-XXXXXX").string();
        folder = ::mkdtemp(name.data()) != nullptr ? name : std::string();
        station.ownMmsi = "211000010";
        station.exchangeDirectory = folder;
        const std::string file = (fs::path(folder) / "AETER.DAT").string();
        {
            std::ofstream out(file, std::ios::binary);
            const EtherBytes other = encode_ether(call_to("211999990"));
            const EtherBytes mine = encode_ether(call_to(station.ownMmsi));
            for (long i = 0; i < records; ++i) {
                const EtherBytes& bytes = i + 1 < records ? other : mine;
                out.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()));
            }
        }
        otherCopy.open(file);
        open_ether(station, reader);
    }
    ~EtherBench() {
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }

    std::string folder;
    Station station;
    EtherReader otherCopy;
    EtherReader reader;
    QuietSink sink;
    FakeClock clock{45'000.0};
};

void BM_PollNothingNew(benchmark::State& state) {
    EtherBench b(state.range(0));
    for (auto _ : state)
        poll_ether(b.station, b.reader, b.sink, b.clock);
    if (b.sink.presented != 0 || !b.station.etherOpen) state.SkipWithError("not a quiet ether");
}
BENCHMARK(BM_PollNothingNew)->Arg(10)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The last record of the file becomes new again before every run.
void BM_PollOneNewCall(benchmark::State& state) {
    EtherBench b(state.range(0));
    const std::uint64_t end = b.reader.position();
    for (auto _ : state) {
        b.reader.set_position(end - kEtherRecordSize);
        poll_ether(b.station, b.reader, b.sink, b.clock);
    }
    if (b.sink.presented != static_cast<long>(state.iterations()))
        state.SkipWithError("the new call was not presented every run");
}
BENCHMARK(BM_PollOneNewCall)->Arg(10)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The last 1000 records (all for other ships but the very last) become new again before every
// run: the poll reads them all and presents the last.
void BM_PollThousandNewRecords(benchmark::State& state) {
    EtherBench b(1000);
    const std::uint64_t end = b.reader.position();
    for (auto _ : state) {
        b.reader.set_position(end - 1000 * kEtherRecordSize);
        poll_ether(b.station, b.reader, b.sink, b.clock);
    }
    if (b.sink.presented != static_cast<long>(state.iterations()) || b.reader.position() != end)
        state.SkipWithError("the 1000 records were not all read every run");
}
BENCHMARK(BM_PollThousandNewRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
