// The result of an own call that has been acknowledged: "RECEIVE_ACKABL" shows the channel
// agreed (and to whom a group, all-ships or relay call went), "RECEIVE_ACKUNABL" that the
// individual call failed. EXIT or CLEAR return to the channel screen.
#pragma once

namespace brelvan {

class Controller;

// The blocks of the whole paths "RECEIVE_ACKABL" and "RECEIVE_ACKUNABL".
void acknowledgement_able(Controller& c);
void acknowledgement_unable(Controller& c);

}  // namespace brelvan
