// The simulated DSC controller: one state machine driven by the 10-ms controller tick.
// Its whole screen state is the mask path; every key is one character in the KeyBuffer and
// each pass of the tick takes one of them and lets the state blocks of the catalogue react.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/address_book/address_book_state.h"
#include "controller/calls/calls_state.h"
#include "controller/controller_host.h"
#include "controller/distress/distress_state.h"
#include "controller/editor/editor_state.h"
#include "controller/keys.h"
#include "controller/logs/logs_state.h"
#include "controller/mask_path.h"
#include "controller/menus/menu_view.h"
#include "controller/reception/reception_state.h"
#include "controller/settings/settings_state.h"
#include "controller/sound.h"
#include "controller/state_table.h"
#include "journal/journal_event.h"
#include "panel/core/lcd.h"
#include "panel/core/screen_texts.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

inline constexpr std::size_t kMaxKeyBufferLength = 255;
// A tick ends after this many passes even while the path keeps changing, so that two
// blocks that hand the path to each other cannot hang the window.
inline constexpr int kMaxPassesPerTick = 512;
inline constexpr int kNoChannelSlot = 69;

// A state that waits without a nested event loop (the TRANSMITTING screen's 3 s): until the
// time is up the passes run no state block, the keys they take are lost and the picture stays;
// then the rule that goes on runs once.
struct TimedWait {
    bool active = false;
    double start = 0.0;  // days
    int milliseconds = 0;
    StateRule then = nullptr;
    // A received call handed over while waiting; it is shown once the wait has gone on.
    std::optional<std::string> heldCallerName;
};

// The controller state the state blocks share. Time stamps are days (Clock).
struct ControllerState {
    MaskPath maskPath;      // "" is the main channel screen
    std::string keyBuffer;  // queued key codes, oldest first, at most 255
    char passKey = KEY_NONE;
    bool powered = false;
    bool powerHold = false;       // the centre of the knob is held down
    bool reentrancyMark = false;  // the state blocks of a pass are running
    double stateMark = 0.0;       // set when a timed state begins
    double lastKeyTime = 0.0;     // most recent fresh key press
    bool keyReleased = true;      // the next key press is a fresh one
    int ch16KeyState = 0;         // 0 idle, 1 held on the main screen, 2 handled
    double ch16PressTime = 0.0;
    std::array<bool, 4> softKeyHeld{};
    int knobMode = 1;               // 1 select (UP/DOWN), 2 level (LEFT/RIGHT)
    int knobAction = 0;             // 0 idle, 1 the knob is being turned, 2 its centre is pressed
    double distressDeadline = 0.0;  // press of the distress key + 4 s
    bool callChannel = false;
    int channelNumber = 16;
    int channelSlot = 16;  // 1..69, 69 when the number is not in the channel table
    int mainBandPage = 1;  // 1..13
    bool scanOn = false;
    bool busyFlag = false;         // receiver noise on: the channel is busy
    double scanStepTime = 0.0;     // when the scan last took a step
    bool starBeepStarted = false;  // the favourite key started the star beep
    bool individualAckPending = false;
    bool testAckPending = false;
    int distressNature = 1;    // the remembered nature of a distress alert
    std::string callerName;    // the sender shown on the reception screens
    EditorState editor;        // the on-screen keyboard (text, ID and position input)
    LogsState logs;            // the call log entry opened last
    CallsState calls;          // composing, sending and waiting for an acknowledgement
    DistressState distress;    // the alert's pause, waiting functions and a call held meanwhile
    ReceptionState reception;  // answering a received call
    TimedWait wait;
    AddressBookState addressBook;  // the MMSI typed for an address book entry

    MenuView menuView;          // the one menu object, overwritten by the active menu
    MenuMemories menuMemories;  // where each menu was left

    SettingsState settingsScreens;  // the settings screens: the UTC offset being edited
};

class Controller {
  public:
    Controller(Station& station, Lcd& lcd, const Clock& clock, RandomSource& random, Sounds& sounds,
               ControllerHost& host, const Catalogue& catalogue = standard_catalogue());
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // The controller tick: passes until a pass leaves the path as it found it.
    void SessionTimerTimer();
    // A key from the panel or the keyboard: renews the last key time of a fresh press,
    // queues the key (a full buffer keeps its first 255), beeps while the set is on, and runs
    // a tick at once.
    void put_buffer(char key);
    // A digit typed on the PC keyboard: queued and a tick at once, without the key beep and
    // without renewing the last key time.
    void put_digit(char digit);
    // The controller start-up, run when the controller window is first activated (a later
    // return to the window goes on where the controller was).
    void FormActivate();
    // The reception poll hands over a call it has logged: the path becomes "RECEIVE", the
    // key buffer is emptied and the caller name is kept for the reception screens. A call
    // handed over while a state waits (a transmission) is held and shown when the wait is
    // over, after the step that follows it, so that this step does not hide it; one handed
    // over while the distress key is held is shown if the key is let go before the alert
    // goes out, and otherwise left to the log (see distress_held_call).
    void present_received_call(const std::string& callerName);
    // A call held during the distress countdown shown once the key was let go early: it was
    // reported when it came, so its showing is no reception of its own.
    void show_held_call(const std::string& callerName) { show_received_call(callerName); }

    // The SEND step's hand-over of the outgoing call to the ether (ControllerHost::transmit_call),
    // reported to the observer first as the record goes on the ether.
    void transmit_call();

    // Whoever listens to the session (the journal, an exercise's judge); null: nobody, and
    // nothing is reported. Setting one starts the session's time at the clock's now and takes
    // the set's state as it stands, so that only what changes from here on is reported: each
    // key a pass takes, each new mask path, power on/off, channel and channel group (compared
    // after every pass), and the calls sent and received.
    void set_observer(SessionObserver* observer);
    SessionObserver* observer() const { return observer_; }
    // Milliseconds since the session started (since set_observer).
    std::int64_t session_ms() const;
    // Hands an event to the observer, stamped with the session's time; others that report
    // into the same session (the shell, an exercise) use this too.
    void report(JournalEvent event);
    // The session_start event: what started, the set's power and channel now, and the start
    // conditions a replay of the session needs (version, own MMSI and position, the books, the
    // clock at the session's start).
    void report_session_start(const std::string& what);

    // Starts a timed wait: for the next seconds no state block runs and the keys taken are
    // lost, then `then` runs once in the pass that finds the time up (see TimedWait).
    void wait_seconds(double seconds, StateRule then);
    bool waiting() const { return state_.wait.active; }

    // The mask path as the blocks use it.
    MaskPath& path() { return state_.maskPath; }
    const MaskPath& path() const { return state_.maskPath; }
    std::string last_masken_weg() const { return state_.maskPath.last_masken_weg(); }
    std::string last2_masken_weg() const { return state_.maskPath.last2_masken_weg(); }
    std::string last3_masken_weg() const { return state_.maskPath.last3_masken_weg(); }

    ControllerState& state() { return state_; }
    const ControllerState& state() const { return state_; }
    ScreenTexts& texts() { return texts_; }
    Station& station() { return station_; }
    const Station& station() const { return station_; }
    StationSettings& settings() { return station_.settings; }
    Lcd& lcd() { return lcd_; }
    LcdSurface& surface() { return lcd_.surface(); }
    const Clock& clock() const { return clock_; }
    RandomSource& random() { return random_; }
    Sounds& sounds() { return sounds_; }
    ControllerHost& host() { return host_; }
    const MainScreenRules& main_screen_rules() const { return catalogue_.mainScreen; }

    double now() const { return clock_.now(); }
    // Whole seconds since the state mark, halves to even.
    int seconds_since_mark() const;
    void set_state_mark() { state_.stateMark = clock_.now(); }

    // Passes run by the most recent tick (a nested tick counts its own).
    int passes_in_last_tick() const { return passesInLastTick_; }

  private:
    char take_key();
    void queue_key(char key);
    void loop_noise();
    void compute_ack_flags();
    void power_hold();
    void run_state_blocks();
    // Brings recognised_ up to the path as it is now.
    void recognise_path();
    void end_wait_when_due();
    void leave_unknown_path();
    void show_received_call(const std::string& callerName);
    void report_key(char key);
    void report_record(JournalEventKind kind, const EtherRecord& call);
    void report_changes();
    void take_reported_state();

    Station& station_;
    Lcd& lcd_;
    const Clock& clock_;
    RandomSource& random_;
    Sounds& sounds_;
    ControllerHost& host_;
    Catalogue catalogue_;
    ControllerState state_;
    ScreenTexts texts_;
    int passesInLastTick_ = 0;

    // What the observer was told last; the passes compare with it.
    struct ReportedState {
        std::string path;
        bool powered = false;
        int channel = 0;
        int channelGroup = 0;
    };
    SessionObserver* observer_ = nullptr;
    double sessionStart_ = 0.0;  // days
    ReportedState reported_;
    // What the blocks' path tests said of the path recognisedPath_: one entry a block, 1 when
    // it runs. The tests look at the path alone, so their answers hold as long as the path
    // stays the same; a pass on a still screen asks none of them again.
    std::string recognisedPath_;
    std::vector<unsigned char> recognised_;
    bool knownPath_ = false;  // some block recognises recognisedPath_ as its own
};

}  // namespace brelvan
