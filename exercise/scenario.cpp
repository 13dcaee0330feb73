/*
 * Plays the other stations by giving each event of the exercise a due time and turning it into a
 * call record when that time has come. Events at a fixed time get theirs on construction; the rest
 * wait until a call sent or received by the trainee's set matches their trigger. The trainee's
 * newest individual and test calls are remembered, so that an answer can take its sender and
 * channel from them when it is handed out.
 */
#include "exercise/scenario.h"

#include <algorithm>

#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kChannel16 = 16;
constexpr int kIntershipEight = 108;  // where the set's test call starts and stays
constexpr int kNoReasonGiven = 1;

// The channel as it goes on the ether: an intership channel without its hundred.
std::uint8_t as_sent(int channel) {
    // 108 becomes 8 and 16 stays 16. A channel copied from an answered call passes through
    // unchanged if it was already reduced.
    return static_cast<std::uint8_t>(channel % 100);
}

std::uint8_t code(int value) {
    return static_cast<std::uint8_t>(value);
}

bool is_answer(CallKind kind) {
    return kind == CallKind::IndividualAck || kind == CallKind::TestAck;
}

}  // namespace

// The common fields are filled first and the switch then overrides them by kind of call: calls to
// everyone lose the destination set here, while a relay keeps it.
EtherRecord event_call_record(const ExerciseEvent& e, const std::string& ownMmsi,
                              const EtherRecord* answered) {
    EtherRecord r;  // every code 0, no position
    const std::string to = e.to.value_or(ownMmsi);
    r.sender = e.from;
    // The answering station is the one the trainee called. This must be settled before the switch,
    // which copies the sender into the distress MMSI.
    if (r.sender.empty() && answered != nullptr) r.sender = answered->destination;
    r.destination = to;
    r.position = e.position.value_or(PositionRecord{});
    const int nature = e.nature.value_or(1);  // Undesignated
    switch (e.call) {
        case CallKind::Individual:
        case CallKind::Group:
            r.callType = code(e.call == CallKind::Individual ? CALL_INDIVIDUAL : CALL_GROUP);
            r.category = code(e.category.value_or(CATEGORY_ROUTINE));
            r.channel = as_sent(e.channel.value_or(0));
            break;
        case CallKind::AllShips:
            r.destination.clear();
            r.callType = CALL_ALL_SHIPS;
            r.category = code(e.category.value_or(CATEGORY_SAFETY));
            r.channel = as_sent(e.channel.value_or(kChannel16));
            break;
        case CallKind::Test:
            r.callType = CALL_TEST;
            r.category = code(e.category.value_or(CATEGORY_SAFETY));
            r.channel = as_sent(e.channel.value_or(kIntershipEight));
            break;
        case CallKind::Distress:
        case CallKind::DistressCancel:
            r.destination.clear();
            r.distressMmsi = r.sender;
            r.callType = CALL_DISTRESS;
            r.category = CATEGORY_DISTRESS;
            r.channel = kChannel16;
            // Alert and cancel share one call type and differ in the acknowledgement. A cancel
            // carries nature 1 whatever the event names.
            r.acknowledgement = e.call == CallKind::DistressCancel ? 1 : 0;
            r.nature = code(e.call == CallKind::DistressCancel ? 1 : nature);
            break;
        case CallKind::DistressAck:
        case CallKind::DistressRelay:
            if (e.call == CallKind::DistressAck) r.destination.clear();
            // Unless the event names another vessel, the distress is taken to be the trainee's
            // own.
            r.distressMmsi = e.distressMmsi.value_or(ownMmsi);
            r.callType = CALL_DISTRESS_RELAY;
            r.category = CATEGORY_DISTRESS;
            r.channel = kChannel16;
            r.acknowledgement = e.call == CallKind::DistressAck ? 1 : 0;
            r.comply = e.call == CallKind::DistressAck ? 1 : 0;
            r.nature = code(nature);
            break;
        case CallKind::IndividualAck: {
            const bool able = e.comply.value_or(true);
            r.callType = CALL_INDIVIDUAL;
            r.category = code(e.category.value_or(CATEGORY_ROUTINE));
            // The event's own channel comes first, then that of the answered call, then 0.
            r.channel = e.channel ? as_sent(*e.channel)
                                  : (answered != nullptr ? as_sent(answered->channel) : 0);
            r.acknowledgement = 1;
            r.comply = able ? 1 : 0;
            // A reason given by the event wins; otherwise it is 0 when able to comply and 1 when
            // not.
            r.reason = code(e.reason.value_or(able ? 0 : kNoReasonGiven));
            break;
        }
        case CallKind::TestAck:
            r.callType = CALL_TEST;
            r.category = code(e.category.value_or(CATEGORY_SAFETY));
            r.channel = e.channel ? as_sent(*e.channel)
                                  : (answered != nullptr ? as_sent(answered->channel) : 0);
            r.acknowledgement = 1;
            break;
    }
    r.sender = cut(r.sender, 9);
    r.destination = cut(r.destination, 9);
    r.distressMmsi = cut(r.distressMmsi, 9);
    return r;
}

Scenario::Scenario(const Exercise& exercise, std::string ownMmsi, std::int64_t startMs)
    : ownMmsi_(std::move(ownMmsi)), startMs_(startMs) {
    for (const ExerciseEvent& event : exercise.events) {
        Pending p{event, std::nullopt, false};
        // With a start at 60000 and `atMs` 15000 the call is due at 75000. An empty time marks an
        // event still waiting for its trigger.
        if (event.trigger == EventTrigger::At) p.dueMs = startMs + event.atMs;
        pending_.push_back(std::move(p));
    }
}

void Scenario::on_event(const JournalEvent& event) {
    const bool sent = event.kind == JournalEventKind::CallSent;
    if (!sent && event.kind != JournalEventKind::CallReceived) return;
    // Calls from before the exercise neither trigger an event nor count as a call to answer.
    if (event.tMs < startMs_) return;
    const EtherRecord call = decode_ether(event.record);
    const std::optional<CallKind> kind = call_kind_of(call);
    if (!kind) return;
    // Each new call replaces the last, so an answer refers to the newest call when it is handed
    // out, not to the one that triggered it.
    if (sent && *kind == CallKind::Individual) lastIndividual_ = call;
    if (sent && *kind == CallKind::Test) lastTest_ = call;
    const EventTrigger trigger = sent ? EventTrigger::AfterSent : EventTrigger::AfterReceived;
    for (Pending& p : pending_) {
        // A time once set is kept, so only the first call of the kind counts: sent at 20000 with a
        // delay of 5000, the event is due at 25000, and a second call at 22000 does not move it.
        // One call may time several events.
        if (p.dueMs || p.event.trigger != trigger || p.event.afterCall != *kind) continue;
        p.dueMs = event.tMs + p.event.delayMs;
    }
}

// Meant for answers only, as any kind but individual_ack gets the test call. The pointer leads
// into this object, and the next matching call changes what it shows.
const EtherRecord* Scenario::answered_by(const ExerciseEvent& event) const {
    const std::optional<EtherRecord>& call =
        event.call == CallKind::IndividualAck ? lastIndividual_ : lastTest_;
    return call ? &*call : nullptr;
}

std::vector<EtherRecord> Scenario::due(std::int64_t nowMs) {
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        if (p.given || !p.dueMs || *p.dueMs > nowMs) continue;
        // An answer that names no sender waits for the trainee's call it answers.
        if (is_answer(p.event.call) && p.event.from.empty() && !answered_by(p.event)) continue;
        ready.push_back(i);
    }
    // Sorting indexes stably keeps the file's order among equal times and leaves `pending_` itself
    // in place.
    std::stable_sort(ready.begin(), ready.end(), [&](std::size_t a, std::size_t b) {
        return *pending_[a].dueMs < *pending_[b].dueMs;
    });
    std::vector<EtherRecord> calls;
    for (std::size_t i : ready) {
        Pending& p = pending_[i];
        const EtherRecord* answered = is_answer(p.event.call) ? answered_by(p.event) : nullptr;
        calls.push_back(event_call_record(p.event, ownMmsi_, answered));
        p.given = true;
    }
    return calls;
}

// Events still waiting for their trigger do not count, so an empty result can change once the
// trainee's set sends or receives a call.
std::optional<std::int64_t> Scenario::next_due_ms() const {
    std::optional<std::int64_t> next;
    for (const Pending& p : pending_) {
        if (p.given || !p.dueMs) continue;
        if (!next || *p.dueMs < *next) next = p.dueMs;
    }
    return next;
}

}  // namespace brelvan
