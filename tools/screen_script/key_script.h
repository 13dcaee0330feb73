// The little language of the screen tool: one step a line, a key name ("MENU", "ENT",
// "SOFT1" ...), digits ("123"), "hold <key> <seconds>", "knob", "turn-left", "turn-right",
// "wait <seconds>", "shot <name>", or a comment after '#'. Keys are pressed on the panel the
// way the trainee presses them: key pictures, the knob and the distress key. "receive <type>
// [options]" places a call of another station addressed to this one (received_call.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/screen_script/received_call.h"

namespace brelvan {

// What a key name stands for on the panel.
struct PanelKey {
    enum class Kind { Picture, Knob, Distress };
    Kind kind = Kind::Picture;
    int picture = 0;  // Picture: the key picture's index
};

struct ScriptStep {
    enum class Kind { Press, Hold, Digits, TurnLeft, TurnRight, Wait, Shot, Receive };
    Kind kind = Kind::Press;
    PanelKey key;               // Press, Hold
    std::string digits;         // Digits
    double seconds = 0.0;       // Hold, Wait
    ReceivedCallStep received;  // Receive
    std::string name;           // Shot: picture name; every step: its text for the listing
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
