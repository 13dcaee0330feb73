#include "controller/editor/text_input.h"

#include "controller/controller.h"
#include "controller/editor/editor_pass.h"
#include "controller/editor/editor_tables.h"
#include "controller/editor/grid_walk.h"

namespace brelvan {
namespace {

constexpr std::string_view kInputSuffix = "|INPUT";

// The template character at a 1-based position; a fixed one beyond the template.
char template_at(const EditorState& e, int position) {
    const auto index = static_cast<std::size_t>(position - 1);
    return position >= 1 && index < e.charTemplate.size() ? e.charTemplate[index] : '\0';
}

bool editable(char templateChar) {
    return templateChar == '9' || templateChar == 'C';
}

int template_length(const EditorState& e) {
    return static_cast<int>(e.charTemplate.size());
}

// A character typed at the cursor where the template allows it; the cursor moves on, or from
// the last position the focus goes to FINISH.
void enter_character(EditorState& e, char ch) {
    const char allowed = template_at(e, e.cursor);
    const bool isDigit = ch >= '0' && ch <= '9';
    if (!((allowed == '9' && isDigit) || allowed == 'C')) return;
    const auto index = static_cast<std::size_t>(e.cursor - 1);
    if (index >= e.value.size()) return;
    e.value[index] = ch;
    if (e.cursor < template_length(e)) {
        ++e.cursor;
    } else {
        e.focus = {kBottomRow, kFieldFinish};
    }
}

// DELETE removes the character before the cursor and keeps the length with a blank at the
// end.
void delete_before_cursor(EditorState& e) {
    if (template_at(e, e.cursor) != 'C' || e.cursor <= 1) return;
    const auto index = static_cast<std::size_t>(e.cursor - 2);
    if (index >= e.value.size()) return;
    e.value.erase(index, 1);
    e.value.push_back(' ');
    --e.cursor;
}

// BACK leaves the editor without a value: "INPUT" and the mask before it go, then one more
// character, which takes the address book's MMSI step ("M1|IIDA|ADD|INPUT") back to its list
// ("M1|IID"). A second editor step ("...|ADD|INPUT|A|INPUT") goes back to the screen that
// opened the first one ("...|ADD"), and the channel name ("CHANNAME|INPUT") to the main
// screen.
void go_back(MaskPath& path) {
    path.pop_mask();
    path.pop_mask();
    if (path.path_ends_with(kInputSuffix)) {
        path.pop_mask();
        return;
    }
    if (!path.empty()) {
        const std::string& text = path.text();
        path.set(text.substr(0, text.size() - 1));
    }
}

void press_bottom_field(Controller& c, EditorState& e) {
    switch (e.focus.column) {
        case kFieldLeftArrow:
            if (e.cursor > 1 && editable(template_at(e, e.cursor - 1))) --e.cursor;
            break;
        case kFieldRightArrow:
            if (e.cursor < template_length(e)) ++e.cursor;
            break;
        case kFieldSpace:
            if (is_text_table_mode(e.mode) && template_at(e, e.cursor) == 'C') {
                enter_character(e, ' ');
            }
            break;
        case kFieldFour:
            if (is_text_table_mode(e.mode)) delete_before_cursor(e);
            break;
        case kFieldFinish:
            c.path().extend(e.completionSuffix);
            break;
        default:
            break;
    }
}

void press_focused_field(Controller& c, EditorState& e) {
    if (e.focus.row == kBottomRow) {
        press_bottom_field(c, e);
    } else {
        enter_character(e, table_character(e.mode, e.focus));
    }
}

}  // namespace

void text_input(Controller& c) {
    if (!c.path().path_ends_with(kInputSuffix)) return;
    EditorState& e = c.state().editor;
    editor_pass(c, go_back, [&](char key) {
        if (key == KEY_SOFT4 && is_text_table_mode(e.mode)) {
            // The label on this key names the table it switches to.
            e.mode = next_table_mode(e.mode);
            e.focus = {1, 1};
        } else if (key == KEY_ENT || key == KEY_SOFT4) {
            press_focused_field(c, e);
        } else if (is_digit_key(key)) {
            // A digit typed on the PC keyboard goes where the grid's digit would go.
            enter_character(e, key);
        } else if (is_arrow_key(key)) {
            e.focus =
                is_text_family(e.mode) ? text_walk(e.focus, key) : digit_walk(e.focus, key, false);
        }
    });
}

}  // namespace brelvan
