// The exchange folder misbehaving while copies run: a few copies poll all the time while the
// folder is removed, replaced by a file, cut short or filled with garbage (folder), or made
// read-only and filled to the last byte (disk, on a small disk of its own). After each trouble
// the folder comes back and a round shows that every copy's call reaches every other copy.
#pragma once

#include "tools/soak/soak_run.h"

namespace brelvan::soak {

// The exit code: 0 when every copy ended well, saw only the lines its trouble allows and
// heard every round; 77 when the small disk cannot be made.
int run_trouble(const SoakOptions& options, bool onSmallDisk);

}  // namespace brelvan::soak
