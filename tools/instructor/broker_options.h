// The command forms on a broker instead of an exchange folder: --broker URL with
// --broker-channel NAME ("run" also takes --channel NAME), --user U, --password-file F and
// --ca-file F. A password is never taken on the command line (others see it in the process
// list); the password file must be the user's own and unreadable for others.
#pragma once

#include <memory>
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

// A second link on the channel that hears what the command's own link published: a call counts
// as sent once the broker has handed it on (it stops the sending link losing what is still in
// flight at its end, and tells a call the broker dropped).
class ChannelWitness {
  public:
    explicit ChannelWitness(BrokerSettings settings) : link_(std::move(settings)) {}
    BrokerLink& link() { return link_; }
    // Notes the records heard so far (and passes over the rest).
    void take();
    // Waits, at most `seconds`, until the record was heard; true when it was.
    bool wait_heard(const EtherBytes& record, int seconds);
    const std::vector<EtherBytes>& heard() const { return heard_; }

  private:
    BrokerLink link_;
    std::vector<EtherBytes> heard_;
};

}  // namespace brelvan
