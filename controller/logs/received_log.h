// The RCVD CALL LOG: a folder list (Distress, Others) with a closed envelope on a folder that
// holds an unread call, and behind each folder the list of its received calls. Two routes
// lead here with parallel masks: the DSC CALLS item "Received Call Log" ("M0A6": folders
// "M0A6A", lists "M0A6A0A" and "M0A6A1A") and the LOG soft key of the M423 family on the
// channel screen ("RCVDLOG": folders "RCVDLOG2", lists "RCVDLOG20A" and "RCVDLOG21A"). The
// masks ending in "0" or "1" without the final "A" build a list for one pass; the detail
// screens return to them after a deletion, so that the list is built again.
#pragma once

namespace brelvan {

class Controller;

// "M0A6", "RCVDLOG": loads the folder list.
void received_log_prepare(Controller& c);
// "M0A6A", "RCVDLOG2": the folder list. BACK leads to DSC CALLS on the menu route and to the
// channel screen on the LOG route.
void received_log_folders(Controller& c);
// "M0A6A0", "RCVDLOG20": loads the list of received distress alerts.
void distress_log_prepare(Controller& c);
// "M0A6A1", "RCVDLOG21": loads the list of the other received calls.
void other_log_prepare(Controller& c);
// "M0A6A0A", "RCVDLOG20A", "M0A6A1A", "RCVDLOG21A": the lists. BACK from the distress list
// leads to the folders of the menu route on either route; BACK from the other calls returns
// to the folders of its own route.
void received_log_list(Controller& c);

}  // namespace brelvan
