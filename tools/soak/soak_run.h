// The soak itself: N copies each sending M calls, optionally with copies killed (SIGKILL) at
// random moments and started again while the others go on. Prints its figures; the exit code
// is 0 when the file and every copy's presentations check out.
#pragma once

#include <cstdint>

namespace brelvan::soak {

struct SoakOptions {
    int copies = 30;
    int calls = 1000;
    int kills = 0;
    std::uint32_t seed = 1;
    bool keep = false;  // keep the work folder even when everything passed
};

int run_soak(const SoakOptions& options);

}  // namespace brelvan::soak
