#include "controller/calls/relay_distress_list.h"

#include <string>
#include <vector>

#include "controller/calls/relay_to_station.h"
#include "controller/controller.h"
#include "controller/distress/nature_step.h"
#include "controller/menus/menu_keys.h"

namespace brelvan {
namespace {

constexpr char kDistressList[] = "DISTRESSLISTA";
constexpr char kDistressId[] = "DRDTRSID";
constexpr char kManualInput[] = "Manual Input>";

// ENT on a logged alert: the relay carries its ship, nature and position.
void relay_logged_alert(Controller& c, const CallLogEntry& entry) {
    EtherRecord& call = c.station().outgoingCall;
    call.nature = entry.call.nature;
    call.position = entry.call.position;
    if (call.position.hour < 0) {
        call.position.latitude = 0;
        call.position.longitude = 0;
    }
    call.distressMmsi = entry.call.distressMmsi;
    c.path().push_mask(kRelayNatureMask);
}

// ENT on "Manual Input": the ship is typed, and its position starts unknown rather than as
// whatever the call before carried.
void relay_typed_ship(Controller& c) {
    c.station().outgoingCall.position = PositionRecord{};
    std::string path = c.path().text();
    path.pop_back();  // the list's "A"
    c.path().set(path);
    c.path().push_mask(kDistressId);
}

// ENT: the ship typed by hand (row 0) or the alert of the row.
void choose_ship(Controller& c) {
    const std::vector<int>& candidates = c.state().calls.distressCandidates;
    const int cursor = c.state().menuView.cursor;
    if (cursor == 0) {
        relay_typed_ship(c);
    } else if (cursor > 0 && cursor <= static_cast<int>(candidates.size())) {
        const auto index =
            static_cast<std::size_t>(candidates[static_cast<std::size_t>(cursor - 1)]);
        relay_logged_alert(c, c.station().distressRxLog[index]);
    }
}

// BACK: to the To Station screen with All Ships chosen, or into the addressee's ID entry.
void back_from_list(Controller& c) {
    c.path().pop_mask();
    if (c.path() == "M0A0A|1") {
        c.path().pop_mask();
        c.state().calls.toStationCursor = 1;
    }
}

}  // namespace

IdInputRequest distress_id_request() {
    IdInputRequest request;
    request.mode = kModeDigitsNoId;
    request.value = "---------";
    request.savedValue = request.value;
    request.cursor = 1;
    request.lowestCursor = 1;
    request.prompt = "DTRS ID:";
    request.onFinish = relay_id_finished;
    return request;
}

void relay_distress_list_start(Controller& c) {
    if (c.last_masken_weg() != kDistressListMask) return;
    const Station& station = c.station();
    ControllerState& s = c.state();
    std::vector<int>& candidates = s.calls.distressCandidates;
    candidates.clear();
    std::string items = kManualInput;
    for (int i = 0; i < kLogEntries; ++i) {
        const CallLogEntry& entry = station.distressRxLog[static_cast<std::size_t>(i)];
        if (!entry.is_used()) continue;
        items += '|' + individual_name_or_mmsi(station, entry.call.sender);
        candidates.push_back(i);
    }
    MenuView& menu = s.menuView;
    menu.top = 0;
    menu.cursor = 0;
    menu.title = "DISTRESS RELAY";
    menu.subtitle = "Distress List";
    menu.items = items;
    menu.itemCount = menu_item_count(items);
    menu.style = MenuStyle::Boxed;
    c.texts().bandText = "EXIT|BACK||ENT|";
    c.texts().bandOffset = 0;
    c.path().extend("A");
    s.passKey = KEY_CONSUMED;
}

void relay_distress_list(Controller& c) {
    if (c.last_masken_weg() != kDistressList) return;
    ControllerState& s = c.state();
    const std::string listPath = c.path().text();
    switch (list_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            break;
        case MenuChoice::Back:
            back_from_list(c);
            break;
        case MenuChoice::Select:
            choose_ship(c);
            break;
        case MenuChoice::None:
            break;
    }
    s.passKey = KEY_CONSUMED;
    if (c.path() != listPath) return;
    draw_list(c);
}

void relay_distress_id(Controller& c) {
    if (c.last_masken_weg() != kDistressId) return;
    open_id_input(c, distress_id_request());  // extends "IM" and takes the key
}

void relay_nature_start(Controller& c) {
    if (c.last_masken_weg() != kRelayNatureMask) return;
    Station& station = c.station();
    // A logged alert is relayed with its nature unless the trainee chooses another; a ship
    // typed by hand starts at the remembered nature.
    const bool logged = c.last2_masken_weg() == std::string(kDistressList) + '|' + kRelayNatureMask;
    open_nature_list(c, logged ? station.outgoingCall.nature : 0);
    c.texts().selectionTitle = "DISTRESS RELAY";
    station.outgoingCall.sender = station.ownMmsi;
    c.path().extend("A");
    c.state().passKey = KEY_CONSUMED;
}

}  // namespace brelvan
