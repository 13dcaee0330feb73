/*
 * Runs the copies as child processes through one soak and judges the outcome. SoakRunner starts
 * the lives, takes their events one at a time and sets two flags in shared memory: go when every
 * life has opened the ether, allSent when every copy's current life has sent its calls. At chosen
 * counts of sent calls it kills a copy and starts a new life that goes on from what the exchange
 * file holds. When the children have ended, the file and the records of all lives are checked, the
 * figures printed and the exit code formed.
 */
#include "tools/soak/soak_run.h"

#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ether/ether.h"
#include "tools/soak/copy_processes.h"
#include "tools/soak/soak_check.h"
#include "tools/soak/soak_copy.h"
#include "tools/soak/soak_plan.h"
#include "tools/soak/work_folder.h"

namespace brelvan::soak {
namespace {

namespace fs = std::filesystem;

// One process of a copy; a copy killed twice has three of these. Entries are only ever appended to
// lives_, so an index into it stays right, but a pointer or reference may dangle after the next
// start_life().
struct Life {
    LifeRecord record;
    pid_t pid = -1;
    std::uint64_t sizeAtStart = 0;  // the file's size just before a restarted life began
    // Set by the Opened event; run() holds back go until every life has it.
    bool opened = false;
    bool reported = false;  // its last event came
    std::uint64_t polls = 0;
    std::uint32_t problems = 0;
};

// A file that is missing or cannot be asked counts as empty.
std::uint64_t size_of_file(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// The calls of the copy that the file holds; -1 when they are not its first ones in order.
int calls_in_file(const SoakPlan& plan, const fs::path& file, int copy) {
    // A file that cannot be opened yields no bytes and so a count of 0.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    int count = 0;
    // A shorter rest at the end is no whole record and is not counted, so a call cut off by a kill
    // is sent again by the next life.
    for (std::size_t at = 0; at + kEtherRecordSize <= bytes.size(); at += kEtherRecordSize) {
        EtherBytes record{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kEtherRecordSize,
                    record.begin());
        const auto found = plan.byBytes.find(record);
        if (found == plan.byBytes.end() || found->second.first != copy) continue;
        // The number found must equal the count so far. Calls 0, 1, 2 give 3; 0, 2 give -1,
        // because 2 comes while 1 is due, and a call that stands there twice gives -1 as well.
        if (found->second.second != count) return -1;
        ++count;
    }
    return count;
}

// Good for one run() only, since lives_, killAt_ and problems_ are filled and not cleared. The
// options are held by reference and must outlive the runner.
class SoakRunner {
  public:
    SoakRunner(const SoakOptions& options, const fs::path& work)
        : options_(options),
          plan_(make_plan(options.copies, options.calls, options.seed)),
          work_(work),
          exchange_(work / "share"),
          random_(options.seed) {}

    int run();

  private:
    void start_life(int copy, int life, int firstCall);
    bool kill_and_restart(int copy);  // false when the copy cannot go on
    bool handle(const Event& event);  // false on a crash
    Life* life_of(const Event& event);

    const SoakOptions& options_;
    SoakPlan plan_;
    fs::path work_;
    fs::path exchange_;
    // Draws first the moments of the kills and then each victim, so both repeat with the seed;
    // what a victim is doing at that moment does not.
    std::mt19937 random_;
    CopyProcesses processes_;
    std::vector<Life> lives_;
    std::vector<std::size_t> current_;  // each copy's life now, in lives_
    std::vector<bool> allSent_;
    // Sorted from high to low, so that back() is the next one due and pop_back() removes it.
    std::vector<std::uint64_t> killAt_;  // after so many calls sent, in all
    std::uint64_t sent_ = 0;
    // A single entry here makes the soak fail.
    std::vector<std::string> problems_;
};

void SoakRunner::start_life(int copy, int life, int firstCall) {
    Life entry;
    entry.record.copy = copy;
    entry.record.life = life;
    // Measured before the process starts: the Opened event is compared with it later, and a size
    // taken afterwards could already show the new life's own doing.
    entry.sizeAtStart = size_of_file(ether_file_path(exchange_.string() + "/"));
    CopySetup setup;
    setup.plan = &plan_;
    setup.copy = copy;
    setup.life = life;
    setup.firstCall = firstCall;
    setup.exchangeFolder = exchange_;
    setup.workFolder = work_;
    setup.events = processes_.event_writer();
    setup.shared = &processes_.shared();
    // Gives each life its own seed, as long as a copy has fewer than 131 lives: copy 2 in life 1
    // adds 2 * 131 + 1 = 263.
    setup.seed = options_.seed * 104729u + static_cast<std::uint32_t>(copy * 131 + life);
    entry.pid = processes_.start([setup] { return run_copy(setup); });
    // The size before the push is the index the entry is about to get.
    current_[static_cast<std::size_t>(copy)] = lives_.size();
    lives_.push_back(entry);
}

bool SoakRunner::kill_and_restart(int copy) {
    // This reference is good only until start_life() appends to lives_; the life number is read
    // from it before that.
    Life& life = lives_[current_[static_cast<std::size_t>(copy)]];
    processes_.kill_now(life.pid);
    life.record.killed = true;
    // The file decides where to go on, not the Sent events, since a call can be in the file before
    // its event is handled. It is read after the kill because a running life would go on adding.
    // With calls 0 to 41 found, the new life begins at 42.
    const int resume = calls_in_file(plan_, ether_file_path(exchange_.string() + "/"), copy);
    if (resume < 0) {
        problems_.push_back("copy " + std::to_string(copy) + "'s calls are not in order");
        return false;
    }
    // The killed life may already have finished sending. The new one has to say so itself, even if
    // no call is left for it.
    allSent_[static_cast<std::size_t>(copy)] = false;
    start_life(copy, life.record.life + 1, resume);
    return true;
}

// Copy and life together name the sender, because events of a killed life can still be waiting
// when its successor runs. They go to the old entry.
Life* SoakRunner::life_of(const Event& event) {
    for (Life& life : lives_) {
        if (life.record.copy == event.copy && life.record.life == event.life) return &life;
    }
    return nullptr;
}

bool SoakRunner::handle(const Event& event) {
    // The event is not used to tell which child ended, so all lives are looked through.
    if (event.kind == Event::ChildEnded) {
        for (const Life& life : lives_) {
            const auto ended = processes_.ended().find(life.pid);
            // A killed life ended by a signal on purpose. One that exits without a signal is no
            // crash here; run() judges its status at the end.
            if (ended != processes_.ended().end() && !life.record.killed && !life.reported &&
                WIFSIGNALED(ended->second)) {
                problems_.push_back("copy " + std::to_string(life.record.copy) + " crashed (" +
                                    status_text(ended->second) + ")");
                return false;
            }
        }
        return true;
    }
    Life* life = life_of(event);
    if (life == nullptr) return true;
    switch (event.kind) {
        case Event::Opened:
            life->opened = true;
            // Others may append between the measuring of sizeAtStart and this opening, so a larger
            // position is fine and only a smaller one tells of an emptied file. With 8000 bytes
            // before, 8200 passes and 0 does not.
            life->record.openPosition = event.value;
            // A copy that starts while others hold the file must leave it as it is.
            if (life->record.life > 0 && event.value < life->sizeAtStart)
                problems_.push_back("copy " + std::to_string(event.copy) +
                                    " emptied the file when it started again");
            break;
        case Event::Sent:
            ++sent_;
            // Two kills may fall on the same count, so one event can set off several. After a
            // restart the pointer life may dangle, so nothing in this case may use it below.
            while (!killAt_.empty() && sent_ >= killAt_.back()) {
                killAt_.pop_back();
                if (!kill_and_restart(static_cast<int>(random_() % plan_.copies))) return false;
            }
            break;
        case Event::AllSent:
            // Only the copy's life now counts: a killed one may have said so before its end,
            // while the life that goes on for it has not even opened the ether yet.
            if (&lives_[current_[event.copy]] == life) allSent_[event.copy] = true;
            break;
        case Event::Polls:
            life->polls = event.value;
            break;
        case Event::NotCalls:
            life->record.notCalls = event.value;
            break;
        case Event::Problems:
            // The arrival counts as much as the value: even a 0 marks the life as reported, which
            // run() waits for.
            life->problems = event.value;
            life->reported = true;
            break;
        default:
            break;
    }
    return true;
}

// Goes through fixed stages: old records, start, opening, sending, reporting, ending and checks.
// Each waiting loop also stops when handle() finds a crash or no further event comes, and the
// children are waited for even then.
int SoakRunner::run() {
    if (!processes_.ready()) return fail_run("no pipe or shared memory for the copies");
    fs::create_directories(exchange_);
    const fs::path file = ether_file_path(exchange_.string() + "/");
    // What an earlier class left: the first copy to open the ether alone empties it.
    {
        std::ofstream old(file, std::ios::binary);
        // Takes the plan's very first call, so there must be at least one copy with one call. The
        // file has to hold something before the copies start, or its size of 0 at go would prove
        // nothing.
        const EtherBytes stale = encode_ether(plan_.call({0, 0}).outgoing);
        for (int i = 0; i < 10; ++i)
            old.write(reinterpret_cast<const char*>(stale.data()), stale.size());
    }
    current_.assign(static_cast<std::size_t>(plan_.copies), 0);
    allSent_.assign(static_cast<std::size_t>(plan_.copies), false);
    // Widened before the multiplication, so the product is formed in 64 bits.
    const std::uint64_t total = static_cast<std::uint64_t>(plan_.copies) * plan_.calls;
    // Kills fall between a tenth and nine tenths of the calls: with 30000 in all the remainder is
    // 0 to 24000, which gives 3000 to 27000.
    for (int k = 0; k < options_.kills; ++k)
        killAt_.push_back(total / 10 + random_() % (total * 8 / 10 + 1));
    std::sort(killAt_.rbegin(), killAt_.rend());

    for (int copy = 0; copy < plan_.copies; ++copy)
        start_life(copy, 0, 0);
    bool crashed = false;
    auto all_opened = [&] {
        return std::all_of(lives_.begin(), lives_.end(), [](const Life& l) { return l.opened; });
    };
    while (!crashed && !all_opened()) {
        const auto event = processes_.next_event();
        crashed = !event || !handle(*event);
    }
    // Taken before go is set, while no planned call should have been sent yet, so anything in the
    // file now is left from the old records.
    const std::uint64_t sizeAtGo = size_of_file(file);
    const auto began = std::chrono::steady_clock::now();
    processes_.shared().go = 1;

    while (!crashed && !std::all_of(allSent_.begin(), allSent_.end(), [](bool b) { return b; })) {
        const auto event = processes_.next_event();
        crashed = !event || !handle(*event);
    }
    processes_.shared().allSent = 1;
    // A killed life can no longer send its last event, so it is excused; waiting for it would
    // never end.
    auto all_reported = [&] {
        return std::all_of(lives_.begin(), lives_.end(),
                           [](const Life& l) { return l.record.killed || l.reported; });
    };
    while (!crashed && !all_reported()) {
        const auto event = processes_.next_event();
        crashed = !event || !handle(*event);
    }
    // Must come before the statuses are read below: at() throws for a process that is not yet
    // among the ended ones.
    processes_.wait_all();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // With no problem noted, the loops can only have stopped because next_event() gave nothing.
    if (crashed) return fail_run(problems_.empty() ? "the copies' pipe broke" : problems_[0]);

    std::vector<LifeRecord> records;
    std::uint64_t polls = 0, copyProblems = 0;
    int killed = 0;
    // Killed lives go into the records too, since the check also looks at what they presented.
    // Only the others must have ended well.
    for (const Life& life : lives_) {
        records.push_back(life.record);
        polls += life.polls;
        copyProblems += life.problems;
        if (life.record.killed) {
            ++killed;
        } else if (!ended_well(processes_.ended().at(life.pid))) {
            problems_.push_back("copy " + std::to_string(life.record.copy) + " ended with " +
                                status_text(processes_.ended().at(life.pid)));
        }
    }
    if (sizeAtGo != 0) problems_.push_back("the old records were not emptied at the first start");
    // The check, and the copy made for keep, have to come before the lone opening below, which is
    // meant to empty the file.
    const SoakTally tally = check_soak(plan_, file, work_, records, total);

    if (options_.keep) fs::copy_file(file, work_ / "AETER.DAT.kept");
    // The first copy alone after all others ended empties the file.
    Station alone;
    alone.exchangeDirectory = exchange_.string();
    EtherReader reader;
    open_ether(alone, reader);
    // The size alone would not do, because size_of_file() gives 0 for a missing file too; the
    // ether must also have opened.
    const bool emptied = alone.etherOpen && size_of_file(file) == 0;
    reader.close();
    if (!emptied) problems_.push_back("the first copy alone did not empty the file");

    std::printf("soak: %d copies x %d calls (seed %u), %d copies killed and started again\n",
                plan_.copies, plan_.calls, options_.seed, killed);
    std::printf(
        "  records written %llu, whole and sent %llu (%llu bytes); of zero bytes %llu; "
        "strangers %llu, found twice %llu\n",
        static_cast<unsigned long long>(tally.records),
        static_cast<unsigned long long>(tally.sentRecords),
        static_cast<unsigned long long>(tally.bytes), static_cast<unsigned long long>(tally.noise),
        static_cast<unsigned long long>(tally.strangers),
        static_cast<unsigned long long>(tally.duplicates));
    std::printf(
        "  calls addressed %llu: presented %llu, skipped by the sending rule %llu "
        "(appended in the moment of the copy's own transmission)\n",
        static_cast<unsigned long long>(tally.addressed),
        static_cast<unsigned long long>(tally.presented),
        static_cast<unsigned long long>(tally.skippedBySending));
    std::printf("  records of zero bytes passed over as no call: %s\n",
                tally.notCallsMiscounted == 0 ? "every one, by every life" : "MISCOUNTED");
    std::printf(
        "  lost %llu, twice %llu, not addressed %llu, lives out of order %llu, two in "
        "one poll %llu, readers left between two records %llu\n",
        static_cast<unsigned long long>(tally.lost), static_cast<unsigned long long>(tally.twice),
        static_cast<unsigned long long>(tally.unaddressed),
        static_cast<unsigned long long>(tally.outOfOrder),
        static_cast<unsigned long long>(tally.twoInOneRun),
        static_cast<unsigned long long>(tally.offGrid));
    // The yes or no at the end is found by a word in the texts of problems_, so rewording those
    // messages changes what is printed here.
    if (killed > 0)
        std::printf(
            "  killed lives presented %llu calls before their end, %llu of them out of "
            "order; restarted copies left the file as it was: %s\n",
            static_cast<unsigned long long>(tally.killedPresented),
            static_cast<unsigned long long>(tally.killedNotAPrefix),
            std::none_of(problems_.begin(), problems_.end(),
                         [](const std::string& p) { return p.find("emptied") != p.npos; })
                ? "yes"
                : "no");
    std::printf("  wall time %.2f s, %llu polls (%.0f per second), copies' own problems %llu\n",
                seconds, static_cast<unsigned long long>(polls),
                seconds > 0 ? static_cast<double>(polls) / seconds : 0.0,
                static_cast<unsigned long long>(copyProblems));
    std::printf("  the first copy alone after all others ended emptied the file: %s\n",
                emptied ? "yes" : "no");

    // Three judgements must agree: the runner's own list, the number of problems the copies
    // reported and the tally of the file and presentations.
    const bool passed = problems_.empty() && copyProblems == 0 && soak_passed(tally, total);
    for (const std::string& p : problems_)
        std::printf("  problem: %s\n", p.c_str());
    for (const std::string& p : tally.problems)
        std::printf("  problem: %s\n", p.c_str());
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}

}  // namespace

// The work folder is made before the runner and so outlives it.
int run_soak(const SoakOptions& options) {
    WorkFolder work("brelvan-soak");
    if (!work.made()) return fail_run("no temporary folder");
    SoakRunner runner(options, work.path());
    const int result = runner.run();
    // A failed run leaves its folder behind for a look at the files, whatever the options say.
    work.keep(options.keep || result != 0);
    return result;
}

}  // namespace brelvan::soak
