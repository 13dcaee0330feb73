// One [[event]]: when it happens and the call another station makes then.
#include <set>

#include "exercise/exercise_reader.h"

namespace brelvan::exercise_reader {
namespace {

using toml_fields::refuse;

// A distress relay is missing here on purpose: it can go to one station or to all ships, so
// read_destination lets it carry a "to".
bool goes_to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

// These answers may leave out "from"; event() then stores an empty string in its place.
bool is_answer(CallKind kind) {
    return kind == CallKind::IndividualAck || kind == CallKind::TestAck;
}

// Fills the trigger and the times that belong to it. With after = { sent = ... } and delay =
// "1m30s" the event becomes AfterSent with delayMs 90000; without a delay it is due at once, with
// delayMs 0.
void read_trigger(const Fields& fields, ExerciseEvent& event) {
    const bool hasAt = fields.has("at");
    const bool hasAfter = fields.has("after");
    // Equal flags cover both wrong cases in one test: neither key given, or both.
    if (hasAt == hasAfter) {
        refuse(fields.source(), "[[event]] needs either \"at\" or \"after\" (one of them)");
    }
    if (hasAt) {
        if (fields.has("delay")) {
            refuse(fields.at("delay"),
                   "\"delay\" in [[event]] goes with \"after\"; with \"at\" the time is given");
        }
        event.trigger = EventTrigger::At;
        event.atMs = *duration(fields, "at");
        return;
    }
    const toml::table* after = fields.table("after");
    const Fields anchor(*after, "\"after\" of [[event]]");
    anchor.only({"sent", "received"});
    if (anchor.has("sent") == anchor.has("received")) {
        refuse(anchor.source(),
               "\"after\" of [[event]] needs either sent = \"<call>\" or "
               "received = \"<call>\" (one of them)");
    }
    const bool sent = anchor.has("sent");
    event.trigger = sent ? EventTrigger::AfterSent : EventTrigger::AfterReceived;
    event.afterCall = *call_kind(anchor, sent ? "sent" : "received");
    event.delayMs = duration(fields, "delay").value_or(0);
}

// Needs event.call to be set already, since the call kind decides whether "to" is allowed and what
// it may say. Leaving event.to unset means this station, which is different from an empty string.
void read_destination(const Fields& fields, ExerciseEvent& event) {
    if (!fields.has("to")) return;
    const std::string word(call_kind_word(event.call));
    if (goes_to_all_ships(event.call)) {
        refuse(fields.at("to"), "a call \"" + word + "\" goes to all ships; it takes no \"to\"");
    }
    // "each": every trainee, as if the line were left out (a class is run one scheduler a
    // trainee).
    if (fields.text("to") == "each") return;
    // For any other call kind "all_ships" falls through to mmsi and is refused there, as it is not
    // nine digits.
    if (event.call == CallKind::DistressRelay && fields.text("to") == "all_ships") {
        event.to = std::string();
        return;
    }
    event.to = mmsi(fields, "to");
}

}  // namespace

// Reads the trigger first, then the call kind, because the checks on the remaining fields depend
// on that kind.
ExerciseEvent event(const toml::table& table) {
    const Fields fields(table, "[[event]]");
    fields.only({"at", "after", "delay", "from", "to", "call", "category", "nature", "channel",
                 "position", "comply", "reason", "distress_mmsi"});
    ExerciseEvent event;
    // Kept so that a later check across the whole exercise can still point at this entry.
    event.line = static_cast<int>(table.source().begin.line);
    read_trigger(fields, event);

    const std::optional<CallKind> kind = call_kind(fields, "call");
    if (!kind) fields.refuse_missing("call");
    event.call = *kind;
    const std::string word(call_kind_word(event.call));

    // The list in fields.only holds the keys of all kinds together; this narrows it to those the
    // given kind takes, so a stray key is refused rather than stored unused.
    const std::set<std::string_view> allowed = call_kind_fields(event.call);
    for (std::string_view key :
         {"category", "nature", "channel", "position", "comply", "reason", "distress_mmsi"}) {
        if (fields.has(key) && !allowed.contains(key)) {
            refuse(fields.at(key), "a call \"" + word + "\" takes no \"" + std::string(key) + "\"");
        }
    }

    const std::optional<std::string> from = mmsi(fields, "from");
    if (!from && !is_answer(event.call)) fields.refuse_missing("from");
    event.from = from.value_or("");
    read_destination(fields, event);
    // A group call with to = "each" ends here too, since read_destination leaves event.to unset
    // for it.
    if (event.call == CallKind::Group && !event.to) fields.refuse_missing("to");

    event.category = category(fields, "category");
    event.nature = nature(fields, "nature");
    event.channel = channel(fields, "channel", true);
    // This tests whether a channel was given, not its number, so channel 0 (no information)
    // satisfies it.
    if (!event.channel && (event.call == CallKind::Individual || event.call == CallKind::Group)) {
        fields.refuse_missing("channel");
    }
    event.comply = fields.boolean("comply");
    event.reason = reason(fields, "reason");
    event.distressMmsi = mmsi(fields, "distress_mmsi");
    if (event.call == CallKind::DistressRelay && !event.distressMmsi) {
        fields.refuse_missing("distress_mmsi");
    }
    if (const toml::table* where = fields.table("position")) {
        event.position = position(*where, "\"position\" of [[event]]", false, nullptr);
    }
    return event;
}

}  // namespace brelvan::exercise_reader
