// brelvan-instructor send --ether DIR [--class CLASS.csv] --call KIND --from MMSI --to MMSI ...
// or with --broker URL --broker-channel NAME [--user U --password-file F --ca-file F] instead
// of --ether: the call published on the class's broker channel.
#include "command_line.h"

#include <cstring>
#include <filesystem>

#include "broker_options.h"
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

constexpr int kConnectSeconds = 15;

// The call published, and acknowledged by the broker (QoS 1): only then is it sure the broker
// has it (a link that ended at once could lose it in flight, and a call the broker refused
// would go unnoticed).
int send_on_broker(const BrokerSettings& settings, const EtherRecord& record, std::ostream& out,
                   std::ostream& err) {
    BrokerLink link(settings);
    if (!connect_link(link, kConnectSeconds, "send", err)) return kExitNotSent;
    const BrokerLink::Counts before = link.counts();
    const int error = link.publish_record(encode_ether(record));
    if (error != 0) {
        err << "send: the call was not published on the broker: error " << error << " ("
            << std::strerror(error) << ")\n";
        return kExitNotSent;
    }
    if (!wait_acknowledged(link, before, kConnectSeconds, "send", err)) return kExitNotSent;
    print_lines(record, out);
    return kExitDone;
}

}  // namespace

int instructor_send(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options o =
        read_options(args, with_broker_options({"ether", "class", "call", "from", "to", "category",
                                                "nature", "channel", "lat", "lon", "time", "comply",
                                                "reason", "distress_mmsi"}));
    if (!o.error.empty()) {
        err << "send: " << o.error << "\n";
        return kExitUsage;
    }
    if (!o.positional.empty()) {
        err << "send: unexpected argument " << o.positional.front() << "\n";
        return kExitUsage;
    }
    const std::optional<std::string> ether = o.get("ether");
    bool refused = false;
    const std::optional<BrokerSettings> broker =
        broker_settings_of(o, "send", o.get("broker_channel").value_or(""), err, refused);
    if (refused) return kExitUsage;
    if (!ether && !broker) {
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
    if (broker) return send_on_broker(*broker, *composed.record, out, err);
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
