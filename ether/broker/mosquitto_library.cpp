/*
 * Guards mosquitto_lib_init() with one process-wide flag; concurrent callers wait until it has
 * finished.
 */
#include "ether/broker/mosquitto_library.h"

#include <mosquitto.h>

#include <mutex>

namespace brelvan {

void init_mosquitto_library() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

}  // namespace brelvan
