// brelvan-instructor run FILE --ether DIR [--class CLASS.csv]: the events of an exercise or
// scenario file for the class, on the real clock. The loop sleeps until the next event is due
// or the next look at the exchange file (once a second, for the events that wait for the
// trainees' calls); it ends when every event has gone out, or at an exercise's time limit.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "class_file.h"
#include "command_line.h"
#include "ether/ether.h"
#include "instructor/channel_log.h"
#include "instructor/class_timeline.h"
#include "options.h"
#include "station/clock.h"

namespace brelvan {
namespace {

constexpr std::int64_t kPollMs = 1000;

std::optional<Exercise> load_events(const std::string& path, std::ostream& err) {
    const std::optional<std::string> text = read_text_file(path);
    if (!text) {
        err << path << ": the file cannot be read\n";
        return std::nullopt;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    ParsedExercise parsed = parse_scenario(*text, name);
    if (parsed.exercise) return parsed.exercise;
    const ParsedExercise asExercise = parse_exercise(*text, name);
    if (asExercise.exercise) return asExercise.exercise;
    err << "as an exercise: " << asExercise.error.text() << "\n";
    err << "as a scenario:  " << parsed.error.text() << "\n";
    return std::nullopt;
}

std::string clock_text(std::int64_t ms) {
    const std::int64_t s = ms / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return text;
}

}  // namespace

int instructor_run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const RunClock& clock) {
    const Options o = read_options(args, {"ether", "class"});
    if (!o.error.empty()) {
        err << "run: " << o.error << "\n";
        return kExitUsage;
    }
    if (o.positional.size() != 1) {
        err << "run: give exactly one exercise or scenario file\n";
        return kExitUsage;
    }
    const std::optional<std::string> ether = o.get("ether");
    if (!ether) {
        err << "run: --ether: missing: the class's exchange folder\n";
        return kExitUsage;
    }
    ClassList list;
    if (const std::optional<std::string> classFile = o.get("class")) {
        std::optional<ClassList> read = load_class_file(*classFile, err);
        if (!read) return kExitUsage;
        list = std::move(*read);
    }
    std::optional<Exercise> exercise = load_events(o.positional.front(), err);
    if (!exercise) return kExitUsage;
    const std::int64_t limitMs = exercise->timeLimitMs;  // 0: a scenario file
    const std::vector<std::string> trainees = list.trainee_mmsis();
    if (trainees.empty()) {
        err << "run: no trainees (--class): the events for each trainee go to nobody\n";
    }

    FileRecordSource source((std::filesystem::path(*ether) / kEtherFileName).string());
    SystemClock wallClock;
    ChannelLog log(source, wallClock, &list);
    if (const int e = log.open(); e != 0) {
        err << "run: " << *ether << ": no exchange file to read (error " << e << ", "
            << std::strerror(e) << ")\n";
        return kExitUsage;
    }
    Station station;
    station.exchangeDirectory = *ether;

    ClassTimeline timeline(std::move(*exercise), trainees);
    std::int64_t now = clock.nowMs();
    timeline.start(now);
    out << "run: " << o.positional.front() << " for " << trainees.size() << " trainees\n";
    int failed = 0;
    while (!timeline.finished() && (limitMs == 0 || timeline.elapsed_ms(now) <= limitMs)) {
        for (const TimelineCall& call : timeline.due(now)) {
            const int error = append_record(station, call.record);
            const std::string to =
                call.record.destination.empty() ? "all ships" : call.record.destination;
            out << clock_text(call.atMs) << " " << call.record.sender << " -> " << to;
            const std::string name = list.name_of(call.record.destination);
            if (!name.empty()) out << " (" << name << ")";
            if (error != 0) {
                out << ": not sent, error " << error << " (" << std::strerror(error) << ")";
                ++failed;
            }
            out << "\n";
            PlainTextLines lines;
            print_call(lines, call.record, wallClock.now());
            for (const std::string& line : lines.lines)
                out << "    " << line << "\n";
        }
        out.flush();
        if (timeline.finished()) break;
        now = clock.nowMs();
        const std::size_t fresh = log.poll();
        const std::deque<LogRow>& rows = log.rows();
        for (std::size_t i = rows.size() - fresh; i < rows.size(); ++i) {
            if (!rows[i].damaged) timeline.heard(rows[i].call, now);
        }
        std::int64_t wake = now + kPollMs;
        if (const std::optional<std::int64_t> next = timeline.next_due_at(now)) {
            wake = std::min(wake, *next);
        }
        if (wake > now) clock.sleepUntil(wake);
        now = clock.nowMs();
    }
    return failed == 0 ? kExitDone : kExitNotSent;
}

}  // namespace brelvan
