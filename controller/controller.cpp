#include "controller/controller.h"

#include <cmath>
#include <utility>

#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr int kKeyNonePassesAtStart = 4;

}  // namespace

Controller::Controller(Station& station, Lcd& lcd, const Clock& clock, RandomSource& random,
                       Sounds& sounds, ControllerHost& host, const Catalogue& catalogue)
    : station_(station),
      lcd_(lcd),
      clock_(clock),
      random_(random),
      sounds_(sounds),
      host_(host),
      catalogue_(catalogue) {}

int Controller::seconds_since_mark() const {
    return brelvan::seconds_since_mark(state_.stateMark, clock_.now());
}

void Controller::SessionTimerTimer() {
    int passes = 0;
    for (;;) {
        const std::string startPath = state_.maskPath.text();
        state_.passKey = take_key();
        if (observer_ != nullptr) report_key(state_.passKey);
        loop_noise();
        compute_ack_flags();
        power_hold();
        if (state_.wait.active) {
            // The key of this pass is lost, as every key pressed while a state waits.
            end_wait_when_due();
        } else if (state_.powered && !state_.reentrancyMark) {
            state_.reentrancyMark = true;
            host_.restore_pointer();
            run_state_blocks();
            state_.reentrancyMark = false;
        }
        ++passes;
        if (observer_ != nullptr) report_changes();
        if (state_.maskPath.text() == startPath || passes >= kMaxPassesPerTick) break;
    }
    passesInLastTick_ = passes;
}

char Controller::take_key() {
    if (state_.keyBuffer.empty()) return KEY_NONE;
    const char key = state_.keyBuffer.front();
    state_.keyBuffer.erase(0, 1);
    return key;
}

void Controller::queue_key(char key) {
    if (state_.keyBuffer.size() < kMaxKeyBufferLength) state_.keyBuffer += key;
}

// A running receiver noise loops: once it has played to its end it starts again. A
// switched-off set makes no sound.
void Controller::loop_noise() {
    if (!state_.powered || !station_.settings.otherBeeps) return;
    SoundPlayer& noise = sounds_.noise();
    if (has_ended(noise)) noise.play();
}

// Received calls addressed to this station that a DSC CALLS menu can acknowledge.
void Controller::compute_ack_flags() {
    state_.individualAckPending = false;
    state_.testAckPending = false;
    for (const CallLogEntry& entry : station_.otherRxLog) {
        if (entry.call.sender.empty() || entry.call.destination != station_.ownMmsi) continue;
        if (entry.call.callType == CALL_TEST) {
            state_.testAckPending = true;
        } else {
            state_.individualAckPending = true;
        }
    }
}

// Holding the knob centre for 1.5 s switches the controller on or off, also while it is off.
// Switched off, the set falls silent; switched on, an open squelch makes its noise again.
void Controller::power_hold() {
    if (!state_.powerHold || seconds_since_mark() <= 1) return;
    state_.powerHold = false;
    state_.powered = !state_.powered;
    if (state_.powered) {
        state_.maskPath.set("POWERON1");
        lcd_.buffer().levelOverlay = false;
        lcd_.buffer().bigChannel = false;
        set_state_mark();
        host_.show_display_picture(true);
        if (sounds_.noise_mark() == 1 && station_.settings.otherBeeps) sounds_.noise().play();
    } else {
        state_.maskPath.clear();
        host_.show_display_picture(false);
        for (std::size_t i = 0; i < kSoundCount; ++i)
            sounds_.player(static_cast<SoundId>(i)).stop();
    }
}

// A block runs when it recognises the path as it stands at that moment (an earlier block of
// the pass may have changed it); the rules of every path always run.
// Each block tests the path at the moment it is reached: a block that changed the path hands
// over to the later blocks that recognise the new one.
void Controller::run_state_blocks() {
    recognise_path();
    for (std::size_t i = 0; i < catalogue_.blocks.size(); ++i) {
        if (recognised_[i] == 0) continue;
        catalogue_.blocks[i].run(*this);
        // Only a block that ran can have changed the path.
        recognise_path();
    }
    leave_unknown_path();
}

void Controller::recognise_path() {
    if (recognised_.size() == catalogue_.blocks.size() && state_.maskPath.text() == recognisedPath_)
        return;
    recognisedPath_ = state_.maskPath.text();
    recognised_.resize(catalogue_.blocks.size());
    for (std::size_t i = 0; i < catalogue_.blocks.size(); ++i) {
        const StateBlock& b = catalogue_.blocks[i];
        recognised_[i] =
            b.recognises == nullptr || b.recognises == no_path || b.recognises(state_.maskPath);
    }
    knownPath_ = recognised_path(catalogue_, state_.maskPath);
}

// A path that no block recognises (a screen that is not there) would leave the last picture
// frozen on the display: the controller goes back to the main channel screen instead.
void Controller::leave_unknown_path() {
    if (state_.maskPath.empty()) return;
    if (state_.maskPath.text() == recognisedPath_ ? knownPath_
                                                  : recognised_path(catalogue_, state_.maskPath))
        return;
    host_.debug_message("no screen for the mask path \"" + state_.maskPath.text() +
                        "\": back to the main channel screen");
    state_.maskPath.clear();
}

void Controller::put_buffer(char key) {
    if (state_.keyReleased) {
        state_.lastKeyTime = clock_.now();
        state_.keyReleased = false;
    }
    queue_key(key);
    if (state_.powered && station_.settings.keyBeep) sounds_.key_beep().play();
    SessionTimerTimer();
}

void Controller::put_digit(char digit) {
    queue_key(digit);
    SessionTimerTimer();
}

void Controller::wait_seconds(double seconds, StateRule then) {
    state_.wait.active = true;
    state_.wait.start = clock_.now();
    state_.wait.milliseconds = static_cast<int>(std::lround(seconds * 1000.0));
    state_.wait.then = then;
    state_.wait.heldCallerName.reset();
}

// The wait is over once its whole milliseconds have passed (counted to the nearest one, so
// that a clock moved in 10-ms steps ends it on the step it reaches the time). The rule that
// goes on runs inside the re-entrancy mark like any state block; it runs even when the set
// was switched off meanwhile, and power-on then replaces its path.
void Controller::end_wait_when_due() {
    const double elapsed = (clock_.now() - state_.wait.start) * kSecondsPerDay * 1000.0;
    if (std::llround(elapsed) < state_.wait.milliseconds) return;
    TimedWait done = std::move(state_.wait);
    state_.wait = TimedWait{};
    if (done.then != nullptr) {
        state_.reentrancyMark = true;
        done.then(*this);
        state_.reentrancyMark = false;
    }
    if (done.heldCallerName) show_received_call(*done.heldCallerName);
}

void Controller::present_received_call(const std::string& callerName) {
    if (observer_ != nullptr) report_record(JournalEventKind::CallReceived, station_.incomingCall);
    show_received_call(callerName);
}

void Controller::show_received_call(const std::string& callerName) {
    if (state_.wait.active) {
        state_.wait.heldCallerName = callerName;
        state_.keyBuffer.clear();
        return;
    }
    // The trainee is sending a distress alert: the countdown goes on (see distress_held_call).
    if (state_.maskPath.last_masken_weg() == "DISTRESS") {
        state_.distress.heldCallerName = callerName;
        state_.keyBuffer.clear();
        return;
    }
    state_.maskPath.set("RECEIVE");
    state_.keyBuffer.clear();
    state_.callerName = callerName;
}

// The ether carries an intership channel in two digits (see transmit_call of the ether).
void Controller::transmit_call() {
    if (observer_ != nullptr) {
        EtherRecord onAir = station_.outgoingCall;
        onAir.channel = static_cast<std::uint8_t>(onAir.channel % 100);
        report_record(JournalEventKind::CallSent, onAir);
    }
    host_.transmit_call();
}

void Controller::set_observer(SessionObserver* observer) {
    observer_ = observer;
    sessionStart_ = clock_.now();
    take_reported_state();
}

void Controller::take_reported_state() {
    reported_.path = state_.maskPath.text();
    reported_.powered = state_.powered;
    reported_.channel = state_.channelNumber;
    reported_.channelGroup = station_.settings.channelGroup;
}

std::int64_t Controller::session_ms() const {
    return std::llround((clock_.now() - sessionStart_) * kSecondsPerDay * 1000.0);
}

void Controller::report(JournalEvent event) {
    if (observer_ == nullptr) return;
    event.tMs = session_ms();
    observer_->on_event(event);
}

void Controller::report_session_start(const std::string& what) {
    take_reported_state();
    JournalEvent event;
    event.kind = JournalEventKind::SessionStart;
    event.text = what;
    event.on = state_.powered;
    event.channel = state_.channelNumber;
    event.channelGroup = station_.settings.channelGroup;
    // What a replay of the journal starts from.
    event.version = station_.settings.controllerVersion;
    event.mmsi = station_.ownMmsi;
    event.position = station_.ownPosition;
    event.clockStart = sessionStart_;
    for (const AddressEntry& entry : station_.settings.individualBook)
        if (!entry.mmsi.empty()) event.entries.push_back(entry);
    for (const AddressEntry& entry : station_.settings.groupBook)
        if (!entry.mmsi.empty()) event.groupEntries.push_back(entry);
    report(std::move(event));
}

void Controller::report_key(char key) {
    if (key == KEY_NONE || key == KEY_CONSUMED) return;
    JournalEvent event;
    event.kind = JournalEventKind::Key;
    event.key = static_cast<unsigned char>(key);
    report(std::move(event));
}

void Controller::report_record(JournalEventKind kind, const EtherRecord& call) {
    JournalEvent event;
    event.kind = kind;
    event.record = encode_ether(call);
    report(std::move(event));
}

// What a pass (or the knob, the distress key, a dialog between passes) changed: the power
// first, then the screen, then the channel, each once.
void Controller::report_changes() {
    if (state_.powered != reported_.powered) {
        reported_.powered = state_.powered;
        JournalEvent event;
        event.kind = JournalEventKind::Power;
        event.on = state_.powered;
        report(std::move(event));
    }
    if (state_.maskPath.text() != reported_.path) {
        reported_.path = state_.maskPath.text();
        JournalEvent event;
        event.kind = JournalEventKind::Path;
        event.text = reported_.path;
        report(std::move(event));
    }
    const int group = station_.settings.channelGroup;
    if (state_.channelNumber != reported_.channel || group != reported_.channelGroup) {
        reported_.channel = state_.channelNumber;
        reported_.channelGroup = group;
        JournalEvent event;
        event.kind = JournalEventKind::Channel;
        event.channel = reported_.channel;
        event.channelGroup = group;
        report(std::move(event));
    }
}

void Controller::FormActivate() {
    state_.knobMode = 1;
    host_.fill_display_picture();

    state_.keyBuffer.assign(kKeyNonePassesAtStart, KEY_NONE);
    state_.channelNumber = 16;
    state_.distressNature = 1;

    for (std::string& row : lcd_.buffer().text)
        row.assign(kDisplayColumns, ' ');

    host_.lay_out_window();
    host_.start_session_timer();

    state_.maskPath.clear();
    set_state_mark();
    lcd_.buffer().bigChannel = true;
    state_.powered = true;
    host_.show_display_picture(true);

    host_.load_activation_values(station_);
    station_.settings.ch16HighPower = true;
    station_.atisId = "9211020726";

    const char* family =
        is_m423_family(station_.settings.controllerVersion) ? "Kolvra4   " : "Kolvra3   ";
    host_.set_main_caption(family + station_.ownMmsi);

    host_.open_ether_and_start_poll();
}

}  // namespace brelvan
