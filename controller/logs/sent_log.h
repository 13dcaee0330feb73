// The transmitted-call log: DSC CALLS, "Transmitted Call Log". Mask "M0A7" builds the list
// for one pass (the detail screen returns there after a deletion), "M0A7A" is the list: the
// time and the kind of every call sent, newest first. BACK returns to DSC CALLS.
#pragma once

namespace brelvan {

class Controller;

// "M0A7": loads the list of transmitted calls.
void sent_log_prepare(Controller& c);
// "M0A7A": the list.
void sent_log_list(Controller& c);

}  // namespace brelvan
