/*
 * Runs one copy through stages set in shared memory, in which the exchange folder is in trouble or
 * whole again, and counts each departure from what is expected. run() keeps polling the ether and,
 * when the stage number changes, has act() carry out the action and answers with a Stage event.
 * Calls reach present_call() from within a poll, which notes the senders of each round for the
 * later hearing. The count of problems goes out as the last event and decides the exit code.
 */
#include "tools/soak/trouble_copy.h"

#include <sched.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <set>

#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/code_tables.h"
#include "tools/soak/soak_station.h"

namespace brelvan::soak {
namespace {

namespace fs = std::filesystem;

// The latitude that marks a round's calls; the round is their latitude fraction.
constexpr int kRoundMark = 8959;

// A bound on the runs of hearing a round, far beyond what the calls on the channel need.
constexpr int kMostRuns = 100'000;

class TroubleCopy final : public ReceptionSink {
  public:
    explicit TroubleCopy(const TroubleSetup& setup)
        : setup_(setup),
          plan_(*setup.plan),
          lines_(lines_file(setup.workFolder, setup.copy), std::ios::app) {
        set_up_station(station_, plan_, setup.copy, setup.exchangeFolder);
    }
    int run();

  private:
    void present_call(const std::string&) override;
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}

    // Time passes for the station only here, one second a run. The result tells whether a record
    // was waiting before the poll, not whether more follow, so a caller goes on until it is false.
    bool poll_once() {
        clock_.advance_seconds(1);
        presentedThisRun_ = false;
        const bool unread = reader_.has_record();
        poll_ether(station_, reader_, *this, clock_);
        return unread;
    }
    // Round 0 stands for a call sent in trouble: it carries no mark, so present_call() does not
    // count it for a round. Real rounds therefore have to start at 1.
    void transmit(int round) {
        station_.outgoingCall = EtherRecord{};
        station_.outgoingCall.sender = station_.ownMmsi;
        station_.outgoingCall.callType = CALL_ALL_SHIPS;
        station_.outgoingCall.category = CATEGORY_SAFETY;
        station_.outgoingCall.channel = 16;
        station_.outgoingCall.position.latitude = round > 0 ? kRoundMark : 0;
        station_.outgoingCall.position.latitudeFraction = round;
        transmit_call(station_, reader_, out_, clock_);
    }
    void act(int stage, Action action, int argument);

    const TroubleSetup& setup_;
    const SoakPlan& plan_;
    Station station_;
    EtherReader reader_;
    FakeClock clock_{encode_date_time({2025, 6, 1, 8, 0, 0, 0})};
    PlainTextLines out_;
    std::ofstream lines_;
    bool presentedThisRun_ = false;
    std::map<int, std::set<std::string>> heard_;  // round -> the senders heard
    std::uint32_t problems_ = 0;
};

// The call is taken from the station, not from the argument. One run may present one call at most,
// and a second one before poll_once() clears the flag is a problem. The set takes a sender once,
// so its size is the number of different copies heard.
void TroubleCopy::present_call(const std::string&) {
    if (presentedThisRun_) ++problems_;
    presentedThisRun_ = true;
    const EtherRecord& call = station_.incomingCall;
    if (!is_call(call)) ++problems_;  // garbage or zero bytes taken for a call
    if (call.position.latitude == kRoundMark)
        heard_[call.position.latitudeFraction].insert(call.sender);
}

void TroubleCopy::act(int stage, Action action, int argument) {
    switch (action) {
        case Action::SendInTrouble:
            for (int i = 0; i < kTroubleCalls; ++i) {
                transmit(0);
                // A transmission that printed nothing is logged with an empty text, which keeps
                // one line for each call.
                const std::string first = out_.lines.empty() ? "" : out_.lines.front();
                lines_ << stage << '\t' << first << '\n';
                if (!line_allowed(static_cast<Trouble>(argument), first)) ++problems_;
                // Reading goes on between the calls, so it has to bear the trouble as well as the
                // sending.
                poll_once();
            }
            lines_.flush();
            break;
        case Action::Activate:
            // The stage reaches every copy but only the one named opens the ether again; the
            // others just answer that it is done.
            if (argument == setup_.copy) {
                open_ether(station_, reader_);
                if (!station_.etherOpen) ++problems_;
            }
            break;
        case Action::RoundSend:
            transmit(argument);
            if (has_error_line(out_.lines)) ++problems_;
            break;
        case Action::RoundHear: {
            // Every round call is in the file by now: the copy hears them, one a run, after
            // whatever it had not read yet (the calls sent in the stages before).
            const std::size_t others = static_cast<std::size_t>(plan_.copies - 1);
            bool unread = true;
            // Senders noted by earlier polls count too, so the loop may not run at all. With 5
            // copies it stops at 4 senders; short of that it makes at least 7 runs, and goes on
            // while a record was unread or a call is pending.
            for (int run = 0; run < kMostRuns && heard_[argument].size() < others &&
                              (unread || station_.callPending || run < plan_.copies + 2);
                 ++run)
                unread = poll_once();
            if (heard_[argument].size() != others) {
                ++problems_;
                lines_ << stage << "\tround " << argument << ": heard " << heard_[argument].size()
                       << " of " << others << '\n';
                lines_.flush();
            }
            break;
        }
        // Idle is still answered with a Stage event, while End is caught in run() before it gets
        // here.
        case Action::Idle:
        case Action::End:
            break;
    }
}

int TroubleCopy::run() {
    // A lines file that cannot be opened, or an ether that does not open, is counted and the copy
    // goes on, so that whoever waits for its events still gets them.
    if (!lines_) ++problems_;
    open_ether(station_, reader_);
    if (!station_.etherOpen) ++problems_;
    Event event;
    event.copy = static_cast<std::uint16_t>(setup_.copy);
    event.kind = Event::Opened;
    send_event(setup_.events, event);
    int done = 0;
    while (true) {
        // The stage is read first and the action and argument after it, so the writer must store
        // those two before the new stage number. As done begins at 0, the first stage must have
        // another number.
        const int stage = setup_.shared->stage.load();
        if (stage != done) {
            const auto action = static_cast<Action>(setup_.shared->action.load());
            if (action == Action::End) break;
            act(stage, action, setup_.shared->argument.load());
            done = stage;
            event.kind = Event::Stage;
            event.value = static_cast<std::uint32_t>(stage);
            send_event(setup_.events, event);
        }
        // Gives up the processor only when nothing was waiting, so a backlog is read without
        // pause.
        if (!poll_once()) ::sched_yield();
    }
    event.kind = Event::Problems;
    event.value = problems_;
    send_event(setup_.events, event);
    return problems_ == 0 ? 0 : 1;
}

}  // namespace

const char* trouble_name(Trouble trouble) {
    switch (trouble) {
        case Trouble::None:
            return "none";
        case Trouble::Removed:
            return "folder removed";
        case Trouble::BackWithoutFile:
            return "folder back without its file";
        case Trouble::ReplacedByAFile:
            return "folder replaced by a file";
        case Trouble::ReadOnly:
            return "disk read-only";
        case Trouble::FullDisk:
            return "disk full";
    }
    return "";
}

// Error lines are compared whole, so the right kind of failure with another step or error number
// is still refused.
bool line_allowed(Trouble trouble, const std::string& first) {
    const bool call = first.starts_with(" ");  // the date line of the call printed
    switch (trouble) {
        case Trouble::None:
            return call;
        case Trouble::Removed:
        case Trouble::ReplacedByAFile:  // nothing sent: the folder is missing
        case Trouble::BackWithoutFile:
            // One line serves all three folder troubles: ENOENT is expected even where a file has
            // taken the folder's place.
            return first == io_error_line("Reset", ENOENT);
        case Trouble::ReadOnly:
            return first == io_error_line("Reset", EROFS);
        case Trouble::FullDisk:
            // A record that still fitted, or one that fell short (and was cut off again) or
            // found no room at all: no space left on the disk.
            return call || first == io_error_line("Write", ENOSPC);
    }
    return false;
}

// One file for each copy, such as lines3 for copy 3, so that processes do not mix their lines.
fs::path lines_file(const fs::path& workFolder, int copy) {
    return workFolder / ("lines" + std::to_string(copy));
}

int run_trouble_copy(const TroubleSetup& setup) {
    TroubleCopy copy(setup);
    return copy.run();
}

}  // namespace brelvan::soak
