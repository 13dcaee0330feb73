// The details of a call: a page of numbered lines (the kind of call, its sender or, for a
// sent call, its addressee, category or nature, channel, the position and time of a distress
// with range and bearing from the own ship, the time it was logged), four at a time,
// scrolled with UP and DOWN. Step 1 (paths ending with "RECEIVEINFO", "RECEIVE-INFO" or
// "RCVLOG-INFO") fills the page and appends "2"; step 2 shows it. The details of the call on
// display answer as its summary does; those of a logged call and of a received test call
// offer DEL, which asks before it deletes the entry.
#pragma once

#include <array>
#include <string>

#include "panel/core/screen_texts.h"
#include "station/records.h"

namespace brelvan {

class Controller;
struct Station;

struct DetailPage {
    std::array<std::string, kSummaryLines> lines;  // element 0 is line 1
    int count = 0;
};

// The other station of a call: its sender ("From: ") for a received call, its addressee
// ("To: ") for one this station sent.
struct CallParty {
    bool sent = false;
    std::string name;
};

// The lines of a call's details. callTimeText is the time of day the call was logged
// ("HHMM" or "----").
DetailPage call_detail_lines(const Station& station, const EtherRecord& call, CallParty party,
                             const std::string& callTimeText);

// Detail step 1 and step 2.
void call_details_prepare(Controller& c);
void call_details(Controller& c);

}  // namespace brelvan
