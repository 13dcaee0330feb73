/*
 * Offers the received individual or test calls as a menu and prepares the acknowledgement of the
 * one chosen. The start pass sets up an own call, collects the matching log entries and appends
 * "A" to the path; later passes handle the keys on that list. The menu rows and the candidate
 * indices in the controller state run in parallel, so they have to be filled together. A choice
 * completes the station's outgoing call and moves the path on to the next mask.
 */
#include "controller/calls/acknowledgement_lists.h"

#include <string_view>

#include "controller/calls/own_call.h"
#include "controller/controller.h"
#include "controller/menus/menu_keys.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr std::string_view kIndividualStart = "M0A2";
constexpr std::string_view kTestStart = "M0A9";
constexpr char kNoCall[] = "No Message";
constexpr char kBandWithCalls[] = "EXIT|BACK||ENT|";
// Both bands have the same number of fields, so EXIT and BACK keep their places when ENT is left
// out.
constexpr char kBandWithoutCalls[] = "EXIT|BACK|||";
constexpr int kIntershipEight = 108;

// The received calls a list answers: those addressed to this station, of the list's type.
bool is_candidate(const CallLogEntry& entry, const std::string& ownMmsi, int callType) {
    return entry.is_used() && entry.call.destination == ownMmsi && entry.call.callType == callType;
}

// Walks the whole log and notes the index of each match beside its menu row. If entries 3 and 7
// match, the candidates are {3, 7}, and row 1 stands for log entry 7. Two calls from one sender
// get a row each.
void load_list(Controller& c, bool test) {
    Station& station = c.station();
    ControllerState& s = c.state();
    std::vector<int>& candidates = s.calls.acknowledgementCandidates;
    const int callType = test ? CALL_TEST : CALL_INDIVIDUAL;
    std::string items;
    candidates.clear();
    for (int i = 0; i < kLogEntries; ++i) {
        const CallLogEntry& entry = station.otherRxLog[static_cast<std::size_t>(i)];
        if (!is_candidate(entry, station.ownMmsi, callType)) continue;
        // Tested before the index is added, so the first row gets no separator in front.
        if (!candidates.empty()) items += '|';
        items += individual_name_or_mmsi(station, entry.call.sender);
        candidates.push_back(i);
    }
    MenuView& menu = s.menuView;
    menu.title = test ? "TEST ACK" : "INDIVIDUAL ACK";
    menu.style = MenuStyle::Standard;
    // With no match the menu still has one row, "No Message", while the candidates stay empty;
    // chosen_call tells the two cases apart by that.
    menu.items = candidates.empty() ? kNoCall : items;
    menu.itemCount = menu_item_count(menu.items);
    menu.top = 0;
    menu.cursor = 0;
    c.texts().bandText = candidates.empty() ? kBandWithoutCalls : kBandWithCalls;
    c.texts().bandOffset = 0;
}

// The call under the cursor; nullptr on "No Message".
const CallLogEntry* chosen_call(const Controller& c) {
    const std::vector<int>& candidates = c.state().calls.acknowledgementCandidates;
    const int cursor = c.state().menuView.cursor;
    if (cursor < 0 || cursor >= static_cast<int>(candidates.size())) return nullptr;
    return &c.station().otherRxLog[static_cast<std::size_t>(candidates[cursor])];
}

// ENT on an individual call: the acknowledgement goes back on the call's channel with its
// category, and the acknowledgement menu answers the call as the one on display, the way a
// call opened from the log is.
void answer_individual_call(Controller& c, const CallLogEntry& entry) {
    Station& station = c.station();
    EtherRecord& answer = station.outgoingCall;
    answer.channel = entry.call.channel;
    answer.destination = entry.call.sender;
    answer.category = entry.call.category;
    answer.acknowledgement = 1;
    c.state().callerName = individual_name_or_mmsi(station, entry.call.sender);
    station.incomingCall = entry.call;
    station.callTimeText = entry.time;
    // "M0A2A" is cut to "M0A2" before the next mask is pushed. Popping that mask later uncovers
    // the start mask, which loads the list afresh.
    std::string path = c.path().text();
    path.pop_back();  // the list's "A"
    c.path().set(path);
    c.path().push_mask("RECEIVEACK");
}

// ENT on a test call: the test acknowledgement, Safety, on the call's channel.
void answer_test_call(Controller& c, const CallLogEntry& entry) {
    EtherRecord& answer = c.station().outgoingCall;
    answer.channel = entry.call.channel;
    answer.destination = entry.call.sender;
    // The type is set here because the start asks for CALL_INDIVIDUAL for both lists.
    answer.callType = CALL_TEST;
    answer.category = CATEGORY_SAFETY;
    answer.acknowledgement = 1;
    std::string path = c.path().text();
    path.pop_back();
    c.path().set(path);
    c.path().push_mask("VBSC");
}

}  // namespace

void acknowledgement_list_start(Controller& c) {
    const bool test = c.path() == kTestStart;
    if (!test && c.path() != kIndividualStart) return;
    ControllerState& s = c.state();
    s.knobMode = 1;
    EtherRecord& call = start_own_call(c.station(), CALL_INDIVIDUAL);
    // Routine and channel 108 are only starting values: both answers replace them, with the
    // received call's channel and with its category or Safety.
    call.category = CATEGORY_ROUTINE;
    call.channel = kIntershipEight;
    load_list(c, test);
    // With "A" appended the path no longer equals the start mask, so the list is loaded once and
    // the cursor is not reset on every pass.
    c.path().extend("A");
    s.passKey = KEY_CONSUMED;
}

void acknowledgement_list(Controller& c) {
    const std::string last = c.last_masken_weg();
    const bool test = last == "M0A9A";
    if (!test && last != "M0A2A") return;
    ControllerState& s = c.state();
    // A copy taken before the keys are handled, to show afterwards whether one of them changed the
    // path.
    const std::string listPath = c.path().text();
    switch (list_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            break;
        case MenuChoice::Back:
            c.path().pop_mask();  // the main screen
            break;
        case MenuChoice::Select:
            // ENT on "No Message" finds no call; the path stays as it is and the list is drawn
            // again.
            if (const CallLogEntry* entry = chosen_call(c)) {
                if (test) {
                    answer_test_call(c, *entry);
                } else {
                    answer_individual_call(c, *entry);
                }
            }
            break;
        case MenuChoice::None:
            break;
    }
    s.passKey = KEY_CONSUMED;
    // After a change of path the list must not be drawn over the screen that follows.
    if (c.path() != listPath) return;
    draw_list(c);
}

}  // namespace brelvan
