// The little language of the screen tool: one step a line, a key name ("MENU", "ENT",
// "SOFT1" ...), digits ("123"), "wait <seconds>", "shot <name>", or a comment after '#'.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brelvan {

struct ScriptStep {
    enum class Kind { Keys, Digits, Wait, Shot };
    Kind kind = Kind::Keys;
    std::string keys;      // key codes (Keys) or digit characters (Digits)
    double seconds = 0.0;  // Wait
    std::string name;      // Shot: picture name; every step: its text for the listing
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The key code of a key name (case-insensitive), or nothing for an unknown name.
std::optional<char> key_code_of(const std::string& name);

// Parses a whole script; on the first bad line, the error instead.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};
ParsedScript parse_key_script(const std::string& text);

// A file name fragment for a step: letters, digits, '-' and '_' only.
std::string step_file_label(const ScriptStep& step);

}  // namespace brelvan
