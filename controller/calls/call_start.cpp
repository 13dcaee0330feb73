#include "controller/calls/call_start.h"

#include "controller/calls/own_call.h"
#include "controller/controller.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// The intership channel 8, where the channel step of a call begins.
constexpr int kIntershipEight = 108;
constexpr int kChannelSixteen = 16;

// Address-book entries the station list offers: those before the first one without a name.
int station_count(const AddressBook& book) {
    int count = 0;
    while (count < kAddressEntries && !book[static_cast<std::size_t>(count)].name.empty())
        ++count;
    return count;
}

// The examination variants 3 and 6 and the M323 / M423 as delivered differ in what an
// all-ships call offers: Routine first (3, 6) or only Safety and Urgency (1, 2, 4, 5).
bool all_ships_offers_routine(int controllerVersion) {
    return controllerVersion == 3 || controllerVersion == 6;
}

struct Start {
    const char* selectionTitle;
    int callType;
    int category;
    int channel;
    int priorityVariant;
};

Start start_of(CallKind kind, int controllerVersion) {
    switch (kind) {
        case CallKind::Individual:
            return {"INDIVIDUAL CALL", CALL_INDIVIDUAL, CATEGORY_ROUTINE, kIntershipEight, 1};
        case CallKind::Group:
            return {"GROUP CALL", CALL_GROUP, CATEGORY_ROUTINE, kIntershipEight, 1};
        case CallKind::AllShips:
            if (all_ships_offers_routine(controllerVersion))
                return {"ALL SHIPS CALL", CALL_ALL_SHIPS, CATEGORY_ROUTINE, kChannelSixteen, 1};
            return {"ALL SHIPS CALL", CALL_ALL_SHIPS, CATEGORY_SAFETY, kChannelSixteen, 0};
        case CallKind::Test:
        case CallKind::None:
            break;
    }
    return {"TEST CALL", CALL_TEST, CATEGORY_SAFETY, kIntershipEight, 1};
}

}  // namespace

CallKind call_kind(std::string_view path) {
    if (!path.starts_with("M0A") || path.size() < 4) return CallKind::None;
    switch (path[3]) {
        case '1':
            return CallKind::Individual;
        case '3':
            return CallKind::Group;
        case '4':
            return CallKind::AllShips;
        case '8':
            return CallKind::Test;
        default:
            return CallKind::None;
    }
}

void call_start(Controller& c) {
    const std::string& path = c.path().text();
    if (path.size() != 4) return;
    const CallKind kind = call_kind(path);
    if (kind == CallKind::None) return;

    ControllerState& s = c.state();
    Station& station = c.station();
    const Start start = start_of(kind, c.settings().controllerVersion);
    s.passKey = KEY_CONSUMED;
    s.knobMode = 1;

    // A new call is never an acknowledgement and carries nothing of a distress alert,
    // whatever was sent before.
    EtherRecord& call = start_own_call(station, static_cast<std::uint8_t>(start.callType));
    call.category = static_cast<std::uint8_t>(start.category);
    call.channel = static_cast<std::uint8_t>(start.channel);

    ScreenTexts& texts = c.texts();
    texts.selectionTitle = start.selectionTitle;
    texts.priorityVariant = start.priorityVariant;
    texts.priorityTop = 0;
    if (kind == CallKind::AllShips) {
        c.path().extend("PR");
        return;
    }
    const AddressBook& book =
        kind == CallKind::Group ? station.settings.groupBook : station.settings.individualBook;
    texts.stationCount = station_count(book);
    c.path().extend("TS");
}

}  // namespace brelvan
