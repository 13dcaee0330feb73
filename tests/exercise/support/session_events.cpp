/*
 * Builds journal events and radio call records for the exercise tests, so that a test can write a
 * session as a plain list. Event builders start from event_of, which stamps time and kind, then
 * fill the fields that kind needs. A call is first made as an EtherRecord, and call_sent or
 * call_received encodes it into the event. The calls build on one another: a cancel starts as an
 * alert and an acknowledgement as an individual call, with later assignments overriding the first.
 */
#include "exercise/support/session_events.h"

#include "station/code_tables.h"

namespace brelvan::test {
namespace {

// Fields other than time and kind keep their defaults, so a caller must fill in whatever its kind
// carries.
JournalEvent event_of(std::int64_t tMs, JournalEventKind kind) {
    JournalEvent event;
    event.tMs = tMs;
    event.kind = kind;
    return event;
}

// Degrees and minutes share one number and the decimals of the minute count in ten-thousandths: 54
// 10.5 becomes 5410 and 5000, 010 50.2 becomes 1050 and 2000.
PositionRecord some_position() {
    PositionRecord position;
    position.hour = 10;
    position.minute = 15;
    position.latitude = 5410;
    position.latitudeFraction = 5000;
    position.longitude = 1050;
    position.longitudeFraction = 2000;
    return position;
}

}  // namespace

JournalEvent exercise_start(std::int64_t tMs, const std::string& id) {
    JournalEvent event = event_of(tMs, JournalEventKind::ExerciseStart);
    event.text = id;
    return event;
}

JournalEvent exercise_end(std::int64_t tMs, const std::string& id) {
    JournalEvent event = event_of(tMs, JournalEventKind::ExerciseEnd);
    event.text = id;
    return event;
}

JournalEvent call_sent(std::int64_t tMs, const EtherRecord& call) {
    JournalEvent event = event_of(tMs, JournalEventKind::CallSent);
    event.record = encode_ether(call);
    return event;
}

JournalEvent call_received(std::int64_t tMs, const EtherRecord& call) {
    JournalEvent event = event_of(tMs, JournalEventKind::CallReceived);
    event.record = encode_ether(call);
    return event;
}

JournalEvent channel_changed(std::int64_t tMs, int channel, int channelGroup) {
    JournalEvent event = event_of(tMs, JournalEventKind::Channel);
    event.channel = channel;
    event.channelGroup = channelGroup;
    return event;
}

JournalEvent power(std::int64_t tMs, bool on) {
    JournalEvent event = event_of(tMs, JournalEventKind::Power);
    event.on = on;
    return event;
}

JournalEvent path(std::int64_t tMs, const std::string& maskPath) {
    JournalEvent event = event_of(tMs, JournalEventKind::Path);
    event.text = maskPath;
    return event;
}

JournalEvent book_changed(std::int64_t tMs, int book, std::vector<AddressEntry> entries) {
    JournalEvent event = event_of(tMs, JournalEventKind::BookChanged);
    event.book = book;
    event.entries = std::move(entries);
    return event;
}

// Category and channel are narrowed to one byte, so values must lie within 0 to 255.
EtherRecord individual_call(const std::string& to, int category, int channelAsSent) {
    EtherRecord call;
    call.destination = to;
    call.sender = "211234560";
    call.callType = CALL_INDIVIDUAL;
    call.category = static_cast<std::uint8_t>(category);
    call.channel = static_cast<std::uint8_t>(channelAsSent);
    return call;
}

EtherRecord distress_alert(const std::string& own, int nature, bool withPosition) {
    EtherRecord call;
    call.sender = own;
    call.distressMmsi = own;
    call.callType = CALL_DISTRESS;
    call.category = CATEGORY_DISTRESS;
    call.channel = 16;
    call.nature = static_cast<std::uint8_t>(nature);
    if (withPosition) call.position = some_position();
    return call;
}

EtherRecord distress_cancel(const std::string& own) {
    // Nature 1 and a position are fixed here; only the acknowledgement field set below tells the
    // cancel from the alert it starts as.
    EtherRecord call = distress_alert(own, 1, true);
    call.acknowledgement = 1;
    return call;
}

EtherRecord test_call(const std::string& to) {
    EtherRecord call;
    call.destination = to;
    call.sender = "211234560";
    call.callType = CALL_TEST;
    call.category = CATEGORY_SAFETY;
    call.channel = 8;
    return call;
}

EtherRecord individual_ack(const std::string& from, const std::string& to, bool able) {
    EtherRecord call = individual_call(to, CATEGORY_ROUTINE, 8);
    // Replaces the fixed sender that individual_call has filled in.
    call.sender = from;
    call.acknowledgement = 1;
    call.comply = able ? 1 : 0;
    return call;
}

}  // namespace brelvan::test
