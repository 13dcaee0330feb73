// The DSC CALLS menu. Mask "M0" lasts one pass and prepares the menu; "M0A" is the menu. Its
// items follow the controller version (the examination variants 3 and 6 begin with Distress
// Relay) and the received calls waiting for an acknowledgement (Individual ACK after
// Individual Call, Test ACK at the end). Every item leads to the same mask whatever the list
// looks like: "M0A0" Distress Relay up to "M0A9" Test ACK.
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The items text for a controller version and the two pending acknowledgements.
std::string dsc_calls_items(int controllerVersion, bool individualAckPending, bool testAckPending);
// The mask digit of the item at cursor in that list (0 Distress Relay .. 9 Test ACK).
int dsc_calls_digit(int controllerVersion, int cursor, bool individualAckPending);

// The block of mask "M0": loads the menu at its remembered place and goes on to "M0A".
void dsc_calls_prepare(Controller& c);
// The block of mask "M0A".
void dsc_calls_menu(Controller& c);

}  // namespace brelvan
