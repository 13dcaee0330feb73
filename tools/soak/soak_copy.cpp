/*
 * Runs one life of a copy and keeps the logs by which it is judged afterwards. After opening the
 * ether and reporting its position, the life waits for the runner's go, then alternates poll runs
 * with sends at random moments until the runner says that every call is in the file, and finally
 * reads what is left. Each presentation and each transmission is logged to a file of its own kind,
 * which the readers further down turn back into structures in the same layout. A failure does not
 * stop the life: it raises one problem count, which is reported last and decides the exit code.
 */
#include "tools/soak/soak_copy.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "ether/ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/code_tables.h"
#include "station/random.h"
#include "tools/soak/soak_station.h"

namespace brelvan::soak {
namespace {

namespace fs = std::filesystem;

// A log entry: the poll number in 8 bytes, lowest byte first, then the encoded record.
constexpr std::size_t kEntrySize = 8 + kEtherRecordSize;

// Passes itself to poll_ether as the sink, so present_call runs inside poll_once and shares its
// poll number and its once-a-run flag.
class SoakCopy final : public ReceptionSink {
  public:
    // A log that cannot be opened counts as a problem but does not stop the life; the later writes
    // to it then fail and count as well.
    explicit SoakCopy(const CopySetup& setup)
        : setup_(setup), plan_(*setup.plan), moments_(setup.seed) {
        set_up_station(station_, plan_, setup.copy, setup.exchangeFolder);
        results_ = ::open(presentations_file(setup.workFolder, setup.copy, setup.life).c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        skipped_ = ::open(skipped_file(setup.workFolder, setup.copy, setup.life).c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (results_ < 0 || skipped_ < 0) ++problems_;
    }
    ~SoakCopy() override {
        if (results_ >= 0) ::close(results_);
        if (skipped_ >= 0) ::close(skipped_);
    }
    SoakCopy(const SoakCopy&) = delete;
    SoakCopy& operator=(const SoakCopy&) = delete;

    int run();

  private:
    void present_call(const std::string&) override;
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}

    // The fields of an Event are narrow: the life must fit 8 bits, the copy 16 and the value 32.
    void tell(Event::Kind kind, std::uint64_t value) {
        Event event;
        event.kind = kind;
        event.life = static_cast<std::uint8_t>(setup_.life);
        event.copy = static_cast<std::uint16_t>(setup_.copy);
        event.value = static_cast<std::uint32_t>(value);
        if (!send_event(setup_.events, event)) ++problems_;
    }
    // One run of the poll, one simulated second after the last; whether anything was unread.
    bool poll_once();
    void send(int index);
    // A record of zero bytes, appended as one write like a call.
    void append_noise();

    // Held by reference, as is the plan it points to: both must outlive this object.
    const CopySetup& setup_;
    const SoakPlan& plan_;
    Station station_;
    EtherReader reader_;
    FakeClock clock_{encode_date_time({2025, 6, 1, 8, 0, 0, 0})};
    PlainTextLines out_;
    SeededRandom moments_;
    PollTally tally_;
    int results_ = -1;
    int skipped_ = -1;
    // Raised before each poll, so the first run is number 1.
    std::uint64_t polls_ = 0;
    bool presentedThisRun_ = false;
    std::uint32_t problems_ = 0;
};

bool SoakCopy::poll_once() {
    clock_.advance_seconds(1);
    ++polls_;
    presentedThisRun_ = false;
    // Asked before the poll, so the result tells whether there was something to read when the run
    // began, not whether anything is left.
    const bool unread = reader_.has_record();
    poll_ether(station_, reader_, *this, clock_, &tally_);
    return unread;
}

void SoakCopy::present_call(const std::string&) {
    if (presentedThisRun_) ++problems_;  // two calls in one run
    presentedThisRun_ = true;
    const CallLog& log = station_.incomingCall.callType == CALL_DISTRESS ? station_.distressRxLog
                                                                         : station_.otherRxLog;
    // The presented call must already stand at the head of its log, with its read field still
    // zero.
    if (!(log[0].call == station_.incomingCall) || log[0].read != 0) ++problems_;
    // Poll number 258 is stored as the bytes 2, 1 and six zeros. The whole entry goes out in one
    // write, so entries stay aligned unless a write is cut short.
    std::array<std::uint8_t, kEntrySize> entry{};
    for (int i = 0; i < 8; ++i)
        entry[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(polls_ >> (8 * i));
    const EtherBytes bytes = encode_ether(station_.incomingCall);
    std::copy(bytes.begin(), bytes.end(), entry.begin() + 8);
    if (::write(results_, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size()))
        ++problems_;
}

void SoakCopy::send(int index) {
    const PlannedCall& call =
        plan_.sends[static_cast<std::size_t>(setup_.copy)][static_cast<std::size_t>(index)];
    // Calls not marked as transmitted go straight to the file, without the reader being involved,
    // and so leave no span.
    if (!call.transmitted) {
        if (append_record(station_, call.outgoing) != 0) ++problems_;
        return;
    }
    // The position has to be taken before transmit_call, which is handed the reader and may move
    // it; the second half is filled in afterwards.
    std::array<std::uint64_t, 2> span{reader_.position(), 0};
    station_.outgoingCall = call.outgoing;
    transmit_call(station_, reader_, out_, clock_);
    span[1] = reader_.position();
    if (has_error_line(out_.lines)) ++problems_;
    if (::write(skipped_, span.data(), sizeof span) != static_cast<ssize_t>(sizeof span))
        ++problems_;
}

void SoakCopy::append_noise() {
    const EtherBytes zero{};
    const AppendErrors errors =
        append_to_file(ether_file_path(exchange_directory_rule(station_.exchangeDirectory)), zero);
    if (errors.open != 0 || errors.write != 0 || errors.close != 0) ++problems_;
}

int SoakCopy::run() {
    open_ether(station_, reader_);
    if (!station_.etherOpen) ++problems_;
    tell(Event::Opened, reader_.position());
    // Nothing is polled or sent before the go, so no call can land in the file ahead of a copy
    // that is still opening it.
    while (setup_.shared->go.load() == 0)
        ::sched_yield();

    // A call is sent at one poll run in so many, at random.
    const int chance = plan_.copies / 2 + 1;
    int next = setup_.firstCall;
    bool told = false;
    while (true) {
        const bool busy = poll_once();
        if (next < plan_.calls && moments_.random(chance) == 0) {
            if (moments_.random(10) == 0) append_noise();
            send(next);
            // Told only after the send, so the runner does not count a call that has not been
            // attempted yet.
            tell(Event::Sent, static_cast<std::uint64_t>(next));
            ++next;
        }
        // Also reached in the first round by a life restarted with no calls left, so the runner
        // still hears from it.
        if (next == plan_.calls && !told) {
            tell(Event::AllSent, 0);
            told = true;
        }
        // Having sent its own calls is not enough to leave: others may still be sending, and their
        // calls have to be read too.
        if (told && setup_.shared->allSent.load() != 0) break;
        if (!busy) ::sched_yield();
    }
    // Every call is in the file: what is left is read, one call a run.
    while (poll_once() || station_.callPending) {
    }
    // The counts are final only after the last read. Problems goes last because a failed report
    // before it adds to the count; if its own report fails, the exit code still shows it.
    tell(Event::Polls, polls_);
    tell(Event::NotCalls, tally_.notCalls);
    tell(Event::Problems, problems_);
    return problems_ == 0 ? 0 : 1;
}

}  // namespace

// A write interrupted by a signal before anything was written is repeated. An event is far below
// the size up to which POSIX keeps pipe writes whole, so those of several copies do not mix.
bool send_event(int fd, const Event& event) {
    ssize_t written = -1;
    do {
        written = ::write(fd, &event, sizeof event);
    } while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(sizeof event);
}

// Copy 3 in life 0 gives "copy3-life0", so a restarted copy does not add to the log of its earlier
// life.
fs::path presentations_file(const fs::path& workFolder, int copy, int life) {
    return workFolder / ("copy" + std::to_string(copy) + "-life" + std::to_string(life));
}

// A missing file gives an empty list, the same as a life that presented nothing.
std::vector<Presentation> read_presentations(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::vector<Presentation> result;
    for (std::size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
        Presentation p;
        // The cast to an unsigned byte comes first: where char is signed, a byte of 0xFF would
        // otherwise widen to 64 set bits and spoil the number.
        for (int i = 0; i < 8; ++i)
            p.poll |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[at + i]))
                      << (8 * i);
        for (std::size_t i = 0; i < kEtherRecordSize; ++i)
            p.bytes[i] = static_cast<std::uint8_t>(bytes[at + 8 + i]);
        result.push_back(p);
    }
    return result;
}

fs::path skipped_file(const fs::path& workFolder, int copy, int life) {
    return presentations_file(workFolder, copy, life).string() + "-skipped";
}

// Reads the pairs as raw 64-bit numbers, just as send wrote them on the same machine; a part of a
// pair at the end is dropped.
std::vector<SkippedSpan> read_skipped(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<SkippedSpan> result;
    std::array<std::uint64_t, 2> span{};
    while (in.read(reinterpret_cast<char*>(span.data()), sizeof span))
        result.push_back({span[0], span[1]});
    return result;
}

int run_copy(const CopySetup& setup) {
    SoakCopy copy(setup);
    return copy.run();
}

}  // namespace brelvan::soak
