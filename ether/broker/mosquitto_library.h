// libmosquitto's library-wide set-up, done once per process however many clients it has.
#pragma once

namespace brelvan {

// Safe to call from any thread, any number of times; the set-up is never undone (the library's
// cleanup would pull the ground from under a client still open).
void init_mosquitto_library();

}  // namespace brelvan
