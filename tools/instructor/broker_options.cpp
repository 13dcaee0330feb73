/*
 * Turns a command's broker options into link settings, brings a link up and waits for the broker's
 * answer to a call. A command first calls broker_settings_of, builds its link from the result and
 * passes it to connect_link. To be sure of a call it then notes the link's counts, publishes, and
 * hands those counts to wait_acknowledged. Both waits poll the link and pass its status lines on
 * through print_status, whose false ends the wait early.
 */
#include "broker_options.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ether/broker_carrier/broker_config.h"
#include "station/random.h"

namespace brelvan {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Prints the link's lines; false when one of them tells a failure (a command does not wait for
// the link's next try).
bool print_status(BrokerLink& link, std::string_view command, std::ostream& err) {
    // A flag rather than an early return, so the lines after a failure are printed as well.
    bool failed = false;
    for (const BrokerLink::StatusChange& change : link.take_status_changes()) {
        err << command << ": " << change.line << "\n";
        if (change.event != BrokerEvent::Connected) failed = true;
    }
    return !failed;
}

}  // namespace

std::set<std::string> with_broker_options(std::set<std::string> known) {
    known.insert(kBrokerOptionNames.begin(), kBrokerOptionNames.end());
    return known;
}

// Callers must look at `refused` before the result: nullopt with `refused` false only means that
// no broker was asked for, and the exchange folder is used instead.
std::optional<BrokerSettings> broker_settings_of(const Options& o, std::string_view command,
                                                 const std::string& channel, std::ostream& err,
                                                 bool& refused) {
    refused = false;
    const std::optional<std::string> url = o.get("broker");
    // Being given counts, not the content: an empty --user without --broker is refused too.
    const bool brokerOnly =
        o.get("user") || o.get("password_file") || o.get("ca_file") || o.get("broker_channel");
    if (!url) {
        if (brokerOnly) {
            err << command << ": --user, --password-file, --ca-file and --broker-channel need "
                << "--broker\n";
            refused = true;
        }
        return std::nullopt;
    }
    if (o.get("ether")) {
        err << command << ": either --ether or --broker, not both\n";
        refused = true;
        return std::nullopt;
    }
    EtherKeys keys;
    keys.broker = *url;
    keys.channel = channel;
    keys.user = o.get("user").value_or("");
    keys.passwordFile = o.get("password_file").value_or("");
    keys.caFile = o.get("ca_file").value_or("");
    BrokerSettings settings;
    if (const std::optional<std::string> error = broker_settings_from_keys(keys, settings)) {
        err << command << ": " << *error << "\n";
        refused = true;
        return std::nullopt;
    }
    // The process id keeps the seeds of two commands started at the same clock tick apart; the
    // cast keeps the low 32 bits.
    SeededRandom random(static_cast<std::uint32_t>(SteadyClock::now().time_since_epoch().count() ^
                                                   static_cast<long long>(::getpid())));
    settings.clientId = broker_client_id("instructor", random);
    return settings;
}

bool connect_link(BrokerLink& link, int seconds, std::string_view command, std::ostream& err) {
    link.start();
    const auto deadline = SteadyClock::now() + std::chrono::seconds(seconds);
    while (!link.connected() && SteadyClock::now() < deadline) {
        if (!print_status(link, command, err)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The loop ends without printing what came after its last look, such as the line of the
    // connection itself, so the changes are taken once more.
    if (!print_status(link, command, err)) return false;
    if (!link.connected()) {
        err << command << ": no connection to the broker within " << seconds << " s\n";
        return false;
    }
    return true;
}

// `before` must be taken ahead of publishing: with 0 acknowledged before and 1 now the wait
// succeeds, but a count taken after a quick answer would already be 1 and the wait would run out.
bool wait_acknowledged(BrokerLink& link, const BrokerLink::Counts& before, int seconds,
                       std::string_view command, std::ostream& err) {
    const auto deadline = SteadyClock::now() + std::chrono::seconds(seconds);
    while (true) {
        const BrokerLink::Counts now = link.counts();
        const bool told = print_status(link, command, err);
        if (now.refusedByBroker > before.refusedByBroker) {
            err << command << ": the broker refused the call (no right to send on the channel?)\n";
            return false;
        }
        // Tested ahead of `told`, so an acknowledged call counts as sent even when the link tells
        // a failure in the same round.
        if (now.acknowledged > before.acknowledged) return true;
        if (!told) {
            err << command << ": the broker did not acknowledge the call\n";
            return false;
        }
        if (SteadyClock::now() >= deadline) {
            err << command << ": the broker did not acknowledge the call within " << seconds
                << " s\n";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace brelvan
