/*
 * Drives several copy processes in lockstep from one parent: TroubleRunner publishes an action, an
 * argument and a rising stage number in shared memory, then reads the copies' events until each
 * has answered that stage. run() strings such stages together and changes the folder either before
 * a stage is published or, through a callback, while the copies are at it. The verdict joins the
 * stage results, the exit statuses, the copies' problem counts and the final state of the ether
 * file. run_trouble() prepares the folder or disk beforehand and takes it down afterwards.
 */
#include "tools/soak/trouble_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ether/ether.h"
#include "tools/soak/copy_processes.h"
#include "tools/soak/small_disk.h"
#include "tools/soak/soak_plan.h"
#include "tools/soak/trouble_copy.h"
#include "tools/soak/work_folder.h"

namespace brelvan::soak {
namespace {

namespace fs = std::filesystem;

// Byte i is (i * 131 + seed * 7 + 3) modulo 256, so the same seed gives the same garbage: seed 4
// starts with 31, 162, 37. Append mode leaves what the file already holds, and the temporary
// stream closes, and so flushes, at the end of its statement.
void append_garbage(const fs::path& file, std::size_t bytes, unsigned seed) {
    std::vector<char> garbage(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        garbage[i] = static_cast<char>((i * 131 + seed * 7 + 3) & 0xFF);
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

class TroubleRunner {
  public:
    TroubleRunner(const SoakOptions& options, const fs::path& share, const fs::path& work,
                  const fs::path& disk)
        : plan_(make_plan(options.copies, 1, options.seed)),
          share_(share),
          work_(work),
          disk_(disk),
          file_(ether_file_path(share.string() + "/")) {}

    int run();

  private:
    // Asks every copy for the action and waits until all did it; false on a crash. The
    // change, when given, is made while the copies are at it.
    bool stage(Action action, int argument, const std::function<void()>& change = {});
    // Both stages carry the same round number, raised once here. No copy is asked to hear before
    // every copy has answered the sending stage.
    bool round() { return stage(Action::RoundSend, ++round_) && stage(Action::RoundHear, round_); }
    bool trouble(Trouble kind) { return stage(Action::SendInTrouble, static_cast<int>(kind)); }
    // Names the stage that comes next, so it has to be called before the stage() it belongs to:
    // after the first round stage_ is 2 and the name goes to key 3. report() looks names up by the
    // same number.
    void name_stage(const std::string& what) { stageNames_[stage_ + 1] = what; }
    void report() const;

    SoakPlan plan_;
    fs::path share_, work_, disk_, file_;
    CopyProcesses processes_;
    std::vector<pid_t> pids_;
    int stage_ = 0;
    int round_ = 0;
    std::map<int, std::string> stageNames_;
    std::uint64_t copyProblems_ = 0;
    int reported_ = 0;
    std::string crash_;
};

bool TroubleRunner::stage(Action action, int argument, const std::function<void()>& change) {
    SharedState& shared = processes_.shared();
    // The stage number is written after the action and its argument, so that a copy that goes by a
    // new number does not pick up the previous stage's order.
    shared.action = static_cast<int>(action);
    shared.argument = argument;
    shared.stage = ++stage_;
    const auto name = stageNames_.find(stage_);
    std::printf("  stage %d: %s\n", stage_,
                name != stageNames_.end()     ? name->second.c_str()
                : action == Action::RoundSend ? "a round: each copy sends"
                : action == Action::RoundHear ? "a round: each copy hears"
                : action == Action::Activate  ? "an activation"
                                              : "the end");
    std::fflush(stdout);
    if (change) change();
    if (action == Action::End) return true;  // the copies end without a word but their last
    int done = 0;
    while (done < plan_.copies) {
        const auto event = processes_.next_event();
        if (!event) return false;
        // Only answers carrying the current number count, so a late one for an earlier stage
        // cannot complete this one.
        if (event->kind == Event::Stage && static_cast<int>(event->value) == stage_) ++done;
        // A problem count that arrives during a stage is taken here, because the loop at the end
        // of run() sees only the events still unread by then.
        if (event->kind == Event::Problems) {
            copyProblems_ += event->value;
            ++reported_;
        }
        // Before the End stage no copy may end, so fewer running than were started counts as a
        // crash. Waiting on would be for an answer the ended copy can no longer give.
        if (event->kind == Event::ChildEnded && processes_.running() < pids_.size()) {
            for (const auto& [pid, status] : processes_.ended())
                crash_ = "a copy ended in the middle (" + status_text(status) + ")";
            return false;
        }
    }
    return true;
}

void TroubleRunner::report() const {
    // What the copies' transmissions began with, by stage, and the rounds in which a copy
    // missed a call.
    std::map<int, std::map<std::string, int>> lines;
    // A set, so that a round missed by several copies counts once.
    std::set<int> failedRounds;
    for (int copy = 0; copy < plan_.copies; ++copy) {
        std::ifstream in(lines_file(work_, copy));
        for (std::string line; std::getline(in, line);) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            std::string first = line.substr(tab + 1);
            // A line "15<TAB>round 3" marks round 3 as failed; its stage number is not used, and
            // it stays out of the table of first lines.
            if (first.starts_with("round ")) {
                failedRounds.insert(std::stoi(first.substr(6)));
                continue;
            }
            if (first.starts_with(" ")) first = "(the call printed, no error line)";
            if (first.empty()) first = "(nothing printed)";
            ++lines[std::stoi(line.substr(0, tab))][first];
        }
    }
    for (const auto& [stage, seen] : lines) {
        const auto name = stageNames_.find(stage);
        std::printf("  %s:", name == stageNames_.end() ? "?" : name->second.c_str());
        for (const auto& [first, count] : seen)
            std::printf("  %d x %s", count, first.c_str());
        std::printf("\n");
    }
    std::printf("  rounds after the troubles: %d, in which a copy did not hear every other: %zu\n",
                round_, failedRounds.size());
}

int TroubleRunner::run() {
    if (!processes_.ready()) return fail_run("no pipe or shared memory for the copies");
    fs::create_directories(share_);
    for (int copy = 0; copy < plan_.copies; ++copy) {
        TroubleSetup setup;
        setup.plan = &plan_;
        setup.copy = copy;
        setup.exchangeFolder = share_;
        setup.workFolder = work_;
        setup.events = processes_.event_writer();
        setup.shared = &processes_.shared();
        // The closure holds its own copy of setup, which goes out of scope with each turn of the
        // loop; the plan and shared memory it points to belong to the runner and outlive it.
        pids_.push_back(processes_.start([setup] { return run_trouble_copy(setup); }));
    }
    // The first round waits until every copy has reported its ether open, since a copy that opened
    // late could miss a call.
    for (int opened = 0; opened < plan_.copies;) {
        const auto event = processes_.next_event();
        if (!event) return fail_run("the copies' pipe broke");
        if (event->kind == Event::Opened) ++opened;
    }
    const std::uint32_t seed = static_cast<std::uint32_t>(plan_.copies);
    bool ok = round();
    if (disk_.empty()) {
        // Removed, and made again: silence, then the reset line until an activation makes
        // the file, which every reader moves over to.
        fs::remove_all(share_);
        name_stage("folder removed");
        // ok stands before each stage, so after a failure no further one is asked for, while the
        // folder changes in between still happen and leave a real folder for the closing checks.
        ok = ok && trouble(Trouble::Removed);
        fs::create_directory(share_);
        name_stage("folder back without its file");
        ok = ok && trouble(Trouble::BackWithoutFile) && stage(Action::Activate, 0) && round();
        // Replaced by a file, and made again.
        fs::remove_all(share_);
        std::ofstream(share_) << "not a folder";
        name_stage("folder replaced by a file");
        ok = ok && trouble(Trouble::ReplacedByAFile);
        fs::remove(share_);
        fs::create_directory(share_);
        // Another copy than before makes the file this time, if there is one; with a single copy
        // the argument falls back to 0, as copies are numbered from 0.
        ok = ok && stage(Action::Activate, plan_.copies > 1 ? 1 : 0) && round();
        // Cut to nothing, and to half its records, while the copies send.
        name_stage("file emptied while the copies send");
        ok = ok && stage(Action::SendInTrouble, static_cast<int>(Trouble::None),
                         [&] { fs::resize_file(file_, 0); });
        name_stage("file cut to half its records while the copies send");
        ok = ok &&
             stage(Action::SendInTrouble, static_cast<int>(Trouble::None),
                   [&] {
                       // The divisions come first and drop the remainder, so the cut falls on a
                       // record boundary: seven records leave three. A cut inside a record would
                       // spoil the whole-records check at the end.
                       fs::resize_file(
                           file_, fs::file_size(file_) / kEtherRecordSize / 2 * kEtherRecordSize);
                   }) &&
             round();
        // A hole of fifty records (the file made longer, as truncate does), which no copy
        // may take for fifty all-ships calls.
        name_stage("a hole of fifty records while the copies send");
        ok = ok &&
             stage(Action::SendInTrouble, static_cast<int>(Trouble::None),
                   [&] { fs::resize_file(file_, fs::file_size(file_) + 50 * kEtherRecordSize); }) &&
             round();
        // Overwritten with garbage behind the readers, and whole records of garbage appended.
        name_stage("garbage over the file and five garbage records while the copies send");
        ok = ok &&
             stage(Action::SendInTrouble, static_cast<int>(Trouble::None),
                   [&] {
                       // The size is read before the file is emptied, so that the garbage fills
                       // the same length again and the five records follow it on a record
                       // boundary.
                       const std::uintmax_t size = fs::file_size(file_);
                       fs::resize_file(file_, 0);
                       append_garbage(file_, size, seed);
                       append_garbage(file_, 5 * kEtherRecordSize, seed + 1);
                   }) &&
             round();
    } else {
        name_stage("disk read-only");
        ok = ok && set_disk_read_only(disk_, true) && trouble(Trouble::ReadOnly);
        // Write access is restored before ok is looked at, so that a failed stage does not leave
        // the disk read-only for the closing checks.
        ok = set_disk_read_only(disk_, false) && ok && round();
        name_stage("disk filled to the last byte while the copies send");
        ok = ok && stage(Action::SendInTrouble, static_cast<int>(Trouble::FullDisk),
                         [&] { fill_disk(disk_ / "filler"); });
        name_stage("disk full");
        ok = ok && trouble(Trouble::FullDisk);
        name_stage("disk still full");
        ok = ok && trouble(Trouble::FullDisk);
        // Removed whatever ok says, to give the space back before the last round.
        fs::remove(disk_ / "filler");
        ok = ok && round();
    }
    // stage() returns at once for End, so the problem counts still outstanding are collected here;
    // reported_ already includes those that came in during earlier stages.
    const bool ended = stage(Action::End, 0);
    while (ended && reported_ < plan_.copies) {
        const auto event = processes_.next_event();
        if (!event) break;
        if (event->kind == Event::Problems) {
            copyProblems_ += event->value;
            ++reported_;
        }
    }
    // Every copy must have been waited for before its status is looked up, as at() throws for a
    // pid that is not in the map.
    processes_.wait_all();
    bool allWell = ended && reported_ == plan_.copies;
    for (const pid_t pid : pids_)
        allWell = allWell && ended_well(processes_.ended().at(pid));

    // A missing file counts as one byte, which fails the whole-records check for any record longer
    // than that, where 0 would pass. The size is taken before the ether is opened below, since
    // that opening is expected to empty the file.
    const std::uintmax_t size = fs::is_regular_file(file_) ? fs::file_size(file_) : 1;
    Station alone;
    alone.exchangeDirectory = share_.string();
    EtherReader reader;
    open_ether(alone, reader);
    // etherOpen is tested first because file_size throws when there is no file.
    const bool emptied = alone.etherOpen && fs::file_size(file_) == 0;
    reader.close();

    std::printf("soak: the exchange folder misbehaving %s, %d copies\n",
                disk_.empty() ? "(removed, replaced, cut short, garbage)"
                              : "(read-only, full, on a small disk)",
                plan_.copies);
    report();
    std::printf(
        "  copies ended well: %s; lines not allowed or calls not heard: %llu; file in "
        "whole records: %s; emptied by the first copy alone: %s\n",
        allWell ? "yes" : "no", static_cast<unsigned long long>(copyProblems_),
        size % kEtherRecordSize == 0 ? "yes" : "no", emptied ? "yes" : "no");
    if (!crash_.empty()) std::printf("  problem: %s\n", crash_.c_str());
    const bool passed =
        ok && allWell && copyProblems_ == 0 && size % kEtherRecordSize == 0 && emptied;
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}

}  // namespace

int run_trouble(const SoakOptions& options, bool onSmallDisk) {
    WorkFolder work("brelvan-trouble");
    if (!work.made()) return fail_run("no temporary folder");
    fs::path disk;
    if (onSmallDisk) {
        disk = work.path() / "disk";
        fs::create_directory(disk);
        // The mount namespace is entered before the disk is mounted, and both come before any copy
        // is started, so that the copies see the same disk. Returning here leaves keep unset, so
        // the work folder is removed.
        if (!enter_own_mount_namespace() || !mount_small_disk(disk, 256 * 1024)) {
            std::printf("soak: SKIPPED: no small disk can be mounted here\n");
            return 77;
        }
    }
    int result = 0;
    {
        // The inner block destroys the runner, and with it its hold on the copies' processes,
        // before the disk is unmounted.
        TroubleRunner runner(options, disk.empty() ? work.path() / "share" : disk / "share",
                             work.path(), disk);
        result = runner.run();
    }
    // Unmounted before the work folder's destructor runs, which could not remove a folder that is
    // still a mount point.
    if (!disk.empty()) unmount_small_disk(disk);
    // A failed run keeps its folder even without the option, since the lines each copy saw are in
    // it.
    work.keep(options.keep || result != 0);
    return result;
}

}  // namespace brelvan::soak
