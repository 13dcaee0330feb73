#include "controller/reception/call_details.h"

#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "controller/logs/log_items.h"
#include "controller/logs/log_list.h"
#include "controller/main_screen.h"
#include "controller/reception/call_summary.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/code_tables.h"
#include "station/position.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr std::string_view kFromSummary = "RECEIVEINFO";
constexpr std::string_view kFromAcceptance = "RECEIVE-INFO";  // also from the test call
constexpr std::string_view kFromLog = kLogDetailMask;
constexpr char kTestCallPath[] = "RECEIVE_TEST|";
constexpr char kSentLogPath[] = "M0A7|";
constexpr char kDetailTitle[] = "RCVD CALL LOG";
constexpr char kDeleteBand[] = "EXIT|BACK|DEL||";

class PageBuilder {
  public:
    void add(std::string text) {
        if (page_.count < kSummaryLines)
            page_.lines[static_cast<std::size_t>(page_.count++)] = text;
    }
    DetailPage take() { return std::move(page_); }

  private:
    DetailPage page_;
};

std::string degrees_text(std::string text, const std::string& hemisphere) {
    return text + " " + hemisphere;
}

// Latitude, longitude and time of a reported position, or that there is none. Each coordinate
// is degrees, minutes and ten-thousandths of a minute, then the hemisphere.
void add_position(PageBuilder& page, const PositionRecord& p) {
    if (p.hour < 0) {
        page.add("No Position Data");
        page.add("No Time Data");
        return;
    }
    PositionRecord bare = p;
    bare.latitudeHemisphere.clear();
    bare.longitudeHemisphere.clear();
    page.add(" " + degrees_text(latitude_text(bare), p.latitudeHemisphere));
    page.add(degrees_text(longitude_text(bare), p.longitudeHemisphere));
    page.add(zero_pad(p.hour, 2) + ":" + zero_pad(p.minute, 2) + " UTC");
}

void add_range_and_bearing(PageBuilder& page, const Station& station, const PositionRecord& p) {
    page.add(range_text(station.ownPosition, p));
    page.add(bearing_text(station.ownPosition, p));
}

// The working channel and the mode of the traffic on it.
void add_channel(PageBuilder& page, const EtherRecord& call) {
    page.add(reception_channel_text(call.channel));
    page.add("Telephony");
}

bool is_detail_step(const MaskPath& path, std::string_view suffix) {
    for (const std::string_view mask : {kFromSummary, kFromAcceptance, kFromLog}) {
        if (path.path_ends_with(std::string(mask) + std::string(suffix))) return true;
    }
    return false;
}

// The details of an entry of the transmitted-call log ("M0A7|RCVLOG-INFO").
bool is_sent_call(Controller& c) {
    return c.last_masken_weg() == kFromLog && c.path().starts_with(kSentLogPath);
}

// The other station of the call as the details name it. A received call names its sender:
// the name the reception gave the call on display, and for a logged call the name of its own
// sender, so that an entry never shows the station of a later reception. A sent call names
// its addressee: the group or the station, or all ships when it has none.
std::string party_name(Controller& c) {
    const Station& station = c.station();
    const EtherRecord& call = station.incomingCall;
    if (is_sent_call(c)) {
        if (call.destination.empty()) return "All Ships";
        return call.callType == CALL_GROUP ? group_name_or_mmsi(station, call.destination)
                                           : individual_name_or_mmsi(station, call.destination);
    }
    if (c.last_masken_weg() == kFromLog) return individual_name_or_mmsi(station, call.sender);
    return c.state().callerName;
}

const char* band_of(Controller& c) {
    const std::string mask = c.last_masken_weg();
    const EtherRecord& call = c.station().incomingCall;
    if (mask == "RECEIVEINFO2") {
        const bool accepted = call.callType == CALL_DISTRESS || call.callType == CALL_ALL_SHIPS ||
                              call.callType == CALL_DISTRESS_RELAY;
        return accepted ? "IGN|BACK||ACPT" : "IGN|BACK||ACK";
    }
    if (mask == "RECEIVE-INFO2" && !c.path().starts_with(kTestCallPath)) return "EXIT|BACK|||";
    return kDeleteBand;
}

// Whether the details offer DEL: those of a logged call and of the test call on display.
bool offers_deletion(Controller& c) {
    const std::string mask = c.last_masken_weg();
    return mask == "RCVLOG-INFO2" ||
           (mask == "RECEIVE-INFO2" && c.path().starts_with(kTestCallPath));
}

void draw_details(Controller& c) {
    ScreenTexts& texts = c.texts();
    texts.screenTitle = kDetailTitle;
    texts.bandText = band_of(c);
    texts.bandOffset = 0;
    summary_page(c.lcd(), texts);
    soft_key_band(c.lcd(), texts);
    c.lcd().aktualisiere_display();
}

// Back to the screen the details were opened from; the acceptance screen gets its title back.
void leave_details(Controller& c) {
    c.path().pop_mask();
    if (c.last_masken_weg() == "ACPT")
        c.texts().screenTitle = acceptance_title(c.station().incomingCall);
}

// The acknowledgement menu over the details, or on the details of the call on display the
// answer its summary gives.
void answer(Controller& c) {
    std::string path = c.path().text();
    path.pop_back();  // the step's "2"
    if (c.last_masken_weg() == "RECEIVEINFO2") {
        answer_received_call(c, path);
    } else {
        open_acknowledgement_menu(c, path);
    }
}

}  // namespace

DetailPage call_detail_lines(const Station& station, const EtherRecord& call, CallParty party,
                             const std::string& callTimeText) {
    PageBuilder page;
    const bool acknowledgement = call.acknowledgement != 0;
    const std::string sender = (party.sent ? "To: " : "From: ") + party.name;
    const std::string category = call_category_name(call.category);
    switch (call.callType) {
        case CALL_DISTRESS:
            page.add(is_self_cancel(call) ? "Distress Cancel" : "Distress");
            page.add(sender);
            page.add(nature_name(call.nature));
            add_position(page, call.position);
            page.add("Telephony");
            add_range_and_bearing(page, station, call.position);
            break;
        case CALL_INDIVIDUAL:
            page.add("Individual Call");
            page.add(sender);
            page.add(category);
            add_channel(page, call);
            if (acknowledgement) page.add(call.comply != 0 ? "Able to comply" : "Unble to comply");
            break;
        case CALL_GROUP:
            page.add("Group Call");
            page.add(sender);
            if (!party.sent) page.add("To: " + group_name_or_mmsi(station, call.destination));
            page.add(category);
            add_channel(page, call);
            break;
        case CALL_ALL_SHIPS:
            page.add("All Ships Call");
            page.add(sender);
            page.add(category);
            add_channel(page, call);
            break;
        case CALL_POSITION_REQUEST:
            page.add(acknowledgement ? "Position ACK" : "Position Request");
            page.add(sender);
            page.add(category);
            if (acknowledgement) add_position(page, call.position);
            break;
        case CALL_AREA:
            page.add("Area Call");
            page.add(sender);
            page.add(category);
            add_channel(page, call);
            break;
        case CALL_DISTRESS_RELAY:
            // The ship in distress, its nature and position in place of the relay's channel.
            page.add(acknowledgement ? "Distress Relay ACK" : "Distress Relay");
            page.add(sender);
            page.add("Ship: " + individual_name_or_mmsi(station, call.distressMmsi));
            page.add(nature_name(call.nature));
            add_position(page, call.position);
            add_range_and_bearing(page, station, call.position);
            break;
        case CALL_TEST:
            page.add(acknowledgement ? "Test ACK" : "Test Call");
            page.add(sender);
            page.add(category);
            break;
        default:
            // A record of no known kind (a damaged log or a foreign copy's record).
            page.add("Unknown Call");
            page.add(sender);
            break;
    }
    page.add(log_time_text(callTimeText));
    return page.take();
}

void call_details_prepare(Controller& c) {
    if (!is_detail_step(c.path(), "")) return;
    const Station& station = c.station();
    const EtherRecord& call = station.incomingCall;
    ScreenTexts& texts = c.texts();
    const DetailPage page =
        call_detail_lines(station, call, {is_sent_call(c), party_name(c)}, station.callTimeText);
    texts.summaryLines = page.lines;
    texts.summaryLineCount = page.count;
    texts.firstSummaryLine = 1;
    if (c.last_masken_weg() == kFromLog || call.callType == CALL_TEST) texts.bandText = kDeleteBand;
    texts.bandOffset = 0;
    c.state().passKey = KEY_CONSUMED;
    c.path().extend("2");
    c.lcd().clear_display();
}

void call_details(Controller& c) {
    if (!is_detail_step(c.path(), "2")) return;
    ControllerState& s = c.state();
    ScreenTexts& texts = c.texts();
    switch (s.passKey) {
        case KEY_DOWN:
            summary_step_down(texts);
            break;
        case KEY_UP:
            summary_step_up(texts);
            break;
        case KEY_SOFT1:
            c.path().clear();
            break;
        case KEY_SOFT2:
        case KEY_CLEAR:
            leave_details(c);
            break;
        case KEY_SOFT3:
            if (offers_deletion(c)) c.path().push_mask("AREYOUSURE");
            break;
        case KEY_SOFT4:
            answer(c);
            break;
        default:
            draw_details(c);
            return;
    }
    s.passKey = KEY_CONSUMED;
    if (is_detail_step(c.path(), "2")) draw_details(c);
}

}  // namespace brelvan
