// brelvan-instructor run FILE --ether DIR [--class CLASS.csv]: the events of an exercise or
// scenario file for the class, on the real clock. The loop sleeps until the next event is due
// or the next look at the exchange file (once a second, for the events that wait for the
// trainees' calls); it ends when every event has gone out, or at an exercise's time limit.
// With --broker URL --channel NAME (or --broker-channel NAME) [--user U --password-file F
// --ca-file F] instead of --ether, the calls go out on the class's broker channel and the log
// hears the channel through a second link (which also hears the instructor's own calls, as the
// log of a folder reads them from the file).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "broker_options.h"
#include "class_file.h"
#include "command_line.h"
#include "ether/ether.h"
#include "instructor/broker/broker_record_source.h"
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

constexpr int kConnectSeconds = 15;

// Whether the log's link heard every call the run published, within a bounded wait.
bool wait_heard(ChannelLog& log, const std::vector<EtherBytes>& published, const RunClock& clock) {
    const std::int64_t deadline = clock.nowMs() + kConnectSeconds * 1000;
    while (true) {
        log.poll();
        std::size_t found = 0;
        for (const EtherBytes& bytes : published) {
            for (const LogRow& row : log.rows()) {
                if (!row.damaged && encode_ether(row.call) == bytes) {
                    ++found;
                    break;
                }
            }
        }
        if (found == published.size()) return true;
        const std::int64_t now = clock.nowMs();
        if (now >= deadline) return false;
        clock.sleepUntil(now + 20);
    }
}

}  // namespace

int instructor_run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const RunClock& clock) {
    const Options o = read_options(args, with_broker_options({"ether", "class", "channel"}));
    if (!o.error.empty()) {
        err << "run: " << o.error << "\n";
        return kExitUsage;
    }
    if (o.positional.size() != 1) {
        err << "run: give exactly one exercise or scenario file\n";
        return kExitUsage;
    }
    const std::optional<std::string> ether = o.get("ether");
    if (o.get("channel") && o.get("broker_channel")) {
        err << "run: --channel and --broker-channel name the same; give one\n";
        return kExitUsage;
    }
    if (o.get("channel") && !o.get("broker")) {
        err << "run: --channel needs --broker\n";
        return kExitUsage;
    }
    bool refused = false;
    const std::optional<BrokerSettings> broker = broker_settings_of(
        o, "run", o.get("channel").value_or(o.get("broker_channel").value_or("")), err, refused);
    if (refused) return kExitUsage;
    if (!ether && !broker) {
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

    std::unique_ptr<BrokerLink> sender;
    std::unique_ptr<BrokerLink> listener;
    std::unique_ptr<RecordSource> source;
    if (broker) {
        BrokerSettings heard = *broker;
        heard.clientId += "-log";
        listener = std::make_unique<BrokerLink>(heard);
        sender = std::make_unique<BrokerLink>(*broker);
        if (!connect_link(*listener, kConnectSeconds, "run", err) ||
            !connect_link(*sender, kConnectSeconds, "run", err)) {
            return kExitUsage;
        }
        source = std::make_unique<BrokerRecordSource>(*listener);
    } else {
        source = std::make_unique<FileRecordSource>(
            (std::filesystem::path(*ether) / kEtherFileName).string());
    }
    SystemClock wallClock;
    ChannelLog log(*source, wallClock, &list);
    if (const int e = log.open(); e != 0) {
        err << "run: " << ether.value_or("the broker") << ": no exchange file to read (error " << e
            << ", " << std::strerror(e) << ")\n";
        return kExitUsage;
    }
    Station station;
    if (ether) station.exchangeDirectory = *ether;
    std::vector<EtherBytes> published;

    ClassTimeline timeline(std::move(*exercise), trainees);
    std::int64_t now = clock.nowMs();
    timeline.start(now);
    out << "run: " << o.positional.front() << " for " << trainees.size() << " trainees\n";
    int failed = 0;
    while (!timeline.finished() && (limitMs == 0 || timeline.elapsed_ms(now) <= limitMs)) {
        for (const TimelineCall& call : timeline.due(now)) {
            int error = 0;
            if (sender) {
                error = sender->publish_record(encode_ether(call.record));
                if (error == 0) published.push_back(encode_ether(call.record));
            } else {
                error = append_record(station, call.record);
            }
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
        if (sender) {
            for (const std::string& line : sender->take_status_lines())
                out << "run: " << line << "\n";
        }
    }
    // On a broker the last calls may still be in flight: the run ends once the log heard them.
    if (sender && !wait_heard(log, published, clock)) {
        err << "run: not every call was passed on by the broker\n";
        ++failed;
    }
    return failed == 0 ? kExitDone : kExitNotSent;
}

}  // namespace brelvan
