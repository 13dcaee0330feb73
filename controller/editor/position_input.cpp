/*
 * Runs a three-step dialog driven by the mask path: the path says which step is due, and the
 * shared editor state holds the value being typed. Opening a step fills that state from the stored
 * record, draws it and appends "2", so the same path then counts as running. While a step runs, a
 * key edits the value, moves the focus or presses a bottom field. FINISH writes the step's part of
 * the record and pushes the next opening mask, so the steps are chained through the path and not
 * by direct calls.
 */
#include "controller/editor/position_input.h"

#include <string>

#include "controller/controller.h"
#include "controller/editor/editor_pass.h"
#include "controller/editor/editor_screen.h"
#include "controller/editor/editor_tables.h"
#include "controller/editor/grid_walk.h"
#include "controller/editor/position_value.h"

namespace brelvan {
namespace {

constexpr std::string_view kStationLatitude = "POSINPUTLAT";
constexpr std::string_view kCallLatitude = "CSPOSINPUTLAT";
constexpr std::string_view kStationLongitudeOpen = "M1|POSINPUTLAT2|LON";
constexpr std::string_view kCallLongitudeOpen = "CSPOSINPUTLAT2|LON";
constexpr std::string_view kStationTimeOpen = "M1|POSINPUTLAT2|LON2|PTIME";
constexpr std::string_view kCallTimeOpen = "CSPOSINPUTLAT2|LON2|PTIME";
constexpr std::string_view kStationReturn = "M1";  // DSC SETTINGS
constexpr int kLevelKnob = 2;
constexpr int kStepsToPop = 3;

struct OpenStep {
    PositionStep step;
    PositionTarget target;
};

// Which step the path opens, if any.
bool step_to_open(const MaskPath& path, OpenStep& open) {
    const std::string last = path.last_masken_weg();
    if (last == kStationLatitude || last == kCallLatitude) {
        open = {PositionStep::Latitude,
                last == kCallLatitude ? PositionTarget::OutgoingCall : PositionTarget::Station};
        return true;
    }
    // The station's path is compared whole. As plain text "CSPOSINPUTLAT2|LON" also ends with
    // "POSINPUTLAT2|LON", so an ending test without "M1|" would not tell the two targets apart.
    if (path == kStationLongitudeOpen || path.path_ends_with(kCallLongitudeOpen)) {
        open = {PositionStep::Longitude, path == kStationLongitudeOpen
                                             ? PositionTarget::Station
                                             : PositionTarget::OutgoingCall};
        return true;
    }
    if (path == kStationTimeOpen || path.path_ends_with(kCallTimeOpen)) {
        open = {PositionStep::Time,
                path == kStationTimeOpen ? PositionTarget::Station : PositionTarget::OutgoingCall};
        return true;
    }
    return false;
}

// Which step runs on the path, if any, and for whom.
bool running_step(const MaskPath& path, OpenStep& running) {
    // The tail to compare grows by one mask per step, because "LON2" or "PTIME2" alone does not
    // say whose input it belongs to.
    const std::string last = path.last_masken_weg();
    const std::string last2 = path.last2_masken_weg();
    const std::string last3 = path.last3_masken_weg();
    std::string steps;
    if (last == "POSINPUTLAT2" || last == "CSPOSINPUTLAT2") {
        running.step = PositionStep::Latitude;
        steps = last;
    } else if (last2 == "POSINPUTLAT2|LON2" || last2 == "CSPOSINPUTLAT2|LON2") {
        running.step = PositionStep::Longitude;
        steps = last2;
    } else if (last3 == "POSINPUTLAT2|LON2|PTIME2" || last3 == "CSPOSINPUTLAT2|LON2|PTIME2") {
        running.step = PositionStep::Time;
        steps = last3;
    } else {
        return false;
    }
    // In all three cases the tail begins with the latitude mask, so one prefix test finds the
    // target: "CSPOSINPUTLAT2|LON2" gives the call, "POSINPUTLAT2|LON2" the station.
    running.target =
        steps.starts_with(kCallLatitude) ? PositionTarget::OutgoingCall : PositionTarget::Station;
    return true;
}

int mode_of_step(PositionStep step) {
    switch (step) {
        case PositionStep::Latitude:
            return kModeLatitude;
        case PositionStep::Longitude:
            return kModeLongitude;
        default:
            return kModeTime;
    }
}

const char* prompt_of_step(PositionStep step) {
    switch (step) {
        case PositionStep::Latitude:
            return "LAT:";
        case PositionStep::Longitude:
            return "LON:";
        default:
            return "TIME:";
    }
}

// Gives a reference into the station's data, so what store_position_step writes is stored at once
// and BACK does not undo it.
PositionRecord& target_record(Controller& c, PositionTarget target) {
    Station& station = c.station();
    return target == PositionTarget::Station ? station.ownPosition : station.outgoingCall.position;
}

// A digit at a digit position; the cursor goes to the next one (or to the hemisphere letter),
// and after the last digit of the time the focus goes to FINISH.
void enter_digit(EditorState& e, PositionStep step, char ch) {
    if (!is_digit_position(step, e.cursor)) return;
    const auto index = static_cast<std::size_t>(e.cursor - 1);
    if (index >= e.value.size()) return;
    e.value[index] = ch;
    // In the latitude the cursor jumps from 2 over the degree sign to 4, and from 10 to the letter
    // at 11. Only the time has nothing after its last digit, at 5, so there next equals the
    // cursor.
    const int next = next_editable(step, e.cursor);
    if (next == e.cursor) {
        e.focus = {kBottomRow, kFieldFinish};
    } else {
        e.cursor = next;
    }
}

void enter_hemisphere(EditorState& e, PositionStep step) {
    const char letter = table_character(e.mode, e.focus);
    const int position = letter_position(step);
    // A blank table field, the time step and a cursor that is not on the letter all leave the
    // value alone. The cursor stays put after a letter, so another one can replace it.
    if (letter == ' ' || position == 0 || e.cursor != position) return;
    const auto index = static_cast<std::size_t>(position - 1);
    if (index < e.value.size()) e.value[index] = letter;
}

// FINISH: an accepted value is stored and the next step opens; after the time the station's
// input returns to DSC SETTINGS and the call's to the screen that opened it.
void finish(Controller& c, EditorState& e, PositionStep step) {
    // A refused value leaves the path as it is, so the same step goes on with the text still in
    // the editor.
    if (!store_position_step(step, e.value, target_record(c, e.positionTarget))) return;
    switch (step) {
        case PositionStep::Latitude:
            c.path().push_mask("LON");
            break;
        case PositionStep::Longitude:
            c.path().push_mask("PTIME");
            break;
        default:
            if (e.positionTarget == PositionTarget::Station) {
                c.path().set(kStationReturn);
            } else {
                for (int i = 0; i < kStepsToPop; ++i)
                    c.path().pop_mask();
            }
            break;
    }
}

void press_bottom_field(Controller& c, EditorState& e, PositionStep step) {
    switch (e.focus.column) {
        case kFieldLeftArrow:
            e.cursor = previous_editable(step, e.cursor);
            break;
        case kFieldRightArrow:
            e.cursor = next_editable(step, e.cursor);
            break;
        case kFieldFour:
            // Only the text in the editor is blanked; the record changes when FINISH is pressed.
            // Dashes read as 0 there, so a blank value passes the check.
            e.value = blank_pattern(step);
            e.cursor = 1;
            break;
        case kFieldFinish:
            finish(c, e, step);
            break;
        default:
            break;
    }
}

// BACK: the latitude step returns to the screen that opened the input; the longitude and time
// steps open the step before afresh ("...|POSINPUTLAT2|LON2" -> "...|POSINPUTLAT").
void go_back(MaskPath& path, PositionStep step) {
    // Without its last mask the path ends in the step before, still marked as running; taking off
    // the "2" turns that into an opening mask again.
    path.pop_mask();
    if (step == PositionStep::Latitude) return;
    const std::string& text = path.text();
    if (!text.empty() && text.back() == '2') path.set(text.substr(0, text.size() - 1));
}

}  // namespace

bool position_input_opens(const MaskPath& path) {
    OpenStep open{};
    return step_to_open(path, open);
}

bool position_input_runs(const MaskPath& path) {
    OpenStep running{};
    return running_step(path, running);
}

void position_input_open_step(Controller& c) {
    OpenStep open{};
    if (!step_to_open(c.path(), open)) return;
    EditorState& e = c.state().editor;
    e.positionTarget = open.target;
    e.mode = mode_of_step(open.step);
    e.focus = {1, 1};
    e.prompt = prompt_of_step(open.step);
    // These two belong to the text input, which shares this state; the position steps take their
    // fixed characters from is_digit_position instead.
    e.charTemplate.clear();
    e.completionSuffix.clear();
    e.value = position_step_value(open.step, target_record(c, open.target));
    e.cursor = 1;
    e.lowestCursor = 1;
    c.state().knobMode = kLevelKnob;
    draw_editor(c);
    // From here on step_to_open no longer matches and running_step does. Without the "2" the next
    // opening would load the stored value over the digits typed so far.
    c.path().extend("2");
}

void position_input(Controller& c) {
    OpenStep running{};
    if (!running_step(c.path(), running)) return;
    const PositionStep step = running.step;
    EditorState& e = c.state().editor;
    e.positionTarget = running.target;
    // The state may have been left by another use of the editor: the step decides.
    if (e.mode != mode_of_step(step) ||
        e.value.size() != static_cast<std::size_t>(value_length(step))) {
        // The lengths 11, 12 and 5 differ, so a value left by another step is noticed even if the
        // mode fits. The blank pattern replaces it, not the stored value.
        e.mode = mode_of_step(step);
        e.prompt = prompt_of_step(step);
        e.value = blank_pattern(step);
        e.cursor = 1;
    }

    editor_pass(
        c, [step](MaskPath& path) { go_back(path, step); },
        [&](char key) {
            if (is_digit_key(key)) {
                enter_digit(e, step, key);
            } else if (key == KEY_ENT || key == KEY_SOFT4) {
                if (e.focus.row == 1) {
                    const char digit = table_character(e.mode, e.focus);
                    if (is_digit_key(digit)) enter_digit(e, step, digit);
                } else if (e.focus.row == 2) {
                    enter_hemisphere(e, step);
                } else {
                    press_bottom_field(c, e, step);
                }
            } else if (is_arrow_key(key)) {
                e.focus = position_walk(e.focus, key);
            }
        });
}

}  // namespace brelvan
