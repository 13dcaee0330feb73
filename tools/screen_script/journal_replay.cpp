#include "tools/screen_script/journal_replay.h"

#include <cctype>
#include <deque>
#include <string_view>
#include <utility>

#include "controller/keys.h"
#include "panel/core/panel_layout.h"

namespace brelvan {
namespace {

// The program's controller tick.
constexpr std::int64_t kTickMs = 10;
// A path the journal names may come a tick or two later in the replay: its ticks do not fall
// on the same milliseconds as the program's timer did.
constexpr int kLateTicks = 3;
// A longer pause between two events is passed over at once but for its last minute, which is
// ticked through (every time-out of the set is shorter), so that a journal with a gap of days
// is replayed as fast as one without.
constexpr std::int64_t kTickedPauseMs = 60 * 1000;
// A key let go sooner after its press was pressed, not held.
constexpr std::int64_t kHeldMs = 500;

// What the replayed controller reports: the keys it took and the paths it reached, in order,
// until the replay has matched them with the journal's.
class ReplayListener final : public SessionObserver {
  public:
    void on_event(const JournalEvent& event) override {
        if (event.kind == JournalEventKind::Key) keys.push_back(event.key);
        if (event.kind == JournalEventKind::Path) {
            paths.push_back(event.text);
            reached.push_back(event.text);
            newScreen = true;
        }
    }
    std::deque<int> keys;
    std::deque<std::string> paths;  // not yet matched with the journal's
    std::vector<std::string> reached;
    bool newScreen = false;
};

bool is_digits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

class Replay {
  public:
    Replay(ReplayStation& station, const ScreenSink& onScreen)
        : station_(station), controller_(station.controller()), onScreen_(onScreen) {}

    ReplayResult run(const std::vector<JournalEvent>& events) {
        start(events);
        for (const JournalEvent& event : events) {
            run_until(event.tMs);
            apply(event);
            show_new_screen();
            if (event.tMs > result_.endMs) result_.endMs = event.tMs;
        }
        controller_.set_observer(nullptr);
        result_.paths = std::move(listener_.reached);
        return std::move(result_);
    }

  private:
    // The set as the journal's first session_start found it, then the first screen.
    void start(const std::vector<JournalEvent>& events) {
        const JournalEvent* first = nullptr;
        for (const JournalEvent& event : events) {
            if (event.kind == JournalEventKind::SessionStart) {
                first = &event;
                break;
            }
        }
        const bool conditions = first != nullptr && first->version != 0;
        station_.activate(conditions ? first->clockStart : 0.0);
        Station& station = controller_.station();
        if (conditions) {
            station.settings.controllerVersion = first->version;
            station.ownMmsi = first->mmsi;
            station.ownPosition = first->position;
            fill_book(station.settings.individualBook, first->entries);
            fill_book(station.settings.groupBook, first->groupEntries);
        }
        if (first != nullptr) {
            controller_.state().channelNumber = first->channel;
            station.settings.channelGroup = first->channelGroup;
            if (!first->on) {
                controller_.state().powered = false;
                controller_.path().clear();
                controller_.host().show_display_picture(false);
            }
        }
        result_.startConditions = conditions;
        // The first picture drawn with the start conditions in place.
        controller_.SessionTimerTimer();
        controller_.set_observer(&listener_);
        listener_.paths.clear();
        listener_.reached.clear();
        listener_.keys.clear();
        listener_.newScreen = false;
        ReplayScreen opening{0, controller_.path().text(), {}};
        if (onScreen_) onScreen_(opening);
        result_.screens.push_back(std::move(opening));
    }

    static void fill_book(AddressBook& book, const std::vector<AddressEntry>& entries) {
        book = AddressBook{};
        for (std::size_t i = 0; i < entries.size() && i < book.size(); ++i)
            book[i] = entries[i];
    }

    std::int64_t now_ms() const { return controller_.session_ms(); }

    // The next tick of the 10-ms timer, on its own grid however the events fell between.
    void tick() {
        const std::int64_t step = nextTickMs_ - now_ms();
        if (step > 0) station_.advance_ms(step);
        nextTickMs_ += kTickMs;
        controller_.SessionTimerTimer();
        show_new_screen();
    }

    // The ticks up to the event's moment, then the clock to the moment itself.
    void run_until(std::int64_t tMs) {
        if (tMs - nextTickMs_ > kTickedPauseMs) {
            // The next tick moves the clock over the pause.
            nextTickMs_ = tMs - kTickedPauseMs;
        }
        while (nextTickMs_ <= tMs)
            tick();
        const std::int64_t rest = tMs - now_ms();
        if (rest > 0) station_.advance_ms(rest);
    }

    void apply(const JournalEvent& event) {
        switch (event.kind) {
            case JournalEventKind::Key:
                key(event.key);
                break;
            case JournalEventKind::Input:
                input(event.text, event.key, event.tMs);
                break;
            case JournalEventKind::CallReceived:
                station_.receive(decode_ether(event.record));
                break;
            case JournalEventKind::Path:
                check_path(event);
                break;
            default:
                // What the controller did (power, channel, calls sent, books) follows from
                // the inputs; the exercise's start and end change nothing on the set.
                break;
        }
    }

    // A key the replay's controller took already (one that the knob or CH16 put into the
    // buffer) is the same key; any other is pressed now.
    void key(int code) {
        if (!listener_.keys.empty()) {
            listener_.keys.pop_front();
            return;
        }
        note_input(key_code_name(code));
        const char c = static_cast<char>(code);
        controller_.state().keyReleased = true;  // each key of the journal is a fresh press
        if (c >= KEY_0 && c <= KEY_9) {
            controller_.put_digit(c);
        } else {
            controller_.put_buffer(c);
        }
        if (!listener_.keys.empty()) listener_.keys.pop_front();
    }

    void input(const std::string& name, int knobPosition, std::int64_t tMs) {
        note_press_or_release(name, tMs);
        KeyInput& keys = station_.key_input();
        if (name == kInputKnobDown) {
            station_.press_knob();
        } else if (name == kInputKnobUp) {
            station_.release_knob();
        } else if (name == kInputTurnLeft || name == kInputTurnRight) {
            // The knob to the very position number it reached, so that the steps after it
            // count from the same one; a line without it, the step's direction.
            if (knobPosition >= -3 && knobPosition <= 40) {
                station_.turn_to(knobPosition);
            } else {
                station_.turn(name == kInputTurnLeft);
            }
        } else if (name == kInputDistressDown) {
            keys.distress_pressed();
        } else if (name == kInputDistressUp) {
            keys.distress_released();
        } else if (name == kInputCh16Down) {
            keys.picture_pressed(PICTURE_CH16);
        } else if (name == kInputCh16Up) {
            keys.picture_released(PICTURE_CH16);
        } else if (name == kInputF12) {
            keys.key_down(PcKey::F12);
            keys.key_up(PcKey::F12);
        }
    }

    // A key let go right after its press is named as the script names a press ("KNOB"); one
    // held longer as its hold ("hold KNOB 2.0").
    void note_press_or_release(const std::string& name, std::int64_t tMs) {
        constexpr std::string_view kPress = "press ";
        constexpr std::string_view kRelease = "release ";
        if (name.starts_with(kPress)) pressMs_ = tMs;
        if (name.starts_with(kRelease) && !inputs_.empty() &&
            inputs_.back() == std::string(kPress) + name.substr(kRelease.size())) {
            const std::string key = name.substr(kRelease.size());
            const std::int64_t held = tMs - pressMs_;
            if (held < kHeldMs) {
                inputs_.back() = key;
            } else {
                inputs_.back() = "hold " + key + " " + std::to_string(held / 1000) + "." +
                                 std::to_string(held / 100 % 10);
            }
            return;
        }
        note_input(name);
    }

    void note_input(const std::string& name) {
        if (is_digits(name) && !inputs_.empty() && is_digits(inputs_.back())) {
            inputs_.back() += name;
        } else {
            inputs_.push_back(name);
        }
    }

    void check_path(const JournalEvent& event) {
        for (int late = 0; listener_.paths.empty() && late < kLateTicks; ++late)
            tick();
        if (listener_.paths.empty()) {
            result_.divergences.push_back({event.tMs, event.text, controller_.path().text()});
            return;
        }
        std::string reached = std::move(listener_.paths.front());
        listener_.paths.pop_front();
        if (reached != event.text)
            result_.divergences.push_back({event.tMs, event.text, std::move(reached)});
    }

    void show_new_screen() {
        if (!listener_.newScreen) return;
        listener_.newScreen = false;
        ReplayScreen screen{now_ms(), controller_.path().text(), std::move(inputs_)};
        inputs_.clear();
        if (onScreen_) onScreen_(screen);
        result_.screens.push_back(std::move(screen));
    }

    ReplayStation& station_;
    Controller& controller_;
    const ScreenSink& onScreen_;
    ReplayListener listener_;
    ReplayResult result_;
    std::vector<std::string> inputs_;
    std::int64_t pressMs_ = 0;
    std::int64_t nextTickMs_ = kTickMs;
};

}  // namespace

std::string key_code_name(int key) {
    switch (static_cast<char>(key)) {
        case KEY_ENT:
            return "ENT";
        case KEY_CH16:
            return "CH16";
        case KEY_SOFT1:
            return "SOFT1";
        case KEY_SOFT2:
            return "SOFT2";
        case KEY_SOFT3:
            return "SOFT3";
        case KEY_SOFT4:
            return "SOFT4";
        case KEY_LEFT:
            return "LEFT";
        case KEY_UP:
            return "UP";
        case KEY_RIGHT:
            return "RIGHT";
        case KEY_DOWN:
            return "DOWN";
        case KEY_CLEAR:
            return "CLEAR";
        case KEY_MENU:
            return "MENU";
        default:
            break;
    }
    if (key >= KEY_0 && key <= KEY_9) return std::string(1, static_cast<char>(key));
    return "key " + std::to_string(key);
}

ReplayResult replay_journal(const std::vector<JournalEvent>& events, ReplayStation& station,
                            const ScreenSink& onScreen) {
    return Replay(station, onScreen).run(events);
}

}  // namespace brelvan
