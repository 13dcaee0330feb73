// The soak on a broker: N copies of the ether (threads, each with its own broker link) on one
// channel, each sending M calls, with the broker killed and started again halfway. Every call
// addressed to a copy must be presented to it once, whole, in the order its sender sent it; a
// call sent while the broker is down must be told as a failed send (the "** IO-Error" line of
// the transmission, the append's error number) and is then not expected anywhere.
#pragma once

#include <cstdint>
#include <string>

namespace brelvan::soak {

struct BrokerSoakOptions {
    int copies = 30;
    int calls = 1000;
    std::uint32_t seed = 1;
    // A broker of one's own (mqtt://host:port): it is not restarted. Empty: the soak starts a
    // mosquitto of its own and kills it halfway.
    std::string url;
};

int run_broker_soak(const BrokerSoakOptions& options);

}  // namespace brelvan::soak
