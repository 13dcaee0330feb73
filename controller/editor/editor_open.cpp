// Opening the editor: the opener's request becomes the editor state, the editor is drawn and
// the mask that selects its handler goes onto the path.
#include <algorithm>

#include "controller/controller.h"
#include "controller/editor/editor.h"
#include "controller/editor/editor_screen.h"
#include "controller/editor/id_input.h"
#include "controller/editor/text_input.h"

namespace brelvan {
namespace {

constexpr int kLevelKnob = 2;
constexpr auto kIdCharacters = static_cast<std::size_t>(kIdLength);

// The value keeps at least as many characters as the template allows to edit, so that every
// position the cursor can reach exists.
std::string fitted(const std::string& value, std::size_t length, char fill) {
    // The value is capped first and then padded, never cut down to the length: "AB" with length 4
    // becomes "AB" and two fills, while a value longer than the template keeps its extra
    // characters.
    std::string text = value.substr(0, std::min(value.size(), kMaxEditorValue));
    if (text.size() < length) text.append(length - text.size(), fill);
    return text;
}

void start(Controller& c, EditorState& e, int mode, const std::optional<std::string>& title) {
    e.mode = mode;
    e.focus = GridFocus{1, 1};
    if (title) c.texts().screenTitle = *title;
}

}  // namespace

void open_text_input(Controller& c, const TextInputRequest& request) {
    EditorState& e = c.state().editor;
    start(c, e, request.mode, request.screenTitle);
    e.charTemplate =
        request.charTemplate.substr(0, std::min(request.charTemplate.size(), kMaxEditorValue));
    e.value = fitted(request.value, e.charTemplate.size(), ' ');
    // The inner max keeps the upper bound at 1 for an empty template; std::clamp is undefined when
    // the upper bound lies below the lower one.
    e.cursor = std::clamp(request.cursor, 1, std::max(1, static_cast<int>(e.charTemplate.size())));
    e.lowestCursor = 1;
    e.prompt = request.prompt;
    e.completionSuffix = request.completionSuffix;
    // The state outlives each use, so the ID handler's callback from an earlier entry is removed
    // here, just as open_id_input clears the template and the suffix.
    e.idFinish = nullptr;
    if (request.knobLevel) c.state().knobMode = kLevelKnob;
    draw_editor(c);
    c.path().push_mask(kTextInputMask);
    c.state().passKey = KEY_CONSUMED;
}

void open_id_input(Controller& c, const IdInputRequest& request) {
    EditorState& e = c.state().editor;
    start(c, e, request.mode, request.screenTitle);
    e.charTemplate.clear();
    e.value = fitted(request.value, kIdCharacters, '-');
    e.savedValue = fitted(request.savedValue, kIdCharacters, '-');
    // The lowest position is settled first because it is the lower bound for the cursor: a request
    // with cursor 1 and lowest 2 starts at 2.
    e.lowestCursor = std::clamp(request.lowestCursor, 1, kIdLength);
    e.cursor = std::clamp(request.cursor, e.lowestCursor, kIdLength);
    e.prompt = request.prompt;
    e.completionSuffix.clear();
    e.idFinish = request.onFinish;
    c.state().knobMode = kLevelKnob;
    draw_editor(c);
    c.path().extend(kIdInputMask);
    c.state().passKey = KEY_CONSUMED;
}

void open_position_input(Controller& c, PositionTarget target) {
    // Only the target is stored and nothing is drawn; value, mode and cursor still hold what the
    // last use left until the latitude step sets them.
    c.state().editor.positionTarget = target;
    if (target == PositionTarget::Station) {
        c.texts().screenTitle = "POSITION INPUT";
        c.path().push_mask("POSINPUTLAT");
    } else {
        c.path().push_mask("CSPOSINPUTLAT");
    }
    c.state().passKey = KEY_CONSUMED;
}

// The reference points into the shared editor state, so the next opener overwrites what it shows;
// copy the value to keep it longer.
const std::string& editor_value(const Controller& c) {
    return c.state().editor.value;
}

}  // namespace brelvan
