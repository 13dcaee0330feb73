// The ID handler of the editor: ship and station IDs of the call composition and the
// distress relay, on every path that ends with "IM".
#pragma once

#include <string_view>

namespace brelvan {

class Controller;

inline constexpr std::string_view kIdInputMask = "IM";
inline constexpr int kIdLength = 9;  // an MMSI

// The state block: digits from the PC keyboard and the table, the cursor arrows between the
// lowest cursor and 9, NO ID, FINISH handed to the opener, EXIT and BACK; redraws.
void id_input(Controller& c);

}  // namespace brelvan
