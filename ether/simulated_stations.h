// The simulated remote stations: the calls and answers of other stations that the main
// window's menus "&Rufe" (calls) and "&Antworten" (answers) give a trainee working alone.
// Each item builds one call addressed to this station and hands it over in one of two ways:
// through the exchange file (the own reception poll then finds it like any other call, with
// its destination and channel-group rules), or straight into the incoming call with the call
// pending flag on (the next poll presents it).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ether/ether_carrier.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan {

enum class SimulatedCall {
    IndividualRoutine,
    IndividualSafety,
    IndividualUrgency,
    IndividualForbiddenChannel,  // Routine on channel 24, which DSC does not allow
    AllShipsSafety,
    DistressUndesignated,
    DistressCancel,
    Test,
    // The answers of the station the trainee called last with an individual call.
    AckAble,
    AckUnable,
    AckNewChannel,
    // The answer of the station the trainee sent the last test call to.
    TestAck,
    // A coast station acknowledges a distress alert.
    DistressAck,
};

enum class Delivery { Ether, Direct };

// One menu item. Captions carry their access key after '&', as the menus show them.
struct SimulatedCallItem {
    SimulatedCall call;
    std::string_view name;     // the screen tool's name of the item
    std::string_view menu;     // "&Rufe" or "&Antworten"
    std::string_view submenu;  // empty: the item stands in the menu itself
    std::string_view caption;
    Delivery delivery;
};

// Every item, in menu order.
inline constexpr std::array<SimulatedCallItem, 13> kSimulatedCalls{{
    {SimulatedCall::IndividualRoutine, "call-routine", "&Rufe", "&Individual Call", "&Routine",
     Delivery::Ether},
    {SimulatedCall::IndividualSafety, "call-safety", "&Rufe", "&Individual Call", "&Safety",
     Delivery::Direct},
    {SimulatedCall::IndividualUrgency, "call-urgency", "&Rufe", "&Individual Call", "&Urgency",
     Delivery::Direct},
    {SimulatedCall::IndividualForbiddenChannel, "call-channel-24", "&Rufe", "&Individual Call",
     "Routine &mit unerlaubten Kanal", Delivery::Ether},
    {SimulatedCall::AllShipsSafety, "all-ships-safety", "&Rufe", "&All Ships Call", "&Safety",
     Delivery::Direct},
    {SimulatedCall::DistressUndesignated, "distress", "&Rufe", "&Distress", "&Undesignated",
     Delivery::Direct},
    {SimulatedCall::DistressCancel, "distress-cancel", "&Rufe", "&Distress", "&Cancel Distress",
     Delivery::Direct},
    {SimulatedCall::Test, "test", "&Rufe", "", "&Test", Delivery::Direct},
    {SimulatedCall::AckAble, "ack-able", "&Antworten", "&Individual Acknowledge", "&Able to comply",
     Delivery::Direct},
    {SimulatedCall::AckUnable, "ack-unable", "&Antworten", "&Individual Acknowledge",
     "&Unable to comply", Delivery::Direct},
    {SimulatedCall::AckNewChannel, "ack-new-channel", "&Antworten", "&Individual Acknowledge",
     "&Propose New Channel", Delivery::Direct},
    {SimulatedCall::TestAck, "test-ack", "&Antworten", "", "&Test", Delivery::Direct},
    {SimulatedCall::DistressAck, "distress-ack", "&Antworten", "", "&Distress Acknowledge",
     Delivery::Direct},
}};

const SimulatedCallItem& simulated_call_item(SimulatedCall call);
// The item of a screen-tool name, or nothing.
const SimulatedCallItem* simulated_call_named(std::string_view name);

// The sender of a simulated distress acknowledgement: a coast station.
inline constexpr std::string_view kSimulatedCoastStation = "002111240";

// The working channel of a simulated individual call: 10 (half the time), 8 or 6.
int random_channel(RandomSource& random);

// The channel a simulated station proposes instead of the one it was called on (its
// number as sent, intership channels without their hundred): 6 gives 5, 8 gives 21, any
// other 2.
int proposed_new_channel(int calledChannel);

// The newest call of the transmitted log with that call type, or nothing.
const CallLogEntry* newest_transmitted(const Station& station, int callType);

// Why an item did nothing.
enum class SimulationOutcome {
    Delivered,
    NotInGroupDsc,      // the item needs channel group DSC
    NoTransmittedCall,  // an answer without a call of the trainee's to answer
    EtherFailed,        // the exchange folder is missing or its file cannot be written
};

// The item's call as it would be delivered now, or the reason it is not made.
struct SimulatedCallRecord {
    SimulationOutcome outcome = SimulationOutcome::Delivered;
    EtherRecord record;
};
// Items sent through the ether start from a record of zeros; the others from the incoming
// call, so that what they leave unchanged (the position part of most) keeps what the last
// call left there. Chance (sender, channel, distress position) comes from `random`, the
// position's time from `clock`.
SimulatedCallRecord simulated_call_record(SimulatedCall call, const Station& station,
                                          RandomSource& random, const Clock& clock);

struct SimulationResult {
    SimulationOutcome outcome = SimulationOutcome::Delivered;
    EtherRecord record;  // what was made (also when the exchange file failed)
    int error = 0;       // EtherFailed: the error number of the append
};
// Makes the item's call and delivers it: appended to the exchange file, or written into the
// incoming call with the call pending flag on.
SimulationResult simulate_call(SimulatedCall call, Station& station, RandomSource& random,
                               const Clock& clock);
// The same with the call put on the given ether (the folder or the broker).
SimulationResult simulate_call(SimulatedCall call, Station& station, RandomSource& random,
                               const Clock& clock, EtherCarrier& ether);

}  // namespace brelvan
