/*
 * Builds call records from script steps and runs a station's ether on simulated time, noting what
 * happens as lines of text. Opening the carrier starts a countdown; time_passed runs it down and
 * calls the poll, which hands a received call back through present_call to the controller. Another
 * carrier must be chosen before the opening, since only the one set at that moment is opened.
 * Messages collect in one list until take_messages empties it.
 */
#include "tools/screen_script/tool_ether.h"

#include <cstdint>
#include <fstream>
#include <utility>

#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr const char* kDefaultSender = "211555550";

int call_type_of(const std::string& type) {
    if (type == "group") return CALL_GROUP;
    if (type == "all-ships") return CALL_ALL_SHIPS;
    if (type == "test") return CALL_TEST;
    if (type == "distress") return CALL_DISTRESS;
    // The word "individual" has no test of its own; it ends here with every word not listed above,
    // so a misspelt type goes unnoticed.
    return CALL_INDIVIDUAL;
}

std::string first_group(const Station& station) {
    // Entries without an MMSI are passed over; if none has one, the group call's destination is
    // empty unless the step names one.
    for (const AddressEntry& group : station.settings.groupBook) {
        if (!group.mmsi.empty()) return group.mmsi;
    }
    return {};
}

}  // namespace

EtherRecord ether_call_record(const EtherCallStep& step, const Station& station) {
    EtherRecord r;
    r.callType = static_cast<std::uint8_t>(call_type_of(step.type));
    r.sender = step.from.value_or(kDefaultSender);
    r.category = CATEGORY_ROUTINE;
    r.channel = 72;
    switch (r.callType) {
        case CALL_GROUP:
            r.destination = first_group(station);
            break;
        case CALL_ALL_SHIPS:
            r.category = CATEGORY_SAFETY;
            r.channel = 16;
            break;
        case CALL_TEST:
            r.destination = station.ownMmsi;
            r.category = CATEGORY_SAFETY;
            r.channel = 16;
            break;
        case CALL_DISTRESS:
            // Set once the sender is settled, so a sender given in the step becomes the ship in
            // distress too.
            r.distressMmsi = r.sender;
            r.category = CATEGORY_DISTRESS;
            r.channel = 16;
            r.nature = 1;
            break;
        default:
            r.destination = station.ownMmsi;
            break;
    }
    // The step's values come last so that they win over the defaults: an all-ships call given
    // channel 72 drops 16 but keeps category Safety. The casts keep eight bits, so 256 would
    // become 0; the range has to be held before this point.
    if (step.to) r.destination = *step.to;
    if (step.channel) r.channel = static_cast<std::uint8_t>(*step.channel);
    if (step.category) r.category = static_cast<std::uint8_t>(*step.category);
    return r;
}

std::string record_line(const EtherRecord& r) {
    return "type=" + std::to_string(r.callType) + " ack=" + std::to_string(r.acknowledgement) +
           " from=" + r.sender + " to=" + r.destination + " channel=" + std::to_string(r.channel) +
           " category=" + std::to_string(r.category);
}

void ToolEther::open_ether_and_start_poll() {
    if (!enabled) return;
    carrier_->open(station_);
    untilPoll_ = kPollInterval;
    const std::string file =
        carrier_ == &folder_ ? ether_file_path(station_.etherDirectory) : std::string("broker");
    messages_.push_back(station_.etherOpen
                            ? "ether: " + file + " open, own MMSI " + station_.ownMmsi
                            : "ether: " + file + " cannot be opened");
}

void ToolEther::transmit_call() {
    // Without a folder nothing is sent, but the channel is reduced as the program's
    // transmission does, so the screens after it are those of the program.
    if (!enabled) {
        station_.outgoingCall.channel =
            static_cast<std::uint8_t>(station_.outgoingCall.channel % 100);
        return;
    }
    PlainTextLines out;
    carrier_->transmit_call(station_, out, clock_);
    for (const std::string& line : out.lines)
        messages_.push_back("sent | " + line);
}

void ToolEther::poll() {
    if (enabled) poll_ether(station_, *carrier_, *this, clock_);
}

void ToolEther::time_passed(int milliseconds) {
    if (!enabled || untilPoll_ < 0) return;
    untilPoll_ -= milliseconds;
    // A long step makes up for each interval it covered: from 1000, a step of 2500 gives -1500,
    // then runs at -500 and 500, and the next is due 500 ms later. The loop ends above zero, so a
    // negative countdown still means that the ether is not open.
    while (untilPoll_ <= 0) {
        untilPoll_ += kPollInterval;
        poll();
    }
}

bool ToolEther::append(const EtherRecord& record) {
    const int error = carrier_->append_record(station_, record);
    if (error != 0) {
        messages_.push_back("ether: cannot append to AETER.DAT (error " + std::to_string(error) +
                            ")");
        return false;
    }
    messages_.push_back("appended " + record_line(record));
    return true;
}

void ToolEther::simulate(SimulatedCall call, RandomSource& random) {
    const SimulationResult result = simulate_call(call, station_, random, clock_, *carrier_);
    const std::string head = "simulated " + std::string(simulated_call_item(call).name) + ": ";
    switch (result.outcome) {
        case SimulationOutcome::Delivered:
            messages_.push_back(head +
                                (simulated_call_item(call).delivery == Delivery::Ether
                                     ? "appended "
                                     : "into the incoming call ") +
                                record_line(result.record));
            break;
        case SimulationOutcome::NotInGroupDsc:
            messages_.push_back(head + "nothing, the channel group is not DSC");
            break;
        case SimulationOutcome::NoTransmittedCall:
            messages_.push_back(head + "nothing, no call of this station's to answer");
            break;
        case SimulationOutcome::EtherFailed:
            messages_.push_back(head + "cannot append to AETER.DAT (error " +
                                std::to_string(result.error) + ")");
            break;
    }
}

void ToolEther::list_records() {
    std::ifstream file(ether_file_path(station_.etherDirectory), std::ios::binary);
    EtherBytes bytes{};
    int number = 0;
    // A read cut short by the end of the file fails, so a partial last record is not decoded. A
    // file that cannot be opened gives the same message as an empty one.
    while (file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        messages_.push_back("record " + std::to_string(++number) + ": " +
                            record_line(decode_ether(bytes)));
    }
    if (number == 0) messages_.push_back("AETER.DAT holds no whole record");
}

std::vector<std::string> ToolEther::take_messages() {
    return std::exchange(messages_, {});
}

void ToolEther::present_call(const std::string& callerName) {
    controller_.present_received_call(callerName);
    messages_.push_back("received " + record_line(station_.incomingCall) + " caller=" + callerName);
}

}  // namespace brelvan
