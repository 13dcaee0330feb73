/*
 * Builds short texts from a call or the station's reception time, and tells a distress cancel from
 * other calls, without changing any state.
 */
#include "controller/reception/reception_texts.h"

#include "controller/calls/waiting_screens.h"
#include "controller/controller.h"
#include "station/channel_table.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {

bool is_self_cancel(const EtherRecord& call) {
    return call.callType == CALL_DISTRESS && call.acknowledgement != 0 &&
           call.sender == call.distressMmsi;
}

std::string reception_channel_text(int channel) {
    // Checked before formatting; an allowed channel 6 would become "CH 06".
    if (!dsc_channel_allowed(channel)) return "Channel not supported";
    return "CH " + zero_pad(channel, 2);
}

std::string since_reception_text(const Controller& c) {
    return elapsed_text_of_day(c.station().receptionTime, c.now());
}

}  // namespace brelvan
