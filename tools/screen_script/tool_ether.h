// The screen tool's ether (--ether DIR): the station's reader on the folder's AETER.DAT, the
// reception poll on the simulated clock (once a simulated second, between ticks), the calls
// of other stations a script appends or has the simulated stations make, and what the
// station sends. What happens is kept as lines of text for the tool's listing.
#pragma once

#include <string>
#include <vector>

#include "controller/controller.h"
#include "ether/ether.h"
#include "ether/folder_ether.h"
#include "ether/plain_text.h"
#include "ether/reception_poll.h"
#include "ether/simulated_stations.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"
#include "tools/screen_script/key_script.h"

namespace brelvan {

// The record of an "ether-call" step. Defaults by type: individual and test calls to the
// own MMSI, a group call to the first group of the group book, all-ships calls and distress
// alerts to all ships; sender 211555550; category Routine (Safety for test and all-ships
// calls, Distress for distress alerts); channel 72 (16 for test, all-ships and distress); a
// distress alert carries its sender as the ship in distress, nature Undesignated, no
// position.
EtherRecord ether_call_record(const EtherCallStep& step, const Station& station);

// One line for a record: "type=2 ack=0 from=... to=... channel=72 category=1".
std::string record_line(const EtherRecord& record);

class ToolEther final : private ReceptionSink {
  public:
    ToolEther(Station& station, const Clock& clock, Controller& controller)
        : station_(station), clock_(clock), controller_(controller) {}

    // Whether the tool uses an exchange folder at all; without one the station has no ether.
    bool enabled = false;

    // The controller start-up: the ether opened, the poll due a second later.
    void open_ether_and_start_poll();
    // The controller's SEND step: the outgoing call appended and its plain-text lines kept
    // (without a folder only its channel reduced).
    void transmit_call();
    // One run of the reception poll now.
    void poll();
    // After the simulated clock has moved on by so many milliseconds: a run for every whole
    // second that has passed since the ether was opened.
    void time_passed(int milliseconds);
    // Appends a call; false (with a message) when it could not be written.
    bool append(const EtherRecord& record);
    // An item of the main window's simulated-station menus, as the program's menu does it:
    // the call made and appended, or put into the incoming call for the next poll.
    void simulate(SimulatedCall call, RandomSource& random);
    // Every whole record of the file, one line each.
    void list_records();

    // What happened since the last take.
    std::vector<std::string> take_messages();

    // Another carrier than the exchange folder (a broker's); it must outlive the tool's ether.
    void use_carrier(EtherCarrier& carrier) { carrier_ = &carrier; }

  private:
    void present_call(const std::string& callerName) override;
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}

    Station& station_;
    const Clock& clock_;
    Controller& controller_;
    EtherReader reader_;
    FolderEther folder_{reader_};
    EtherCarrier* carrier_ = &folder_;
    static constexpr int kPollInterval = 1000;  // ms
    int untilPoll_ = -1;                        // ms to the next run; -1 until the ether opens
    std::vector<std::string> messages_;
};

}  // namespace brelvan
