#include "tools/soak/broker_soak.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ether/broker_carrier/broker_ether.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/random.h"
#include "tools/soak/soak_mosquitto.h"
#include "tools/soak/soak_plan.h"
#include "tools/soak/soak_station.h"
#include "tools/soak/work_folder.h"

namespace brelvan::soak {
namespace {

using SteadyClock = std::chrono::steady_clock;

// What the copies do now, set by the runner.
enum Phase : int {
    Connect,    // connect, send nothing
    Send,       // send the first half of one's calls
    Hold,       // send nothing (the broker is to be killed)
    Down,       // the broker is killed: send once the own link has noticed it
    HoldDown,   // send nothing (the broker is to be started again)
    SendAgain,  // send the rest
    Drain,      // send nothing, take what is still coming
    End,        // read what is left and end
};

enum SendResult : std::int8_t { NotSent = 0, WentOut = 1, Failed = 2 };

struct CopyShared {
    std::atomic<int> seen{-1};     // the phase the copy has taken up (it acts on it from then on)
    std::atomic<int> connects{0};  // "connected" changes of its link
    std::atomic<bool> subscribed{false};  // its link's last change was "connected"
    std::atomic<int> next{0};             // calls sent, whether they went out or not
    std::atomic<std::uint64_t> wentOut{0};
    std::atomic<std::uint64_t> failed{0};
    std::atomic<std::uint64_t> received{0};  // other copies' records the poll took
};

struct CopyOutcome {
    std::vector<EtherBytes> presented;  // in the order of presentation
    std::vector<std::int8_t> results;   // per planned call
    std::uint64_t polls = 0;
    std::uint64_t problems = 0;
    BrokerLink::Counts counts{};
    std::uint64_t resendsDropped = 0;
    std::vector<std::string> lines;  // the link's status lines
};

constexpr std::size_t kQueue = 4096;
constexpr std::uint64_t kSendsWhileDown = 3;

class BrokerCopy final : public ReceptionSink {
  public:
    BrokerCopy(const SoakPlan& plan, int copy, BrokerSettings settings, std::uint32_t seed,
               const std::atomic<int>& phase, CopyShared& mine, CopyOutcome& outcome)
        : plan_(plan),
          copy_(copy),
          ether_(std::move(settings), kQueue),
          moments_(seed),
          phase_(phase),
          mine_(mine),
          out_(outcome) {
        set_up_station(station_, plan, copy, {});
        out_.results.assign(static_cast<std::size_t>(plan.calls), NotSent);
    }

    void run();

  private:
    void present_call(const std::string&) override {
        if (presentedThisRun_) ++out_.problems;  // two calls in one run
        presentedThisRun_ = true;
        out_.presented.push_back(encode_ether(station_.incomingCall));
    }
    void start_alarm() override {}
    void enable_calls_menu(bool) override {}

    bool poll_once() {
        clock_.advance_seconds(1);
        ++out_.polls;
        presentedThisRun_ = false;
        const bool unread = ether_.has_record();
        poll_ether(station_, ether_, *this, clock_);
        return unread;
    }
    void watch_link();
    void send(int index);

    const SoakPlan& plan_;
    int copy_;
    Station station_;
    BrokerEther ether_;
    FakeClock clock_{encode_date_time({2025, 6, 1, 8, 0, 0, 0})};
    PlainTextLines lines_;
    SeededRandom moments_;
    const std::atomic<int>& phase_;
    CopyShared& mine_;
    CopyOutcome& out_;
    bool presentedThisRun_ = false;
};

void BrokerCopy::watch_link() {
    for (const BrokerLink::StatusChange& change : ether_.take_status_changes()) {
        out_.lines.push_back(change.line);
        const bool connected = change.event == BrokerEvent::Connected;
        if (connected) mine_.connects.fetch_add(1);
        mine_.subscribed.store(connected);
    }
    mine_.received.store(ether_.taken());
}

void BrokerCopy::send(int index) {
    const PlannedCall& call =
        plan_.sends[static_cast<std::size_t>(copy_)][static_cast<std::size_t>(index)];
    int error = 0;
    if (!call.transmitted) {
        error = ether_.append_record(station_, call.outgoing);
    } else {
        station_.outgoingCall = call.outgoing;
        error = ether_.transmit_call(station_, lines_, clock_);
        // A refused publication is told above the call, as the folder tells a failed write.
        if (has_error_line(lines_.lines) != (error != 0)) ++out_.problems;
    }
    out_.results[static_cast<std::size_t>(index)] = error == 0 ? WentOut : Failed;
    (error == 0 ? mine_.wentOut : mine_.failed).fetch_add(1);
    mine_.next.store(index + 1);
}

void BrokerCopy::run() {
    ether_.open(station_);
    if (!station_.etherOpen) ++out_.problems;
    const int chance = plan_.copies / 2 + 1;  // a call at one poll run in so many
    int next = 0;
    while (true) {
        const int phase = phase_.load();
        const bool busy = poll_once();
        watch_link();
        // Each copy sends the first half of its calls before the broker is killed (it stops
        // there by itself, however fast it runs), a few while the broker is down once its
        // link noticed, and the rest after the broker's return.
        const int upTo = phase == Send ? plan_.calls / 2 : plan_.calls;
        const bool sending =
            phase == Send || phase == SendAgain ||
            (phase == Down && !ether_.link().connected() && mine_.failed.load() < kSendsWhileDown);
        if (sending && next < upTo && moments_.random(chance) == 0) send(next++);
        mine_.seen.store(phase);
        if (phase == End) break;
        if (!busy) std::this_thread::yield();
    }
    while (poll_once() || station_.callPending) {
    }
    watch_link();
    out_.counts = ether_.link().counts();
    out_.resendsDropped = out_.counts.duplicates;
}

struct BrokerTally {
    std::uint64_t addressed = 0;  // calls that went out, for a copy that must hear them
    std::uint64_t presented = 0;
    std::uint64_t lost = 0;
    std::uint64_t twice = 0;
    std::uint64_t unaddressed = 0;
    std::uint64_t outOfOrder = 0;  // a sender's calls presented in another order than sent
    std::uint64_t strangers = 0;   // presented, but no call of the plan (torn, changed)
    std::uint64_t failedSends = 0;
    std::uint64_t failedArrived = 0;  // told as failed, yet presented somewhere
    std::uint64_t wentOut = 0;
    std::uint64_t overflow = 0;
    std::uint64_t wrongSize = 0;
    std::uint64_t resendsDropped = 0;
    std::uint64_t problems = 0;
};

BrokerTally check(const SoakPlan& plan, const std::vector<CopyOutcome>& outcomes) {
    BrokerTally t;
    const auto result = [&](std::pair<int, int> id) {
        return outcomes[static_cast<std::size_t>(id.first)]
            .results[static_cast<std::size_t>(id.second)];
    };
    for (int r = 0; r < plan.copies; ++r) {
        const CopyOutcome& out = outcomes[static_cast<std::size_t>(r)];
        t.overflow += out.counts.overflow;
        t.resendsDropped += out.resendsDropped;
        t.wrongSize += out.counts.wrongSize;
        t.problems += out.problems;
        std::map<std::pair<int, int>, int> heard;
        std::vector<int> last(static_cast<std::size_t>(plan.copies), -1);
        for (const EtherBytes& bytes : out.presented) {
            const auto found = plan.byBytes.find(bytes);
            if (found == plan.byBytes.end()) {
                ++t.strangers;
                continue;
            }
            const std::pair<int, int> id = found->second;
            if (result(id) != WentOut) ++t.failedArrived;
            if (!plan.heard_by(id, r)) ++t.unaddressed;
            if (heard[id]++ > 0) {
                ++t.twice;
                continue;
            }
            int& previous = last[static_cast<std::size_t>(id.first)];
            if (id.second <= previous) ++t.outOfOrder;
            previous = id.second;
        }
        for (int s = 0; s < plan.copies; ++s) {
            for (int i = 0; i < plan.calls; ++i) {
                if (result({s, i}) != WentOut || !plan.heard_by({s, i}, r)) continue;
                ++t.addressed;
                if (heard.count({s, i}) != 0) {
                    ++t.presented;
                } else {
                    ++t.lost;
                }
            }
        }
    }
    for (const CopyOutcome& out : outcomes) {
        for (std::int8_t r : out.results) {
            if (r == Failed) ++t.failedSends;
            if (r == WentOut) ++t.wentOut;
        }
    }
    return t;
}

unsigned long long ull(std::uint64_t v) {
    return static_cast<unsigned long long>(v);
}

}  // namespace

int run_broker_soak(const BrokerSoakOptions& options) {
    WorkFolder work("brelvan-soak-broker");
    if (!work.made()) return fail_run("no temporary folder");
    SoakMosquitto mosquitto(work.path());
    const bool own = options.url.empty();
    std::string url = options.url;
    if (own && mosquitto_program().empty()) {
        // Where the broker is missing the soak cannot run; in CI that is a failure.
        std::printf("soak on a broker: mosquitto is not installed\n");
        return std::getenv("CI") != nullptr ? 1 : 77;
    }
    if (own) {
        const std::string error = mosquitto.start();
        if (!error.empty()) return fail_run(error);
        url = mosquitto.url();
    }
    BrokerSettings base;
    if (const std::optional<std::string> error = parse_broker_url(url, base)) {
        return fail_run(*error);
    }
    base.channel = "soak-" + std::to_string(options.seed) + "-" + std::to_string(::getpid());

    const SoakPlan plan = make_plan(options.copies, options.calls, options.seed);
    std::atomic<int> phase{Connect};
    std::vector<CopyShared> shared(static_cast<std::size_t>(plan.copies));
    std::vector<CopyOutcome> outcomes(static_cast<std::size_t>(plan.copies));
    std::vector<std::thread> threads;
    const auto began = SteadyClock::now();
    for (int c = 0; c < plan.copies; ++c) {
        BrokerSettings settings = base;
        settings.clientId = "brelvan-soak-" + std::to_string(::getpid()) + "-" + std::to_string(c);
        threads.emplace_back([&, c, settings]() mutable {
            const auto k = static_cast<std::size_t>(c);
            BrokerCopy copy(plan, c, std::move(settings),
                            options.seed * 7919u + static_cast<std::uint32_t>(c), phase, shared[k],
                            outcomes[k]);
            copy.run();
        });
    }

    std::vector<std::string> problems;
    // Waits, looking every few milliseconds, until the condition holds or the time is up.
    // An empty `what`: the time running out is no fault.
    const auto wait_for = [&problems](const std::function<bool()>& holds, int seconds,
                                      const std::string& what) {
        const auto deadline = SteadyClock::now() + std::chrono::seconds(seconds);
        while (!holds()) {
            if (SteadyClock::now() > deadline) {
                if (!what.empty())
                    problems.push_back("not within " + std::to_string(seconds) + " s: " + what);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    };
    const auto every = [&shared](const std::function<bool(const CopyShared&)>& test) {
        for (const CopyShared& s : shared)
            if (!test(s)) return false;
        return true;
    };
    const auto settle = [&](int p) {
        phase.store(p);
        return wait_for(
            [&] { return every([p](const CopyShared& s) { return s.seen.load() == p; }); }, 60,
            "every copy took up phase " + std::to_string(p));
    };
    // Every record that went out has reached every other copy's link.
    const auto delivered = [&] {
        std::uint64_t total = 0;
        for (const CopyShared& s : shared)
            total += s.wentOut.load();
        for (const CopyShared& s : shared)
            if (s.received.load() < total - s.wentOut.load()) return false;
        return true;
    };
    const std::uint64_t calls = static_cast<std::uint64_t>(plan.copies) * plan.calls;
    const auto sent = [&shared] {
        std::uint64_t n = 0;
        for (const CopyShared& s : shared)
            n += static_cast<std::uint64_t>(s.next.load());
        return n;
    };

    bool ok =
        wait_for([&] { return every([](const CopyShared& s) { return s.connects.load() >= 1; }); },
                 30, "every copy connected");
    double downSeconds = 0;
    if (ok) {
        phase.store(Send);
        ok = wait_for(
            [&] {
                return every([&](const CopyShared& s) { return s.next.load() >= plan.calls / 2; });
            },
            1800, "half the calls sent");
    }
    if (ok && own) {
        ok = settle(Hold) && wait_for(delivered, 120, "every call before the kill delivered");
        if (ok) {
            mosquitto.kill();
            const auto killed = SteadyClock::now();
            phase.store(Down);
            // Each copy that has calls left sends one into the dead broker (or the time is up:
            // a copy that did not notice the kill in time then sent nothing, which is no fault).
            wait_for(
                [&] {
                    return every([&](const CopyShared& s) {
                        return s.failed.load() > 0 || s.next.load() == plan.calls;
                    });
                },
                20, "");
            ok = settle(HoldDown);
            const std::string error = mosquitto.start();
            downSeconds = std::chrono::duration<double>(SteadyClock::now() - killed).count();
            if (!error.empty()) problems.push_back(error);
            ok = ok && error.empty() &&
                 wait_for(
                     [&] {
                         return every([](const CopyShared& s) {
                             return s.connects.load() >= 2 && s.subscribed.load();
                         });
                     },
                     120, "every copy connected again");
        }
    }
    if (ok) {
        phase.store(SendAgain);
        ok = wait_for([&] { return sent() == calls; }, 1800, "every call sent");
    }
    if (ok) ok = settle(Drain) && wait_for(delivered, 300, "every call delivered");
    phase.store(End);
    for (std::thread& t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - began).count();

    const BrokerTally t = check(plan, outcomes);
    std::uint64_t polls = 0;
    for (const CopyOutcome& out : outcomes)
        polls += out.polls;
    std::printf("soak on a broker: %d copies x %d calls (seed %u), %s\n", plan.copies, plan.calls,
                options.seed,
                own ? "the broker killed and started again halfway" : "on the broker given");
    std::printf("  calls sent %llu: went out %llu, told as failed sends %llu%s\n", ull(sent()),
                ull(t.wentOut), ull(t.failedSends), own ? " (sent while the broker was down)" : "");
    std::printf(
        "  calls addressed %llu: presented %llu, lost %llu, twice %llu, not addressed %llu, "
        "out of order %llu, no call of the plan %llu, failed yet presented %llu\n",
        ull(t.addressed), ull(t.presented), ull(t.lost), ull(t.twice), ull(t.unaddressed),
        ull(t.outOfOrder), ull(t.strangers), ull(t.failedArrived));
    std::printf(
        "  queue overflow %llu, publications of a wrong size %llu, resent after the "
        "broker's return and passed over %llu, copies' own problems %llu\n",
        ull(t.overflow), ull(t.wrongSize), ull(t.resendsDropped), ull(t.problems));
    if (own) std::printf("  broker down for %.2f s\n", downSeconds);
    std::printf("  wall time %.2f s, %llu polls\n", seconds, ull(polls));

    const bool passed = ok && problems.empty() && t.lost == 0 && t.twice == 0 &&
                        t.unaddressed == 0 && t.outOfOrder == 0 && t.strangers == 0 &&
                        t.failedArrived == 0 && t.overflow == 0 && t.problems == 0 &&
                        t.addressed == t.presented && (!own || t.failedSends > 0);
    if (own && t.failedSends == 0) problems.push_back("no call was sent while the broker was down");
    for (const std::string& p : problems)
        std::printf("  problem: %s\n", p.c_str());
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");
    work.keep(!passed);
    return passed ? 0 : 1;
}

}  // namespace brelvan::soak
