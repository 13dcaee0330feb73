// The little language of the screen tool: one step a line, a key name ("MENU", "ENT",
// "SOFT1" ...), digits ("123"), "hold <key> <seconds>", "knob", "turn-left", "turn-right",
// "press <key>" and "release <key>" (held down across the steps between, so that the
// distress countdown can be pictured), "wait <seconds>", "shot <name>", or a comment after
// '#'. Keys are pressed on the panel the way the trainee presses them: key pictures, the
// knob and the distress key. "receive <type> [options]" places a call of another station
// addressed to this one, as the reception poll does (received_call.h).
//
// With an exchange folder (--ether): "ether-call <type> [from=MMSI] [to=MMSI] [channel=N]
// [category=N]" appends a call of another station to its AETER.DAT, "poll" runs the
// reception poll at once (it also runs every simulated second while the script waits),
// "ether-list" lists the whole records the file holds, and "simulate <item>" chooses an item
// of the main window's "&Rufe" or "&Antworten" menu (a simulated station's call or answer,
// named as in ether/simulated_stations.h: "call-routine", "ack-able", ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ether/simulated_stations.h"
#include "tools/screen_script/received_call.h"

namespace brelvan {

// What a key name stands for on the panel.
struct PanelKey {
    enum class Kind { Picture, Knob, Distress };
    Kind kind = Kind::Picture;
    int picture = 0;  // Picture: the key picture's index
};

// A call of another station for "ether-call"; what is not given takes the call type's
// defaults (see ether_call_record).
struct EtherCallStep {
    std::string type;  // individual, group, all-ships, test, distress
    std::optional<std::string> from;
    std::optional<std::string> to;  // "to=" alone: all ships
    std::optional<int> channel;     // 0..255
    std::optional<int> category;    // 1..4
};

struct ScriptStep {
    enum class Kind {
        Press,
        Hold,
        KeyDown,
        KeyUp,
        Digits,
        TurnLeft,
        TurnRight,
        Wait,
        Shot,
        EtherCall,
        Poll,
        EtherList,
        Receive,
        Simulate
    };
    Kind kind = Kind::Press;
    PanelKey key;                                                // Press, Hold, KeyDown, KeyUp
    std::string digits;                                          // Digits
    double seconds = 0.0;                                        // Hold, Wait
    EtherCallStep call;                                          // EtherCall
    ReceivedCallStep received;                                   // Receive
    SimulatedCall simulated = SimulatedCall::IndividualRoutine;  // Simulate
    std::string name;  // Shot: picture name; every step: its text for the listing
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The panel key of a key name (case-insensitive), or nothing for an unknown name.
std::optional<PanelKey> panel_key_of(const std::string& name);

// Parses a whole script; on the first bad line, the error instead.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};
ParsedScript parse_key_script(const std::string& text);

// A file name fragment for a step: letters, digits, '-' and '_' only.
std::string step_file_label(const ScriptStep& step);

}  // namespace brelvan
