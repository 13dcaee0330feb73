// brelvan-instructor send --ether DIR [--class CLASS.csv] --call KIND --from MMSI --to MMSI ...
#include "command_line.h"

#include <cstring>
#include <filesystem>

#include "class_file.h"
#include "ether/ether.h"
#include "instructor/call_form.h"
#include "options.h"
#include "station/clock.h"

namespace brelvan {
namespace {

void print_lines(const EtherRecord& record, std::ostream& out) {
    PlainTextLines lines;
    SystemClock clock;
    print_call(lines, record, clock.now());
    for (const std::string& line : lines.lines)
        out << line << "\n";
}

}  // namespace

int instructor_send(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options o =
        read_options(args, {"ether", "class", "call", "from", "to", "category", "nature", "channel",
                            "lat", "lon", "time", "comply", "reason", "distress_mmsi"});
    if (!o.error.empty()) {
        err << "send: " << o.error << "\n";
        return kExitUsage;
    }
    if (!o.positional.empty()) {
        err << "send: unexpected argument " << o.positional.front() << "\n";
        return kExitUsage;
    }
    const std::optional<std::string> ether = o.get("ether");
    if (!ether) {
        err << "send: --ether: missing: the class's exchange folder\n";
        return kExitUsage;
    }
    std::string coast;
    if (const std::optional<std::string> classFile = o.get("class")) {
        const std::optional<ClassList> list = load_class_file(*classFile, err);
        if (!list) return kExitUsage;
        coast = course_coast_station(*list);
    }
    CallForm form{o.get("call"),   o.get("from"),    o.get("to"),     o.get("category"),
                  o.get("nature"), o.get("channel"), o.get("lat"),    o.get("lon"),
                  o.get("time"),   o.get("comply"),  o.get("reason"), o.get("distress_mmsi")};
    const ComposedCall composed = compose_call(form, coast);
    if (!composed.record) {
        for (const FieldError& e : composed.errors) {
            std::string option = e.field;
            for (char& c : option) {
                if (c == '_') c = '-';
            }
            err << "send: --" << option << ": " << e.message << "\n";
        }
        return kExitUsage;
    }
    Station station;
    station.exchangeDirectory = *ether;
    const int error = append_record(station, *composed.record);
    if (error != 0) {
        err << "send: the call did not reach "
            << (std::filesystem::path(*ether) / kEtherFileName).string() << ": error " << error
            << " (" << std::strerror(error) << ")\n";
        return kExitNotSent;
    }
    print_lines(*composed.record, out);
    return kExitDone;
}

}  // namespace brelvan
