// What the reception screens keep between passes beyond the incoming call, the caller name
// and the screen texts: where an Able or Unable to Comply was chosen, so that BACK on its
// summary returns to that choice.
#pragma once

#include <string>

namespace brelvan {

struct ReceptionState {
    // The acknowledgement menu the answer on the summary was chosen in (its path, ending
    // with "RECEIVEACKM") and the answer's row; an empty path when there is none to go to.
    std::string answerMenuPath;
    int answerMenuCursor = 0;
};

}  // namespace brelvan
