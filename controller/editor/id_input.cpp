#include "controller/editor/id_input.h"

#include "controller/controller.h"
#include "controller/editor/editor_pass.h"
#include "controller/editor/editor_tables.h"
#include "controller/editor/grid_walk.h"

namespace brelvan {
namespace {

// A digit at the cursor; the cursor moves on, or from position 9 on the focus goes to
// FINISH.
void enter_digit(EditorState& e, char ch) {
    const auto index = static_cast<std::size_t>(e.cursor - 1);
    if (e.cursor < 1 || index >= e.value.size()) return;
    e.value[index] = ch;
    if (e.cursor < kIdLength) {
        ++e.cursor;
    } else {
        e.focus = {kBottomRow, kFieldFinish};
    }
}

// BACK: "IM" goes, and so do the masks that open the ID entry by themselves on every pass
// ("DRDTRSID", "M0A0A|0"), so that BACK does not land in the entry again.
void go_back(MaskPath& path) {
    const std::string& text = path.text();
    path.set(text.substr(0, text.size() - kIdInputMask.size()));
    if (path.last_masken_weg() == "DRDTRSID" || path == "M0A0A|0") path.pop_mask();
}

void press_bottom_field(Controller& c, EditorState& e) {
    switch (e.focus.column) {
        case kFieldLeftArrow:
            if (e.cursor > e.lowestCursor) --e.cursor;
            break;
        case kFieldRightArrow:
            if (e.cursor < kIdLength) ++e.cursor;
            break;
        case kFieldFour:
            if (e.mode == kModeDigitsNoId) {
                e.value = e.savedValue;
                e.cursor = e.lowestCursor;
            }
            break;
        case kFieldFinish:
            if (e.idFinish != nullptr) e.idFinish(c, e.value);
            break;
        default:
            break;
    }
}

}  // namespace

void id_input(Controller& c) {
    if (!c.path().path_ends_with(kIdInputMask)) return;
    EditorState& e = c.state().editor;
    editor_pass(c, go_back, [&](char key) {
        if (is_digit_key(key)) {
            enter_digit(e, key);
        } else if (key == KEY_ENT || key == KEY_SOFT4) {
            if (e.focus.row == kBottomRow) {
                press_bottom_field(c, e);
            } else {
                enter_digit(e, table_character(e.mode, e.focus));
            }
        } else if (is_arrow_key(key)) {
            e.focus = digit_walk(e.focus, key, e.mode == kModeDigitsNoId);
        }
    });
}

}  // namespace brelvan
