// Shared pieces of the ether tests: a fresh exchange folder with a station that uses it, the
// records written into it, and a reception sink that records what the poll handed over.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan::test {

// A call of the given type from a sender to a destination, with a position without time.
EtherRecord call_to(const std::string& destination, const std::string& sender = "211777770",
                    int callType = 2);

std::vector<std::uint8_t> bytes_of(const EtherRecord& record);
void append_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// The file holding count records, each a call to another ship.
void write_records(const std::filesystem::path& file, int count);
std::uintmax_t size_of(const std::filesystem::path& file);
std::vector<std::uint8_t> read_all(const std::filesystem::path& file);

class RecordingSink final : public ReceptionSink {
  public:
    void present_call(const std::string& callerName) override { presented.push_back(callerName); }
    void start_alarm() override { ++alarms; }
    void enable_calls_menu(bool enabled) override { menuStates.push_back(enabled); }

    std::vector<std::string> presented;
    int alarms = 0;
    std::vector<bool> menuStates;
};

// A station whose exchange directory is a fresh folder (given without its final separator),
// with its own MMSI 211000010, and its reader.
class EtherTest : public ::testing::Test {
  protected:
    EtherTest();
    std::filesystem::path folder() const { return temp_.path(); }
    std::filesystem::path dat() const { return temp_.path() / "AETER.DAT"; }
    std::filesystem::path idx() const { return temp_.path() / "AETER.IDX"; }
    // open_ether on the station and its reader.
    void open() { open_ether(station, reader); }
    void poll() { poll_ether(station, reader, sink, clock); }

    TempFolder temp_;
    Station station;
    EtherReader reader;
    RecordingSink sink;
    FakeClock clock{encode_date_time({2025, 12, 24, 14, 5, 9, 0})};
};

inline constexpr const char* kOwnMmsi = "211000010";

}  // namespace brelvan::test
