// The MMSI of a simulated station: the sender of a simulated call, and the default of the own
// MMSI at each activation of the controller window.
#pragma once

#include <string>

#include "station/address_book.h"
#include "station/random.h"

namespace brelvan {

// Three times in ten the MMSI of a random entry of the individual book (up to ten tries for
// an entry that is not blank; returned as stored); otherwise "211", five digits 1..9 and "0".
std::string random_mmsi(const AddressBook& individualBook, RandomSource& random);

}  // namespace brelvan
