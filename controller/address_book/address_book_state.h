// What the address book screens keep between passes: the MMSI typed in the first editor
// step, held while the name is typed in the second. The list window (first entry shown,
// highlighted row) and the soft-key band are the screen texts' list fields.
#pragma once

#include <string>

namespace brelvan {

struct AddressBookState {
    std::string savedMmsi;  // the MMSI step's value, stored with the name
};

}  // namespace brelvan
