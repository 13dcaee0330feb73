// The instructor's channel log on a busy channel: 1000 new records between two polls, decoded
// into rows and added to the log (the stations heard updated). Read from memory, so that the
// figure is the log's own work, and from an exchange file on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instructor/call_form.h"
#include "instructor/channel_log.h"
#include "instructor/class_list.h"
#include "station/clock.h"

namespace brelvan {
namespace {

// Holds the record bytes in a vector that the benchmark lengthens between polls, the way an
// exchange file grows at its end. Bytes already there keep their offsets.
class MemorySource final : public RecordSource {
  public:
    int refresh() override { return 0; }
    std::uint64_t size() const override { return bytes.size(); }
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // An offset at or past the end reads nothing, and testing it first keeps the subtraction
        // below from wrapping round. With 100 bytes held, offset 90 and room for 64, 10 bytes are
        // copied and 10 is returned.
        if (offset >= bytes.size()) return 0;
        const std::size_t n = std::min<std::size_t>(out.size(), bytes.size() - offset);
        std::memcpy(out.data(), bytes.data() + offset, n);
        return n;
    }
    std::vector<std::uint8_t> bytes;
};

// 1000 calls of a class of 20 ships and a coast station, of several types.
std::vector<std::uint8_t> busy_channel() {
    std::vector<std::uint8_t> out;
    const char* kinds[] = {"individual", "test", "all_ships", "individual_ack"};
    // The kind repeats every 4 calls and the sender every 20, so a ship sends one kind only: calls
    // 2, 22 and 42 are all all_ships from 211000012. The suffix runs from 10 to 29, which keeps
    // the MMSI at nine digits.
    for (int i = 0; i < 1000; ++i) {
        CallForm s;
        s.call = kinds[i % 4];
        s.from = "2110000" + std::to_string(10 + i % 20);
        if (i % 4 != 2) s.to = "002111240";
        if (i % 4 == 0) s.channel = "72";
        // The record is dereferenced unchecked, so a form changed here must still be one that
        // compose_call turns into a record.
        const EtherBytes b = encode_ether(*compose_call(s, "").record);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Builds the MMSIs as busy_channel does, so that the senders and the addressee are all in the
// list.
ClassList class_of_twenty() {
    ClassList list;
    for (int i = 0; i < 20; ++i)
        list.add({"2110000" + std::to_string(10 + i), "Ship " + std::to_string(i), ""});
    list.add({"002111240", "Coast", ""});
    return list;
}

void BM_ChannelLogTakes1000NewRecords(benchmark::State& state) {
    const std::vector<std::uint8_t> batch = busy_channel();
    const ClassList list = class_of_twenty();
    FakeClock clock(46000.0);
    MemorySource source;
    ChannelLog log(source, clock, &list);
    log.open();
    for (auto _ : state) {
        state.PauseTiming();
        // Appending stays outside the timed part, regrowth of the vector included. Nothing is
        // removed: after pass 3 the source holds 3000 records.
        source.bytes.insert(source.bytes.end(), batch.begin(), batch.end());
        state.ResumeTiming();
        benchmark::DoNotOptimize(log.poll());
    }
}
BENCHMARK(BM_ChannelLogTakes1000NewRecords)->Unit(benchmark::kMillisecond);

void BM_ChannelLogTakes1000NewRecordsFromTheFile(benchmark::State& state) {
    const std::vector<std::uint8_t> batch = busy_channel();
    const ClassList list = class_of_twenty();
    FakeClock clock(46000.0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brelvan-bench-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "AETER.DAT").string();
    // Creates the file empty before the source and the log are opened on it.
    std::ofstream(path, std::ios::binary).flush();
    FileRecordSource source(path);
    ChannelLog log(source, clock, &list);
    log.open();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner block closes the stream, which hands its buffered bytes to the file before
            // the poll reads.
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out.write(reinterpret_cast<const char*>(batch.data()),
                      static_cast<std::streamsize>(batch.size()));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(log.poll());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChannelLogTakes1000NewRecordsFromTheFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brelvan
