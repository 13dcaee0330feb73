// Opening the on-screen keyboard. Every value the trainee types (a name, an MMSI, a
// position) goes through it; the screen that needs the value opens it with one of the three
// calls below and takes the value back when the editor's completion reaches its next step.
//
// Text (names, MMSIs of the address book), text handler, path ending with "|INPUT":
//   open_text_input pushes "INPUT". FINISH appends the completion suffix to the path
//   ("CHANNAME|INPUT" + "V" -> "CHANNAME|INPUTV"); the opener's block for the new path reads
//   editor_value(c) and stores it. BACK / CLEAR leave without a value: "INPUT" and the mask
//   before it are removed, then one more character ("M1|IIDA|ADD|INPUT" -> "M1|IID"); from a
//   second editor step ("...|INPUT|A|INPUT") back to the screen that opened the first one.
//   EXIT clears the path.
//
// Ship and station IDs, ID handler, path ending with "IM":
//   open_id_input extends the last mask by "IM" ("M0A1TS" -> "M0A1TSIM"). FINISH calls the
//   opener's IdFinish with the value; it changes the path to go on, or leaves it to keep the
//   editor open (a refused MMSI). BACK / CLEAR remove "IM" (and the masks "DRDTRSID" and
//   "M0A0A|0" that open it by themselves).
//
// Positions, position handler, the fixed steps "POSINPUTLAT2", "|LON2", "|PTIME2":
//   open_position_input pushes "POSINPUTLAT" (station) or "CSPOSINPUTLAT" (outgoing call);
//   the editor's latitude step takes over in the same pass. The editor stores latitude,
//   longitude and time in the target itself; after the time step the station's input returns
//   to "M1" (DSC SETTINGS) and the call's input pops its three steps.
#pragma once

#include <optional>
#include <string>

#include "controller/editor/editor_state.h"

namespace brelvan {

class Controller;

struct TextInputRequest {
    int mode = kModeLetters;   // 0 (MMSI), 4, 5, 6 or 14, 15, 16 (table label only)
    std::string value;         // the text to edit; filled with blanks to the template length
    std::string charTemplate;  // per position "9" a digit, "C" any character, other: fixed
    int cursor = 1;
    std::string prompt;  // "NAME:", "MMSI", "NAME"
    // Title bar of the editor; without one the current screen title stays.
    std::optional<std::string> screenTitle;
    std::string completionSuffix;  // "V", "|A", "|V"
    bool knobLevel = false;        // knob mode 2 (channel name); otherwise the knob stays
};

struct IdInputRequest {
    int mode = kModeDigits;  // 0, or 7 with "NO ID"
    std::string value;       // nine characters ("---------", "0--------")
    int cursor = 1;
    int lowestCursor = 1;  // the left arrow stops here ("0--------": 2)
    std::string prompt;    // "IND ID:", "GRP ID:", "MMSI:", "DTRS ID:"
    std::optional<std::string> screenTitle;
    std::string savedValue;       // what "NO ID" puts back
    IdFinish onFinish = nullptr;  // FINISH: the opener's next step
};

// Sets the editor state (focus on row 1 column 1), draws the editor, pushes "INPUT" and
// consumes the pass key.
void open_text_input(Controller& c, const TextInputRequest& request);
// Sets the editor state (focus on row 1 column 1), knob mode 2, draws the editor, extends
// the last mask by "IM" and consumes the pass key.
void open_id_input(Controller& c, const IdInputRequest& request);
// Chooses the target and pushes the first step of the position input. The station's input
// also takes the screen title "POSITION INPUT"; the call's shows the selection title.
void open_position_input(Controller& c, PositionTarget target);

// The value being edited, or the one the last completion left.
const std::string& editor_value(const Controller& c);

}  // namespace brelvan
