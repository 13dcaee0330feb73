/*
 * Builds the record of a chosen simulated call and delivers it. simulated_call_record checks the
 * conditions of the call, gathers its values in CallFields and lays them over a base record with
 * with_fields; it changes nothing in the station. simulate_call then either appends the record to
 * the ether, from where the reception poll can read it like any other call, or writes it into the
 * incoming call and sets callPending for the poll to present. Which way is taken comes from the
 * call's entry in kSimulatedCalls.
 */
#include "ether/simulated_stations.h"

#include <cstdint>
#include <string>

#include "ether/ether.h"
#include "ether/folder_ether.h"
#include "ether/random_mmsi.h"
#include "station/code_tables.h"
#include "station/position.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr std::size_t kMmsiLength = 9;
constexpr int kForbiddenChannel = 24;  // not a DSC working channel
constexpr int kAllShipsChannel = 6;
constexpr int kChannel16 = 16;
// A distress acknowledgement takes its nature and position from the newest distress alert
// among the first 20 of the received distress log.
constexpr int kDistressAlertsLookedAt = 20;

// The fields every simulated call writes; reason is always 0.
struct CallFields {
    std::string destination;
    // Left empty by calls that have nothing to do with distress, which also wipes what the base
    // record held.
    std::string distressMmsi;
    std::string sender;
    int callType = 0;
    int category = 0;
    int channel = 0;
    int acknowledgement = 0;
    int comply = 0;
    int nature = 0;
};

// The record comes in by value as the base. Fields not set here, the position above all, keep the
// base's content, so a call that shows a position must set or empty it afterwards.
EtherRecord with_fields(EtherRecord record, const CallFields& f) {
    record.destination = cut(f.destination, kMmsiLength);
    record.distressMmsi = cut(f.distressMmsi, kMmsiLength);
    record.sender = cut(f.sender, kMmsiLength);
    // The record holds single bytes, so larger values would be cut to their low eight bits; the
    // channels used in this code stay below 100.
    record.callType = static_cast<std::uint8_t>(f.callType);
    record.category = static_cast<std::uint8_t>(f.category);
    record.channel = static_cast<std::uint8_t>(f.channel);
    record.acknowledgement = static_cast<std::uint8_t>(f.acknowledgement);
    record.comply = static_cast<std::uint8_t>(f.comply);
    record.reason = 0;
    record.nature = static_cast<std::uint8_t>(f.nature);
    return record;
}

// Every byte zero, the position part included (hour 0, empty texts).
EtherRecord zero_record() {
    return decode_ether(EtherBytes{});
}

// No position and no time.
void mark_position_empty(PositionRecord& position) {
    // A negative hour alone makes the plain text say "No information" for time and position; hour
    // 0 would read as midnight. The fractions and hemisphere texts are left as they are.
    position.hour = -1;
    position.latitude = -1;
    position.longitude = -1;
}

// A call of a random station to this one. Sent through the ether it is a fresh record of
// zeros; handed over directly it is written over the incoming call.
EtherRecord call_to_station(const Station& station, Delivery delivery, RandomSource& random,
                            int callType, int category, std::optional<int> channel, int comply) {
    CallFields f;
    f.destination = station.ownMmsi;
    f.sender = random_mmsi(station.settings.individualBook, random);
    f.callType = callType;
    f.category = category;
    // A channel is drawn only when none is given, and after the MMSI. Changing the order of the
    // draws would give other calls from the same random sequence.
    f.channel = channel ? *channel : random_channel(random);
    f.comply = comply;
    return with_fields(delivery == Delivery::Ether ? zero_record() : station.incomingCall, f);
}

// A ship in distress at a random place: the ship's own MMSI as the distress MMSI.
EtherRecord distress_alert(const Station& station, RandomSource& random, int acknowledgement) {
    CallFields f;
    f.destination = station.ownMmsi;
    f.sender = random_mmsi(station.settings.individualBook, random);
    // Sender and distress MMSI must be equal: with the acknowledgement set, that is what makes the
    // plain text call it a cancel.
    f.distressMmsi = f.sender;
    f.callType = CALL_DISTRESS;
    f.category = CATEGORY_DISTRESS;
    f.channel = kChannel16;
    f.acknowledgement = acknowledgement;
    f.nature = 1;  // Undesignated
    // The base is the last incoming call, so its old position is still in the result; both callers
    // replace it.
    return with_fields(station.incomingCall, f);
}

// The called station's answer to the trainee's call: from its destination back to this
// station, on the channel as it went out.
EtherRecord answer_to(const Station& station, const CallLogEntry& sent, int callType, int channel,
                      int comply) {
    CallFields f;
    f.destination = station.ownMmsi;
    // The station the trainee called is now the one that speaks.
    f.sender = sent.call.destination;
    f.callType = callType;
    f.category = sent.call.category;
    f.channel = channel;
    f.acknowledgement = 1;
    f.comply = comply;
    return with_fields(station.incomingCall, f);
}

// The destination stays empty, which stands for all ships. An acknowledged relay is the coding
// that the plain text prints as "Distress acknowledge".
EtherRecord distress_acknowledgement(const Station& station) {
    CallFields f;
    f.distressMmsi = station.ownMmsi;
    f.sender = std::string(kSimulatedCoastStation);
    f.callType = CALL_DISTRESS_RELAY;
    f.category = CATEGORY_DISTRESS;
    f.channel = kChannel16;
    f.acknowledgement = 1;
    f.comply = 1;
    f.nature = 1;
    // Used, with nature 1, when no distress alert is found in the log.
    PositionRecord position = station.ownPosition;
    // The first match ends the search: with alerts in entries 2 and 5, entry 2 supplies nature and
    // position. The log must have at least as many entries as are looked at, used or not.
    for (int i = 0; i < kDistressAlertsLookedAt; ++i) {
        const CallLogEntry& entry = station.distressRxLog[static_cast<std::size_t>(i)];
        if (entry.is_used() && entry.call.callType == CALL_DISTRESS) {
            f.nature = entry.call.nature;
            position = entry.call.position;
            break;
        }
    }
    EtherRecord record = with_fields(station.incomingCall, f);
    record.position = position;
    return record;
}

bool in_group_dsc(const Station& station) {
    return station.settings.channelGroup == GROUP_DSC;
}

// The channel byte as it went out: intership channels without their hundred.
int channel_as_sent(const CallLogEntry& sent) {
    // 106 becomes 6, while 72 stays 72. proposed_new_channel relies on this, as it knows 6 and 8
    // but not 106 and 108.
    return sent.call.channel % 100;
}

}  // namespace

const SimulatedCallItem& simulated_call_item(SimulatedCall call) {
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        if (item.call == call) return item;
    }
    // A call without an entry gets the first one, so the reference is valid as long as the table
    // is not empty.
    return kSimulatedCalls.front();
}

// The name must match exactly; the result is null when none does, so the caller has to test it.
const SimulatedCallItem* simulated_call_named(std::string_view name) {
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

int random_channel(RandomSource& random) {
    switch (random.random(4)) {
        case 2:
            return 8;
        case 3:
            return 6;
        // Draws 0 and 1 both end here, so channel 10 has two of the four draws and 8 and 6 one
        // each.
        default:
            return 10;
    }
}

int proposed_new_channel(int calledChannel) {
    if (calledChannel == 6) return 5;
    if (calledChannel == 8) return 21;
    return 2;
}

// Returns the first match, which is the newest only because the log is kept newest first. The
// pointer leads into the station's own log and must not be kept across a change of it.
const CallLogEntry* newest_transmitted(const Station& station, int callType) {
    for (const CallLogEntry& entry : station.txLog) {
        if (entry.is_used() && entry.call.callType == callType) return &entry;
    }
    return nullptr;
}

// The outcome is set here only when a condition fails; the record is then left as it was made and
// must not be delivered.
SimulatedCallRecord simulated_call_record(SimulatedCall call, const Station& station,
                                          RandomSource& random, const Clock& clock) {
    using enum SimulatedCall;
    const Delivery delivery = simulated_call_item(call).delivery;
    SimulatedCallRecord made;
    auto needs_group_dsc = [&] {
        if (in_group_dsc(station)) return true;
        made.outcome = SimulationOutcome::NotInGroupDsc;
        return false;
    };
    // The answers: group DSC and the newest call of that type the trainee sent.
    auto answered = [&](int callType) -> const CallLogEntry* {
        // The group is tested first, so outside group DSC that is the outcome reported, even when
        // there is no sent call either.
        if (!needs_group_dsc()) return nullptr;
        const CallLogEntry* sent = newest_transmitted(station, callType);
        if (sent == nullptr) made.outcome = SimulationOutcome::NoTransmittedCall;
        return sent;
    };

    switch (call) {
        case IndividualRoutine:
        case IndividualSafety:
        case IndividualUrgency:
        case IndividualForbiddenChannel: {
            const int category = call == IndividualSafety    ? CATEGORY_SAFETY
                                 : call == IndividualUrgency ? CATEGORY_URGENCY
                                                             : CATEGORY_ROUTINE;
            // An empty value lets call_to_station draw the channel.
            const std::optional<int> channel = call == IndividualForbiddenChannel
                                                   ? std::optional<int>(kForbiddenChannel)
                                                   : std::nullopt;
            made.record =
                call_to_station(station, delivery, random, CALL_INDIVIDUAL, category, channel, 1);
            break;
        }
        case AllShipsSafety:
            if (!needs_group_dsc()) break;
            // Addressed to the own MMSI and not to an empty destination, so is_for_station accepts
            // it whatever acceptAllShips says.
            made.record = call_to_station(station, delivery, random, CALL_ALL_SHIPS,
                                          CATEGORY_SAFETY, kAllShipsChannel, 0);
            break;
        case DistressUndesignated:
            if (!needs_group_dsc()) break;
            made.record = distress_alert(station, random, 0);
            // Somewhere within radio range of the own ship, stamped with the UTC time now.
            mark_position_empty(made.record.position);
            simulate_position(made.record.position, false, station.ownPosition, clock, random);
            break;
        case DistressCancel:
            if (!needs_group_dsc()) break;
            made.record = distress_alert(station, random, 1);
            // Removes the position left over from the previous incoming call.
            mark_position_empty(made.record.position);
            break;
        case Test:
            made.record = call_to_station(station, delivery, random, CALL_TEST, CATEGORY_SAFETY,
                                          kChannel16, 1);
            break;
        case AckAble:
        case AckUnable:
        case AckNewChannel:
            if (const CallLogEntry* sent = answered(CALL_INDIVIDUAL)) {
                // The answer keeps the channel of the sent call unless a new one is proposed: a
                // call sent on 108 is answered with 8, or with 21 for a new channel.
                const int channel = call == AckNewChannel
                                        ? proposed_new_channel(channel_as_sent(*sent))
                                        : channel_as_sent(*sent);
                made.record =
                    answer_to(station, *sent, CALL_INDIVIDUAL, channel, call == AckUnable ? 0 : 1);
            }
            break;
        case TestAck:
            if (const CallLogEntry* sent = answered(CALL_TEST)) {
                made.record = answer_to(station, *sent, CALL_TEST, channel_as_sent(*sent), 0);
            }
            break;
        case DistressAck:
            // Needs neither group DSC nor a transmitted call.
            made.record = distress_acknowledgement(station);
            break;
    }
    return made;
}

SimulationResult simulate_call(SimulatedCall call, Station& station, RandomSource& random,
                               const Clock& clock) {
    EtherReader noReader;  // appending does not read
    // Holds a reference to noReader, which therefore has to be declared first and outlive it.
    FolderEther folder(noReader);
    return simulate_call(call, station, random, clock, folder);
}

SimulationResult simulate_call(SimulatedCall call, Station& station, RandomSource& random,
                               const Clock& clock, EtherCarrier& ether) {
    const SimulatedCallRecord made = simulated_call_record(call, station, random, clock);
    SimulationResult result{made.outcome, made.record, 0};
    // Leaves before the ether or the station is touched, so a refused call has no effect there.
    if (made.outcome != SimulationOutcome::Delivered) return result;
    if (simulated_call_item(call).delivery == Delivery::Ether) {
        result.error = ether.append_record(station, made.record);
        // The record stays in the result even when the append failed, with the carrier's error
        // number beside it.
        if (result.error != 0) result.outcome = SimulationOutcome::EtherFailed;
    } else {
        // Replaces whatever the incoming call held, even one not yet presented. The flag makes the
        // next poll with the ether open deal with it.
        station.incomingCall = made.record;
        station.callPending = true;
    }
    return result;
}

}  // namespace brelvan
