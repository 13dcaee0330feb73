/*
 * Runs an exercise for a whole class by splitting its events into parts, each with its own
 * Scenario. Events that name no station are repeated in one part per trainee; the rest share a
 * single part whose trainee is empty. start builds the scenarios, after which heard feeds them the
 * calls on the channel and due collects the calls they give. The caller passes in the time, and
 * elapsed_ms turns it into exercise time without the pauses.
 */
#include "instructor/class_timeline.h"

#include <algorithm>

namespace brelvan {
namespace {

bool goes_to_all_ships(CallKind kind) {
    return kind == CallKind::AllShips || kind == CallKind::Distress ||
           kind == CallKind::DistressCancel || kind == CallKind::DistressAck;
}

}  // namespace

// The scheduler puts the trainee in where the event names no station.
bool goes_to_each_trainee(const ExerciseEvent& e) {
    // A distress acknowledgement is addressed through distressMmsi, so it is tested before `to`.
    if (e.call == CallKind::DistressAck) return !e.distressMmsi.has_value();
    return !e.to.has_value() && !goes_to_all_ships(e.call);
}

ClassTimeline::ClassTimeline(Exercise exercise, std::vector<std::string> trainees)
    : trainees_(std::move(trainees)) {
    // Both copies keep everything of the exercise but its events.
    Exercise once = exercise;
    once.events.clear();
    Exercise each = exercise;
    each.events.clear();
    for (const ExerciseEvent& e : exercise.events) {
        (goes_to_each_trainee(e) ? each : once).events.push_back(e);
    }
    if (!once.events.empty()) parts_.push_back(Part{std::string(), once, nullptr, 0});
    if (!each.events.empty()) {
        for (const std::string& t : trainees_)
            parts_.push_back(Part{t, each, nullptr, 0});
    }
}

void ClassTimeline::start(std::int64_t nowMs) {
    started_ = running_ = true;
    startMs_ = nowMs;
    pausedMs_ = 0;
    for (Part& p : parts_) {
        // Fresh scenarios drop all earlier progress, so start also begins a running exercise anew.
        p.scenario = std::make_unique<Scenario>(p.events, p.trainee, 0);
        p.given = 0;
    }
}

void ClassTimeline::pause(std::int64_t nowMs) {
    // A second pause must not move pausedAtMs_, or the time between the two would count as
    // exercise time.
    if (!running_) return;
    running_ = false;
    pausedAtMs_ = nowMs;
}

void ClassTimeline::resume(std::int64_t nowMs) {
    if (!started_ || running_) return;
    pausedMs_ += nowMs - pausedAtMs_;
    running_ = true;
}

std::int64_t ClassTimeline::elapsed_ms(std::int64_t nowMs) const {
    if (!started_) return 0;
    // While paused the time stands still at the pause. Started at 1000, paused at 4000 and resumed
    // at 6000, the exercise is at 7000 - 1000 - 2000 = 4000 ms when the clock shows 7000.
    const std::int64_t end = running_ ? nowMs : pausedAtMs_;
    return end - startMs_ - pausedMs_;
}

void ClassTimeline::heard(const EtherRecord& call, std::int64_t nowMs) {
    if (!running_) return;
    JournalEvent event;
    event.tMs = elapsed_ms(nowMs);
    event.record = encode_ether(call);
    for (Part& p : parts_) {
        if (!p.scenario) continue;
        // In the shared part a call from any listed trainee counts as sent; in a trainee's part
        // only that trainee's own does.
        const bool fromTrainee = p.trainee.empty() ? std::find(trainees_.begin(), trainees_.end(),
                                                               call.sender) != trainees_.end()
                                                   : call.sender == p.trainee;
        if (fromTrainee) {
            event.kind = JournalEventKind::CallSent;
            p.scenario->on_event(event);
            continue;
        }
        // An empty destination means all ships, so such a call reaches every trainee's part but
        // the sender's. The shared part has no trainee to receive anything.
        if (!p.trainee.empty() && (call.destination == p.trainee || call.destination.empty())) {
            event.kind = JournalEventKind::CallReceived;
            p.scenario->on_event(event);
        }
    }
}

std::vector<TimelineCall> ClassTimeline::due(std::int64_t nowMs) {
    std::vector<TimelineCall> calls;
    if (!running_) return calls;
    const std::int64_t at = elapsed_ms(nowMs);
    for (Part& p : parts_) {
        for (EtherRecord& r : p.scenario->due(at)) {
            calls.push_back(TimelineCall{at, p.trainee, std::move(r)});
            ++p.given;
        }
    }
    return calls;
}

std::optional<std::int64_t> ClassTimeline::next_due_at(std::int64_t nowMs) const {
    if (!running_) return std::nullopt;
    std::optional<std::int64_t> next;
    for (const Part& p : parts_) {
        const std::optional<std::int64_t> t = p.scenario->next_due_ms();
        if (t && (!next || *t < *next)) next = t;
    }
    if (!next) return std::nullopt;
    // Converts back to the caller's clock; a call already overdue gives nowMs, not a time in the
    // past.
    return nowMs + std::max<std::int64_t>(0, *next - elapsed_ms(nowMs));
}

bool ClassTimeline::finished() const {
    for (const Part& p : parts_) {
        if (p.given < static_cast<int>(p.events.events.size())) return false;
    }
    // With no parts at all, the timeline is finished as soon as it is started.
    return started_;
}

}  // namespace brelvan
