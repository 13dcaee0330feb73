/*
 * Builds ether records, encodes them with encode_ether and puts the bytes into files, so that a
 * test can play another station writing to the exchange folder. write_records starts a file afresh
 * while append_bytes extends it, and size_of and read_all look at the result. The EtherTest
 * constructor points the station at its temporary folder but opens nothing; the test does that
 * itself.
 */
#include "ether/support/ether_fixture.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace brelvan::test {

namespace fs = std::filesystem;

EtherRecord call_to(const std::string& destination, const std::string& sender, int callType) {
    EtherRecord r;
    r.destination = destination;
    r.sender = sender;
    r.callType = static_cast<std::uint8_t>(callType);
    r.category = 1;
    r.channel = 72;
    return r;
}

std::vector<std::uint8_t> bytes_of(const EtherRecord& record) {
    const EtherBytes bytes = encode_ether(record);
    return {bytes.begin(), bytes.end()};
}

void append_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void write_records(const fs::path& file, int count) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) {
        // Addressed to 211999990 and not to kOwnMmsi, so a poll by the test's station has no call
        // of its own among them.
        const EtherBytes bytes = encode_ether(call_to("211999990"));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

std::uintmax_t size_of(const fs::path& file) {
    std::error_code error;
    // The overload with an error code does not throw, so a missing file counts as 0 bytes.
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

std::vector<std::uint8_t> read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

EtherTest::EtherTest() {
    station.exchangeDirectory = temp_.path().string();
    station.ownMmsi = kOwnMmsi;
}

}  // namespace brelvan::test
