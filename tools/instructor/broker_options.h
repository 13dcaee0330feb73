// The command forms on a broker instead of an exchange folder: --broker URL with
// --broker-channel NAME ("run" also takes --channel NAME), --user U, --password-file F and
// --ca-file F. A password is never taken on the command line (others see it in the process
// list); the password file must be the user's own and unreadable for others.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ether/broker/broker_link.h"
#include "options.h"

namespace brelvan {

inline const std::set<std::string> kBrokerOptionNames{"broker", "broker_channel", "user",
                                                      "password_file", "ca_file"};

// The known options of a command plus the broker's.
std::set<std::string> with_broker_options(std::set<std::string> known);

// The broker's settings from the options (nullopt without --broker); a refused value is told
// on err and gives `refused`.
std::optional<BrokerSettings> broker_settings_of(const Options& o, std::string_view command,
                                                 const std::string& channel, std::ostream& err,
                                                 bool& refused);

// Starts the link and waits, at most `seconds`, until it is connected; its status lines go to
// err ("<command>: Broker: ..."). False when it did not connect or told a failure (a refused
// login, an unreachable broker: the command does not wait for the link's next try).
bool connect_link(BrokerLink& link, int seconds, std::string_view command, std::ostream& err);

// Waits, at most `seconds`, until the broker acknowledged a publication more than `before`
// (counts().acknowledged as it was before publishing); the link's status lines go to err. False,
// with a message, when the broker refused the publication, the link told a failure, or no
// acknowledgement came in time.
bool wait_acknowledged(BrokerLink& link, const BrokerLink::Counts& before, int seconds,
                       std::string_view command, std::ostream& err);

}  // namespace brelvan
