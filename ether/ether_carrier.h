// What carries this copy's calls to the other copies and theirs to it: the exchange folder
// (folder_ether.h) or a channel on an MQTT broker (broker_carrier/broker_ether.h). The
// reception poll, the simulated stations, the exercises and the tools use only this, so the
// same code runs on both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ether/plain_text.h"
#include "station/clock.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan {

class EtherCarrier {
  public:
    virtual ~EtherCarrier() = default;

    // The controller's start-up: the ether opened afresh (the station's ether open flag on when
    // it is). 0, or the error number of the opening.
    virtual int open(Station& station) = 0;

    // Reception, for the poll: whether a record of another copy is waiting, and the next one
    // as of the last has_record(). Neither waits for a disk or a network.
    virtual bool has_record() = 0;
    virtual bool next(EtherBytes& bytes) = 0;

    // A record put on the ether without reporting (the simulated stations, the exercises'
    // other stations, the instructor): this copy hears it on its next poll. 0, or the error
    // number of the step that failed.
    virtual int append_record(const Station& station, const EtherRecord& record) = 0;

    // The station's outgoing call sent and printed into the plain-text output, a failure as an
    // "** IO-Error" line above the call (ether.h's transmit_call). 0 when it went out.
    virtual int transmit_call(Station& station, PlainTextOutput& out, const Clock& clock) = 0;

    // Whether a trainee's result file travels on this carrier (publish_result); the folder's
    // results are files in its "Ergebnisse", which the caller writes.
    virtual bool carries_results() const = 0;
    // A result file (its name and JSON text) sent to the instructor. 0, or an error number.
    virtual int publish_result(std::string_view name, std::string_view json) = 0;

    // Lines that tell how the carrier stands since the last call, without the "** " prefix
    // (none for the folder, whose state the status bar shows).
    virtual std::vector<std::string> take_status_lines() { return {}; }
};

}  // namespace brelvan
