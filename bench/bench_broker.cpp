// The ether on a local mosquitto broker: the time from publish_record on one link until
// take_record on another link first hands the record over (what the reception poll would find
// in its queue). Each record's latency is kept; the counters give their median and their 99th
// percentile in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "ether/broker/broker_link.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"

namespace brelvan {
namespace {

using Clock = std::chrono::steady_clock;

void BM_BrokerPublishToTake(benchmark::State& state) {
    if (test::mosquitto_program().empty()) {
        state.SkipWithError("mosquitto is not installed");
        return;
    }
    test::MosquittoBroker broker;
    if (auto error = broker.start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    BrokerSettings settings;
    parse_broker_url(broker.url(), settings);
    settings.channel = "bench";
    settings.clientId = "sender";
    BrokerLink sender(settings);
    settings.clientId = "receiver";
    BrokerLink receiver(settings);
    sender.start();
    receiver.start();
    if (!test::wait_until([&] { return sender.connected() && receiver.connected(); })) {
        state.SkipWithError("the links did not connect");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint32_t number = 0;
    EtherBytes taken{};
    for (auto _ : state) {
        const EtherBytes record = test::numbered_record(++number);
        const auto start = Clock::now();
        if (sender.publish_record(record) != 0) {
            state.SkipWithError("publish_record failed");
            break;
        }
        while (!receiver.take_record(taken)) {
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (test::number_of(taken) != number) {
            state.SkipWithError("a record arrived out of order");
            break;
        }
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[std::min(
            micros.size() - 1,
            static_cast<std::size_t>(fraction * static_cast<double>(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_BrokerPublishToTake)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

// A connected link with nothing on the channel: what its thread costs the processor a second
// (the process's processor time over the wall time, as cpu_percent).
void BM_BrokerIdleLinkSecond(benchmark::State& state) {
    if (test::mosquitto_program().empty()) {
        state.SkipWithError("mosquitto is not installed");
        return;
    }
    test::MosquittoBroker broker;
    if (auto error = broker.start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    BrokerSettings settings;
    parse_broker_url(broker.url(), settings);
    settings.channel = "bench";
    settings.clientId = "idle";
    BrokerLink link(settings);
    link.start();
    if (!test::wait_until([&] { return link.connected(); })) {
        state.SkipWithError("the link did not connect");
        return;
    }
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double cpuBefore = cpu();
    const auto wallBefore = Clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    state.counters["cpu_percent"] = 100.0 * (cpu() - cpuBefore) / wall;
}
BENCHMARK(BM_BrokerIdleLinkSecond)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brelvan
