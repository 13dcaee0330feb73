// Deleting a call from its log, from the details of a logged call or of the received test
// call: "AREYOUSURE" asks (OK or CANCEL), "DODELETE" removes the entry shown, moving every
// later entry one place up, and returns to the list, which is built again (to the channel
// screen from the test call).
#pragma once

#include <optional>
#include <string>

#include "controller/logs/logs_state.h"
#include "station/station.h"

namespace brelvan {

class Controller;

// What a deletion path ("<first mask>|<detail mask>|DODELETE") deletes and where it returns.
struct DeletionRoute {
    LogKind log;
    bool newest;  // the newest entry (the test call); otherwise the entry opened
    const char* pathAfter;
};
std::optional<DeletionRoute> deletion_route(const std::string& path);

// Removes entry index (0 is entry 1) of a log: the later entries move one place towards the
// start and the last one becomes unused. An index outside the log removes nothing.
void remove_log_entry(CallLog& log, int index, bool receivedLog);

// The block of paths whose last mask is "AREYOUSURE".
void delete_confirmation(Controller& c);
// The block of paths ending with "|DODELETE".
void delete_log_entry(Controller& c);

}  // namespace brelvan
