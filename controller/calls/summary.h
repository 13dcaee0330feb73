// The summary of a call before it is sent. A path ending with "VBSC" is turned into the
// summary in one pass: the screen title and the summary lines are made from the outgoing call
// by the call's start mask, and "VBSC" becomes "SC". On a path ending with "SC" the page
// scrolls with UP and DOWN, soft key 4 (CALL) sends, BACK returns to the step before. The
// acknowledgements composed on reception and the distress relay fill the page themselves
// and append "SC" directly.
#pragma once

#include <string>

namespace brelvan {

class Controller;
struct ScreenTexts;

// UP and DOWN on a summary page: one line up or down while lines lie beyond the four shown.
void scroll_summary(ScreenTexts& texts, char key);

// The block of paths ending with "VBSC".
void summary_prepare(Controller& c);
// The block of paths ending with "SC".
void summary(Controller& c);

}  // namespace brelvan
