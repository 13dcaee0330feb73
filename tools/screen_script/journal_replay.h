// A session replayed from its journal: a headless controller set to the journal's start
// conditions and fed with its inputs at their recorded times (the keys through the key
// buffer, the knob, the distress key, CH16 and F12 through key input, the received calls as
// the reception poll hands them over), ticking every 10 ms of simulated time in between.
// Every mask path the journal names is checked against the path the replay reached; what
// differs is noted. Without Qt: the station it drives is given through ReplayStation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "journal/journal_event.h"

namespace brelvan {

// The station a replay drives (the screen tool's headless station).
class ReplayStation {
  public:
    virtual ~ReplayStation() = default;
    virtual Controller& controller() = 0;
    virtual KeyInput& key_input() = 0;
    // The controller start-up with the clock at `clockStart` (days; 0: the station's own).
    virtual void activate(double clockStart) = 0;
    // The simulated clock moves on; nothing else happens.
    virtual void advance_ms(std::int64_t ms) = 0;
    // The knob's centre pushed / let go; one knob step.
    virtual void press_knob() = 0;
    virtual void release_knob() = 0;
    virtual void turn(bool left) = 0;
    virtual void turn_to(int knobPosition) = 0;
    // A call for this station, handed over as the reception poll does.
    virtual void receive(const EtherRecord& call) = 0;
};

// A screen the replay passed through: when it was reached (ms since the session's start),
// its mask path, and the inputs since the screen before (named as the screen tool's scripts
// name them: "MENU", "SOFT4", "123", "turn-left", "KNOB", "hold DISTRESS 5.0", and "press
// DISTRESS" for a key still held when the screen came).
struct ReplayScreen {
    std::int64_t tMs = 0;
    std::string path;
    std::vector<std::string> inputs;
};

struct ReplayDivergence {
    std::int64_t tMs = 0;
    std::string journalPath;  // the path the journal names
    std::string replayPath;   // the path the replay reached instead ("" where it reached none)
};

struct ReplayResult {
    std::vector<ReplayScreen> screens;
    std::vector<std::string> paths;  // every mask path the replay reached, in order
    std::vector<ReplayDivergence> divergences;
    bool startConditions = false;  // the journal held them (else the replay began from defaults)
    std::int64_t endMs = 0;        // the last event's time
};

// Called at each screen while the station shows it (the first: the screen at the start).
using ScreenSink = std::function<void(const ReplayScreen& screen)>;

// The name of a key code as the screen tool's scripts name its key ("ENT", "SOFT1", "7").
std::string key_code_name(int key);

ReplayResult replay_journal(const std::vector<JournalEvent>& events, ReplayStation& station,
                            const ScreenSink& onScreen);

}  // namespace brelvan
