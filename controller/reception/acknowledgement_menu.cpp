/*
 * Builds the answer to a received call in station.outgoingCall while the path text selects the
 * step. The prepare step loads the menu, the menu appends the chosen row as a digit, and the
 * function for that digit fills the record. Able and Unable then go straight to the summary, while
 * a proposal first passes through the channel choice.
 */
#include "controller/reception/acknowledgement_menu.h"

#include <string>
#include <string_view>

#include "controller/calls/channel_step.h"
#include "controller/controller.h"
#include "controller/menus/menu_keys.h"
#include "controller/reception/reception_texts.h"
#include "panel/core/writers.h"
#include "station/channel_table.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr char kTitle[] = "INDIVIDUAL ACK";
constexpr char kItems[] = "Able to Comply|Unable to Comply|Propose New Channel>";
constexpr std::string_view kMenu = "RECEIVEACKM";
constexpr std::string_view kChannelProposal = "GETACKCHAN";
constexpr int kProposalStartChannel = 108;  // intership channel 08
constexpr int kNoReasonGiven = 1;

// The values serve as rows of kItems and as the digit at the end of the path, so the order here
// and in kItems must stay the same.
enum Answer : int { ABLE = 0, UNABLE = 1, PROPOSE = 2 };

void load_menu(MenuView& menu, int cursor) {
    menu.style = MenuStyle::Standard;
    menu.title = kTitle;
    menu.items = kItems;
    menu.itemCount = menu_item_count(menu.items);
    menu.top = 0;
    menu.cursor = cursor;
}

void draw_menu(Controller& c) {
    c.state().menuView.render_menu(c.lcd());
    c.lcd().aktualisiere_display();
}

bool answer_chosen(const Controller& c, Answer answer) {
    // Adding a char appends a digit, not a number: UNABLE gives "RECEIVEACKM1".
    return c.path().path_ends_with(std::string(kMenu) + static_cast<char>('0' + answer));
}

// The individual acknowledgement of the incoming call, from this station; the answer sets
// the channel and whether it complies.
EtherRecord& compose_acknowledgement(Station& station) {
    // Reuses the station's one outgoing record in place. The channel and comply fields are left to
    // the caller.
    EtherRecord& answer = station.outgoingCall;
    answer.destination = station.incomingCall.sender;
    answer.sender = station.ownMmsi;
    answer.callType = CALL_INDIVIDUAL;
    answer.category = CATEGORY_ROUTINE;
    answer.acknowledgement = 1;
    return answer;
}

// The summary of the acknowledgement, from its first line.
void fill_summary(Controller& c, const char* answerLine, const char* reasonLine) {
    const Station& station = c.station();
    const EtherRecord& answer = station.outgoingCall;
    ScreenTexts& texts = c.texts();
    texts.screenTitle = kTitle;
    texts.firstSummaryLine = 1;
    texts.summaryLines[0] = "To: " + individual_name_or_mmsi(station, answer.destination);
    texts.summaryLines[1] = call_category_name(CATEGORY_ROUTINE);
    // Reads the channel from the record, so callers must set answer.channel before asking for the
    // summary.
    texts.summaryLines[2] = reception_channel_text(answer.channel);
    texts.summaryLines[3] = "Telephony";
    texts.summaryLines[4] = answerLine;
    texts.summaryLineCount = 5;
    if (reasonLine != nullptr) {
        texts.summaryLines[5] = reasonLine;
        texts.summaryLineCount = 6;
    }
}

// Able or Unable: the summary replaces the route, which is remembered for BACK.
void open_answer_summary(Controller& c, Answer answer) {
    ReceptionState& reception = c.state().reception;
    std::string menuPath = c.path().text();
    // Without its digit the path ends with "RECEIVEACKM", so BACK reaches the menu itself and not
    // the prepare step, which would put the cursor on the first row again.
    menuPath.pop_back();  // the answer's digit
    reception.answerMenuPath = menuPath;
    reception.answerMenuCursor = answer;
    c.path().set("RECEIVE2SC");
}

}  // namespace

void acknowledgement_menu_prepare(Controller& c) {
    if (!c.path().path_ends_with("RECEIVEACK")) return;
    load_menu(c.state().menuView, ABLE);
    c.lcd().clear_display();
    draw_menu(c);
    // The longer ending no longer matches the test above, so loading happens once and later passes
    // belong to acknowledgement_menu.
    c.path().extend("M");
}

void acknowledgement_menu(Controller& c) {
    if (!c.path().path_ends_with(kMenu)) return;
    const MenuView& menu = c.state().menuView;
    switch (common_menu_keys(c)) {
        case MenuChoice::Exit:
            c.path().clear();
            return;
        case MenuChoice::Back:
            c.path().pop_mask();
            return;
        case MenuChoice::Select:
            // Only the three known rows may become a digit; any other cursor leaves the path
            // unchanged.
            if (menu.cursor >= ABLE && menu.cursor <= PROPOSE)
                c.path().extend(std::string(1, static_cast<char>('0' + menu.cursor)));
            return;
        case MenuChoice::None:
            draw_menu(c);
            return;
    }
}

void able_to_comply(Controller& c) {
    if (!answer_chosen(c, ABLE)) return;
    Station& station = c.station();
    // The channel agreed to is the call's own; where it carries no DSC working traffic the
    // answer proposes another one instead.
    const int channel = station.incomingCall.channel;
    if (!dsc_channel_allowed(channel)) {
        // Changing the last digit turns "RECEIVEACKM0" into "RECEIVEACKM2", which
        // propose_new_channel handles; the outgoing record has not been touched yet.
        std::string path = c.path().text();
        path.back() = static_cast<char>('0' + PROPOSE);
        c.path().set(path);
        return;
    }
    EtherRecord& answer = compose_acknowledgement(station);
    answer.channel = static_cast<std::uint8_t>(channel);
    answer.comply = 1;
    fill_summary(c, "Able to Comply", nullptr);
    open_answer_summary(c, ABLE);
}

void unable_to_comply(Controller& c) {
    if (!answer_chosen(c, UNABLE)) return;
    Station& station = c.station();
    EtherRecord& answer = compose_acknowledgement(station);
    // The call's own channel, also after a channel was proposed and given up.
    answer.channel = station.incomingCall.channel;
    answer.comply = 0;
    answer.reason = kNoReasonGiven;
    fill_summary(c, "Unable to Comply", "No Reason Given");
    open_answer_summary(c, UNABLE);
}

void propose_new_channel(Controller& c) {
    if (!answer_chosen(c, PROPOSE)) return;
    EtherRecord& answer = compose_acknowledgement(c.station());
    answer.channel = kProposalStartChannel;
    // Stays 0 while the channel is being chosen; confirming it in acknowledgement_channel sets it
    // to 1.
    answer.comply = 0;
    c.texts().selectionTitle = kTitle;
    std::string path = c.path().text();
    // Cutting two characters leaves "RECEIVEACK" beneath the channel mask, so going back from
    // there runs the prepare step and loads the menu afresh.
    path.resize(path.size() - 2);  // "M2"
    c.path().set(path);
    c.path().push_mask(kChannelProposal);
    // Without this, the ENT or soft key 4 that chose the row could at once confirm the starting
    // channel.
    c.state().passKey = KEY_CONSUMED;
}

void acknowledgement_channel(Controller& c) {
    if (!c.path().path_ends_with(kChannelProposal)) return;
    ControllerState& s = c.state();
    EtherRecord& answer = c.station().outgoingCall;
    switch (s.passKey) {
        case KEY_SOFT1:
            c.path().clear();
            s.passKey = KEY_CONSUMED;
            return;
        case KEY_SOFT2:
        case KEY_CLEAR:
            c.path().pop_mask();
            s.passKey = KEY_CONSUMED;
            return;
        case KEY_ENT:
        case KEY_SOFT4:
            fill_summary(c, "Propose New Channel", nullptr);
            answer.acknowledgement = 1;
            answer.comply = 1;
            // The ending becomes "GETACKCHANSC", which this function no longer matches.
            c.path().extend("SC");
            s.passKey = KEY_CONSUMED;
            return;
        default:
            break;
    }
    // Reached only by keys not handled above; the step works on the channel of the outgoing
    // record, which the summary later reads.
    channel_choice_step(c, answer.channel);
}

void acknowledgement_summary_back(Controller& c) {
    if (c.path() != "RECEIVE2") return;
    ReceptionState& reception = c.state().reception;
    // With no remembered menu there is nothing to return to, so the path is cleared. A remembered
    // one is used once and then emptied.
    if (reception.answerMenuPath.empty()) {
        c.path().clear();
        return;
    }
    // The menu is loaded here because the restored path bypasses the prepare step; the saved
    // cursor selects the answer given before.
    load_menu(c.state().menuView, reception.answerMenuCursor);
    c.path().set(reception.answerMenuPath);
    reception.answerMenuPath.clear();
}

}  // namespace brelvan
