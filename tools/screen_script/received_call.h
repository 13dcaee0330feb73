// The screen tool's "receive" step: a call of another station addressed to this one, placed
// the way the reception poll places a call it has found (logged unread, the reception time
// and the call time text set, the controller switched to the alarm), so that the reception
// screens can be pictured without an exchange folder.
//
//   receive <type> [from=MMSI] [channel=N] [category=N] [nature=N] [ack] [unable] [cancel]
//           [position]
//
// type: distress, individual, group, all-ships, position-request, area, relay, test. "ack"
// makes it an acknowledgement that complies, "unable" one that does not, "cancel" a distress
// alert cancelled by its sender; "position" reports 54°20.2500'N 007°00.0000'E at 09:41 UTC.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "station/records.h"

namespace brelvan {

struct Station;

struct ReceivedCallStep {
    int callType = 0;
    std::optional<std::string> from;
    std::optional<int> channel;   // 0..255
    std::optional<int> category;  // 1..4
    std::optional<int> nature;    // 0..12
    bool acknowledgement = false;
    bool unable = false;
    bool cancel = false;
    bool position = false;
};

// Whether a word is one of the options after the call type (the screen tool's one-line
// scripts tell them from the next step by this).
bool is_received_call_option(const std::string& word);

// The words after "receive"; a message on a bad word.
std::variant<ReceivedCallStep, std::string> parse_received_call(
    const std::vector<std::string>& words);

// The call as it arrives: addressed to the own MMSI (a group call to the first group of the
// group book, an all-ships call to nobody), from 244556670 unless given, on the channel,
// category and nature usual for its type unless given.
EtherRecord received_call_record(const ReceivedCallStep& step, const Station& station);

}  // namespace brelvan
