/*
 * Moves one watch per criterion, kept at the same index, from open to met or missed. An event
 * first closes the windows that ran out before it, then updates the tracked state of the set, and
 * only then is weighed against the open criteria; when time passes without an event, the first of
 * these steps runs alone. Deciding one criterion can anchor, close or decide others, so both the
 * weighing and the closing repeat until nothing more follows. Events and times must come in order,
 * because a decision is not taken back.
 */
#include "exercise/judge.h"

#include <algorithm>

#include "exercise/criterion_match.h"

namespace brelvan {

std::string Assessment::score() const {
    return std::to_string(met) + "/" + std::to_string(total);
}

// Names are resolved to indexes once. An unknown id stays -1: as `before` it sets no close, and as
// `after` it leaves the criterion without an anchor, to be decided at the end.
Judge::Judge(Exercise exercise) : exercise_(std::move(exercise)) {
    const std::size_t n = exercise_.criteria.size();
    watches_.resize(n);
    afterIndex_.assign(n, -1);
    beforeIndex_.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const Criterion& c = exercise_.criteria[i];
        if (c.after.kind == AnchorKind::Criterion) afterIndex_[i] = index_of(c.after.criterion);
        if (!c.before.empty()) beforeIndex_[i] = index_of(c.before);
    }
}

int Judge::index_of(const std::string& id) const {
    for (std::size_t i = 0; i < exercise_.criteria.size(); ++i) {
        if (exercise_.criteria[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void Judge::on_event(const JournalEvent& event) {
    if (ended_) return;
    if (started()) {
        // This must come before `track`: windows that ran out are decided on the state the set had
        // then, not on the change this event brings. An event past the time limit ends the
        // exercise here and is dropped.
        close_until(event.tMs);
        if (ended_) return;
    }
    // Counted before the start too, so the first event has number 1 and differs from the 0 an
    // anchor gets when `start` is called before any event.
    ++eventCount_;
    track(event);
    // Before the start, events only keep the set's state up to date; none can meet a criterion.
    if (!started()) {
        if (event.kind == JournalEventKind::ExerciseStart) start(event.tMs);
        return;
    }
    if (event.kind == JournalEventKind::ExerciseEnd) {
        finish(event.tMs);
        return;
    }
    evaluate(&event, event.tMs);
}

void Judge::track(const JournalEvent& event) {
    switch (event.kind) {
        case JournalEventKind::SessionStart:
            set_.channel = event.channel;
            set_.channelGroup = event.channelGroup;
            set_.on = event.on;
            break;
        case JournalEventKind::Channel:
            set_.channel = event.channel;
            set_.channelGroup = event.channelGroup;
            break;
        case JournalEventKind::Power:
            set_.on = event.on;
            break;
        case JournalEventKind::BookChanged:
            (event.book == 0 ? set_.individualBook : set_.groupBook) = event.entries;
            break;
        case JournalEventKind::Path:
            set_.path = event.text;
            break;
        default:
            break;
    }
}

void Judge::start(std::int64_t nowMs) {
    if (started()) return;
    startMs_ = nowMs;
    // The set as the exercise starts it; later events report any change.
    const ExerciseStation& station = exercise_.station;
    if (station.channel) set_.channel = *station.channel;
    if (station.channelGroup) set_.channelGroup = *station.channelGroup;
    // Unlike the channel and group, the books are replaced even when the exercise lists no
    // entries, so earlier book events do not count.
    set_.individualBook = station.individualBook;
    set_.groupBook = station.groupBook;
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (exercise_.criteria[i].after.kind == AnchorKind::Start) {
            watches_[i].anchorMs = nowMs;
            watches_[i].anchorEvent = eventCount_;
        }
    }
    // With no event to weigh, this meets the state and path criteria that already hold at the
    // start.
    evaluate(nullptr, nowMs);
}

void Judge::advance(std::int64_t nowMs) {
    if (started() && !ended_) close_until(nowMs);
}

// An exercise without criteria counts as decided at once.
bool Judge::decided() const {
    return std::all_of(watches_.begin(), watches_.end(),
                       [](const Watch& w) { return w.status != Status::Open; });
}

std::optional<std::int64_t> Judge::deadline_ms() const {
    if (!startMs_) return std::nullopt;
    return *startMs_ + exercise_.timeLimitMs;
}

void Judge::decide(std::size_t i, Status status, std::int64_t atMs) {
    watches_[i].status = status;
    watches_[i].decidedMs = atMs;
    watches_[i].decidedEvent = eventCount_;
}

void Judge::decide_as_at_end(std::size_t i, std::int64_t atMs) {
    const bool never = exercise_.criteria[i].kind == CriterionKind::NeverSent;
    decide(i, never ? Status::Met : Status::Missed, atMs);
}

// The earlier of the two limits: anchored at 10000 with 30000 to go, the window closes at 40000,
// or at 25000 if the `before` criterion was met then. No value means it stays open until the end.
// The `before` limit holds even without an anchor.
std::optional<std::int64_t> Judge::close_of(std::size_t i) const {
    const Watch& w = watches_[i];
    std::optional<std::int64_t> close = w.closeMs;
    const std::optional<std::int64_t>& within = exercise_.criteria[i].withinMs;
    if (w.anchorMs && within) {
        const std::int64_t end = *w.anchorMs + *within;
        close = close ? std::min(*close, end) : end;
    }
    return close;
}

bool Judge::matches(std::size_t i, const EtherRecord* sent) const {
    const Criterion& c = exercise_.criteria[i];
    switch (c.kind) {
        case CriterionKind::Sent:
        case CriterionKind::NeverSent:
            // A call that set this anchor carries the same event number and is passed over, so one
            // call cannot meet both a criterion and its follower. State and path have no such test
            // and may be met at the moment of anchoring.
            return sent != nullptr && watches_[i].anchorEvent != eventCount_ &&
                   call_matches(c.call, *sent);
        case CriterionKind::State: {
            const StatePattern& s = c.state;
            // A field the pattern leaves out matches any value.
            return (!s.channel || *s.channel == set_.channel) &&
                   (!s.channelGroup || *s.channelGroup == set_.channelGroup) &&
                   (!s.power || *s.power == set_.on) &&
                   book_contains(set_.individualBook, s.individualBook) &&
                   book_contains(set_.groupBook, s.groupBook);
        }
        case CriterionKind::Path:
            return path_matches(c.path, set_.path);
    }
    return false;
}

void Judge::evaluate(const JournalEvent* event, std::int64_t nowMs) {
    // The call of the event, decoded once for every criterion.
    std::optional<CallKind> received;
    std::optional<EtherRecord> sent;
    if (event != nullptr && event->kind == JournalEventKind::CallReceived) {
        received = call_kind_of(decode_ether(event->record));
    } else if (event != nullptr && event->kind == JournalEventKind::CallSent) {
        sent = decode_ether(event->record);
    }
    // Meeting one criterion can anchor another: repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < watches_.size(); ++i) {
            Watch& w = watches_[i];
            if (w.status != Status::Open) continue;
            const Criterion& c = exercise_.criteria[i];
            if (!w.anchorMs) {
                if (c.after.kind == AnchorKind::Received && received == c.after.received) {
                    w.anchorMs = nowMs;
                    w.anchorEvent = eventCount_;
                } else if (c.after.kind == AnchorKind::Criterion && afterIndex_[i] >= 0) {
                    const Watch& other = watches_[static_cast<std::size_t>(afterIndex_[i])];
                    // The miss is passed on with its time, so a whole chain of followers is
                    // decided in one call.
                    if (other.status == Status::Missed) {
                        decide_as_at_end(i, other.decidedMs);
                        changed = true;
                        continue;
                    }
                    if (other.status != Status::Met) continue;
                    w.anchorMs = other.decidedMs;
                    w.anchorEvent = other.decidedEvent;
                } else {
                    continue;
                }
                changed = true;
            }
            // Reached in the same round that set the anchor, so a state that already holds is met
            // without waiting for another event.
            if (matches(i, sent ? &*sent : nullptr)) {
                decide(i, c.kind == CriterionKind::NeverSent ? Status::Missed : Status::Met, nowMs);
                changed = true;
            }
        }
        // Only a met criterion closes the window; a missed one leaves it open. As this runs after
        // the matching above, and a window is closed only once its moment has passed, being met at
        // the same millisecond still counts.
        for (std::size_t i = 0; i < watches_.size(); ++i) {
            const int b = beforeIndex_[i];
            if (b < 0 || watches_[i].closeMs) continue;
            const Watch& other = watches_[static_cast<std::size_t>(b)];
            if (other.status == Status::Met) watches_[i].closeMs = other.decidedMs;
        }
    }
}

// The exercise must have started, as the deadline is read without a check.
void Judge::close_until(std::int64_t nowMs) {
    const std::int64_t deadline = *deadline_ms();
    // The windows that closed before now, earliest first; each may anchor or decide others.
    for (;;) {
        std::optional<std::size_t> first;
        std::int64_t firstClose = 0;
        for (std::size_t i = 0; i < watches_.size(); ++i) {
            if (watches_[i].status != Status::Open) continue;
            const std::optional<std::int64_t> close = close_of(i);
            // A window closing exactly now stays open for events of this millisecond.
            if (!close || *close >= nowMs || *close > deadline) continue;
            if (!first || *close < firstClose) {
                first = i;
                firstClose = *close;
            }
        }
        if (!first) break;
        decide_as_at_end(*first, firstClose);
        // Weighed at the closing time, not at `nowMs`, so followers start on time: a never_sent
        // met at 40000 anchors a follower with 10000 to go, which closes at 50000 even if the next
        // event comes at 60000. That is why windows are taken one at a time, earliest first.
        evaluate(nullptr, firstClose);
    }
    // An event exactly at the deadline is still judged. `finish` calls back with the deadline
    // itself, so this does not recurse again.
    if (nowMs > deadline) finish(deadline);
}

void Judge::finish(std::int64_t endMs) {
    if (ended_) return;
    close_until(endMs);
    ended_ = true;
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (watches_[i].status == Status::Open) decide_as_at_end(i, endMs);
    }
}

Assessment Judge::assessment(std::int64_t nowMs) const {
    // The end is played out on a copy, so the running judge goes on unchanged and can be asked
    // again.
    Judge last = *this;
    // Without a start there would be no deadline; starting now lets a state that already holds
    // count as met at 0.
    if (!last.started()) last.start(nowMs);
    if (!last.ended_) last.finish(std::min(nowMs, *last.deadline_ms()));
    Assessment result;
    result.exercise = exercise_.id;
    // Only a missed essential criterion clears this, so an exercise with none passes.
    result.passed = true;
    result.total = static_cast<int>(watches_.size());
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        const Criterion& c = exercise_.criteria[i];
        const Watch& w = last.watches_[i];
        CriterionResult r;
        r.id = c.id;
        r.essential = c.essential;
        r.passed = w.status == Status::Met;
        if (r.passed) {
            r.atMs = w.decidedMs - *last.startMs_;
            ++result.met;
        } else {
            r.feedback = c.feedback;
            r.feedbackEn = c.feedbackEn;
            if (c.essential) result.passed = false;
        }
        result.criteria.push_back(std::move(r));
    }
    return result;
}

Assessment judge(const Exercise& exercise, const std::vector<JournalEvent>& events,
                 std::int64_t endMs) {
    Judge judge(exercise);
    const bool marked = std::any_of(events.begin(), events.end(), [](const JournalEvent& e) {
        return e.kind == JournalEventKind::ExerciseStart;
    });
    // The start has to precede the first event, or the calls would only be tracked and not
    // weighed.
    if (!marked) judge.start(0);
    for (const JournalEvent& event : events)
        judge.on_event(event);
    return judge.assessment(endMs);
}

}  // namespace brelvan
