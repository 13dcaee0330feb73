// brelvan-ether-peer: one copy's ether without windows, for the tests that run copies under
// other user accounts on one exchange folder.
//   brelvan-ether-peer DIR MMSI open              opens the ether (an activation) and ends
//   brelvan-ether-peer DIR MMSI send TO           opens the ether and sends an Individual Call
//   brelvan-ether-peer DIR MMSI listen SECONDS    opens the ether and polls it until a call
//                                                 for MMSI came, for SECONDS at most
// Prints "open 1" (or "open 0") once the ether is open, then "sent" or the plain-text
// window's error line, or "heard <sender>" / "heard nothing". Exit code 0 when it did what
// was asked, 1 when not, 2 on wrong arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/code_tables.h"

using namespace brelvan;

namespace {

class Heard final : public ReceptionSink {
  public:
    void present_call(const std::string& callerName) override { caller = callerName; }
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}
    std::string caller;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string what = argv[3];
    Station station;
    station.exchangeDirectory = argv[1];
    station.ownMmsi = argv[2];
    station.settings.channelGroup = GROUP_DSC;
    EtherReader reader;
    open_ether(station, reader);
    std::printf("open %d\n", station.etherOpen ? 1 : 0);
    std::fflush(stdout);
    FakeClock clock(encode_date_time({2025, 6, 1, 8, 0, 0, 0}));

    if (what == "open") return station.etherOpen ? 0 : 1;
    if (what == "send" && argc == 5) {
        station.outgoingCall.destination = argv[4];
        station.outgoingCall.sender = station.ownMmsi;
        station.outgoingCall.callType = CALL_INDIVIDUAL;
        station.outgoingCall.category = CATEGORY_ROUTINE;
        station.outgoingCall.channel = 72;
        PlainTextLines out;
        transmit_call(station, reader, out, clock);
        const bool failed = !out.lines.empty() && out.lines[0].starts_with("** IO-Error");
        std::printf("%s\n", out.lines.empty() ? "nothing sent"
                            : failed          ? out.lines[0].c_str()
                                              : "sent");
        return !out.lines.empty() && !failed ? 0 : 1;
    }
    if (what == "listen" && argc == 5) {
        Heard heard;
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[4]));
        while (heard.caller.empty() && std::chrono::steady_clock::now() < end) {
            clock.advance_seconds(1);
            poll_ether(station, reader, heard, clock);
            if (heard.caller.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::printf("heard %s\n", heard.caller.empty() ? "nothing" : heard.caller.c_str());
        return heard.caller.empty() ? 1 : 0;
    }
    return 2;
}
