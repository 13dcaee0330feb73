// The four calls that start in DSC CALLS with a station list or a category: Individual Call
// "M0A1", Group Call "M0A3", All Ships Call "M0A4" and Test Call "M0A8". The path keeps the
// call's start mask in front for the whole composition, so every step knows its call by it.
#pragma once

#include <string_view>

namespace brelvan {

class Controller;

enum class CallKind { None, Individual, Group, AllShips, Test };

// The call a composition path belongs to, by its first four characters.
CallKind call_kind(std::string_view path);

// The block of the whole paths "M0A1", "M0A3", "M0A4", "M0A8": one pass that fills the
// outgoing call's fields of the start, sets the lists up and goes on to the station list
// ("TS") or, for an all-ships call, to the category step ("PR").
void call_start(Controller& c);

}  // namespace brelvan
