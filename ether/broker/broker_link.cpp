#include "ether/broker/broker_link.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "ether/broker/mosquitto_library.h"

namespace brelvan {

namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr unsigned kFirstRetrySeconds = 1;
constexpr unsigned kLongestRetrySeconds = 30;
constexpr std::size_t kMaxResultName = 255;
constexpr std::size_t kMaxResultText = 256 * 1024;
constexpr std::size_t kResultQueueCapacity = 128;
// Own publications remembered for a broker without the no-local option (MQTT 3.1.1), so that
// their copies coming back are passed over.
constexpr std::size_t kOwnRecordsRemembered = 1024;
constexpr std::size_t kOwnResultsRemembered = 16;
// The numbers of publications taken, remembered to pass over a second copy.
constexpr const char* kSequenceName = "brelvan-seq";
constexpr std::size_t kMaxSequenceKey = 200;
constexpr std::size_t kSequenceKeysRemembered = 4096;
constexpr std::size_t kStatusLinesKept = 256;

std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// An error number for a libmosquitto result, for the caller that reports it as a failed write.
int errno_of(int mosqResult) {
    switch (mosqResult) {
        case MOSQ_ERR_SUCCESS:
            return 0;
        case MOSQ_ERR_NO_CONN:
        case MOSQ_ERR_CONN_LOST:
            return ENOTCONN;
        case MOSQ_ERR_NOMEM:
            return ENOMEM;
        case MOSQ_ERR_PAYLOAD_SIZE:
        case MOSQ_ERR_OVERSIZE_PACKET:
            return EMSGSIZE;
        case MOSQ_ERR_INVAL:
        case MOSQ_ERR_MALFORMED_UTF8:
            return EINVAL;
        case MOSQ_ERR_ERRNO:
            return errno != 0 ? errno : EIO;
        default:
            return EIO;
    }
}

bool is_login_refusal(int reason) {
    return reason == CONNACK_REFUSED_BAD_USERNAME_PASSWORD ||
           reason == CONNACK_REFUSED_NOT_AUTHORIZED || reason == MQTT_RC_BAD_USERNAME_OR_PASSWORD ||
           reason == MQTT_RC_NOT_AUTHORIZED || reason == MQTT_RC_BAD_AUTHENTICATION_METHOD;
}

bool is_protocol_refusal(int reason) {
    return reason == CONNACK_REFUSED_PROTOCOL_VERSION ||
           reason == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION;
}

bool good_result_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxResultName || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
    });
}

}  // namespace

struct BrokerLink::Shared {
    enum class State { Idle, Connecting, Connected, Lost, Unreachable, Refused, TlsFailed };

    BrokerSettings settings;
    std::size_t capacity = 1;
    std::string etherTopic, resultsTopic;
    mosquitto* client = nullptr;
    bool started = false;  // the caller's side only
    // The link's own thread: it makes the first connection attempt (whose name lookup
    // blocks) and starts libmosquitto's thread again when that gave up.
    std::jthread supervisor;
    std::mutex supervisorMutex;
    std::condition_variable_any supervisorWake;
    bool restartWanted = false;  // under supervisorMutex
    std::atomic<bool> isConnected{false};
    std::atomic<bool> connectedSinceRestart{false};
    std::atomic<MqttVersion> protocol{MqttVersion::V5};
    std::atomic<std::uint64_t> sequence{0};  // the last publication's number

    mutable std::mutex mutex;  // everything below
    State state = State::Idle;
    bool echoesExpected = false;  // connected without no-local: own publications come back
    int subscribeMid = -1;
    bool sendRefusalTold = false;  // once a connection
    bool fallingBack = false;      // the broker refused MQTT 5 on this attempt
    std::deque<EtherBytes> records;
    std::deque<std::pair<std::string, std::string>> results;
    std::deque<EtherBytes> ownRecords;
    std::deque<std::string> ownResults;
    std::vector<StatusChange> status;
    Counts counts{};
    std::unordered_set<std::string> seenKeys;
    std::deque<std::string> seenOrder;  // seenKeys, oldest first

    std::string address() const {
        const bool ipv6 = settings.host.find(':') != std::string::npos;
        return (ipv6 ? "[" + settings.host + "]" : settings.host) + ":" +
               std::to_string(settings.port);
    }

    // Called with the mutex held. Lines nobody takes are bounded too: the oldest go.
    void tell(BrokerEvent event, std::string line) {
        if (status.size() >= kStatusLinesKept) status.erase(status.begin());
        status.push_back({event, std::move(line)});
    }

    // Called with the mutex held: one line when the state changes.
    void change_state(State next, BrokerEvent event, std::string line) {
        if (state == next) return;
        state = next;
        tell(event, std::move(line));
    }

    void unreachable(std::string reason) {
        std::lock_guard lock(mutex);
        if (state == State::Lost) return;  // told once: the connection was lost
        change_state(State::Unreachable, BrokerEvent::Unreachable,
                     "Broker: nicht erreichbar: " + reason);
    }

    static Shared& of(void* userdata) { return *static_cast<Shared*>(userdata); }

    static void on_connect(mosquitto* client, void* userdata, int reason, int,
                           const mosquitto_property*) {
        Shared& self = of(userdata);
        if (reason == 0) {
            const bool v5 = self.protocol == MqttVersion::V5;
            char* topics[] = {self.etherTopic.data(), self.resultsTopic.data()};
            int mid = 0;
            const int options = v5 ? MQTT_SUB_OPT_NO_LOCAL : 0;
            const int rc =
                mosquitto_subscribe_multiple(client, &mid, 2, topics, 1, options, nullptr);
            std::lock_guard lock(self.mutex);
            self.echoesExpected = !v5;
            self.sendRefusalTold = false;
            self.subscribeMid = rc == MOSQ_ERR_SUCCESS ? mid : -1;
            return;
        }
        if (is_protocol_refusal(reason) && self.protocol == MqttVersion::V5) {
            self.fall_back_to_311(client);
            std::lock_guard lock(self.mutex);
            self.fallingBack = true;
            return;
        }
        std::lock_guard lock(self.mutex);
        if (is_login_refusal(reason)) {
            self.change_state(State::Refused, BrokerEvent::LoginRefused,
                              "Broker: Anmeldung abgewiesen");
        } else {
            self.change_state(
                State::Refused, BrokerEvent::Refused,
                std::string("Broker: Verbindung abgewiesen: ") + mosquitto_reason_string(reason));
        }
    }

    static void on_subscribe(mosquitto*, void* userdata, int mid, int count, const int* granted,
                             const mosquitto_property*) {
        Shared& self = of(userdata);
        bool granted_all = count == 2;
        for (int i = 0; i < count; ++i) {
            granted_all = granted_all && granted[i] <= 2;
        }
        std::lock_guard lock(self.mutex);
        if (mid != self.subscribeMid) return;
        if (!granted_all) {
            self.change_state(State::Refused, BrokerEvent::ChannelRefused,
                              "Broker: Kanal abgewiesen: " + self.settings.channel);
            return;
        }
        self.isConnected = true;
        self.connectedSinceRestart = true;
        self.change_state(State::Connected, BrokerEvent::Connected,
                          "Broker: verbunden mit " + self.address());
    }

    // MQTT 5 tells a publication the broker did not take (its access list forbids the topic);
    // 3.1.1 drops it without a word.
    static void on_publish(mosquitto*, void* userdata, int, int reason, const mosquitto_property*) {
        if (reason < 0x80) return;
        Shared& self = of(userdata);
        std::lock_guard lock(self.mutex);
        ++self.counts.refusedByBroker;
        if (self.sendRefusalTold) return;
        self.sendRefusalTold = true;
        self.tell(BrokerEvent::SendRefused,
                  std::string("Broker: Senden abgewiesen: ") + mosquitto_reason_string(reason));
    }

    // A broker of MQTT 3.1.1 only: the next attempt offers 3.1.1 (without no-local, so the
    // link then passes over its own records itself).
    void fall_back_to_311(mosquitto* m) {
        protocol = MqttVersion::V311;
        mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    }

    static void on_disconnect(mosquitto* client, void* userdata, int reason,
                              const mosquitto_property*) {
        Shared& self = of(userdata);
        self.isConnected = false;
        const int error = errno;
        std::unique_lock lock(self.mutex);
        self.subscribeMid = -1;
        if (reason == 0) {  // the caller's own stop
            self.state = State::Idle;
            return;
        }
        const bool wasConnected = self.state == State::Connected;
        if (reason == MOSQ_ERR_TLS) {  // final, as a failed handshake
            self.change_state(State::TlsFailed, BrokerEvent::TlsError,
                              "Broker: TLS-Fehler: Verbindung gest\xF6rt");
            return;
        }
        if (ends_the_loop(reason, error)) {
            // A broker of 3.1.1 answers an MQTT 5 CONNECT in a way libmosquitto takes for a
            // protocol error; the attempt after it offers 3.1.1, at once and without a line.
            const bool fallBack =
                std::exchange(self.fallingBack, false) ||
                (reason == MOSQ_ERR_PROTOCOL && !wasConnected && self.protocol == MqttVersion::V5);
            if (fallBack) {
                self.fall_back_to_311(client);
                lock.unlock();
                self.request_restart();
                return;
            }
            lock.unlock();
            self.request_restart();
            lock.lock();
        }
        if (wasConnected) {
            self.change_state(State::Lost, BrokerEvent::ConnectionLost,
                              "Broker: Verbindung verloren");
            return;
        }
        if (self.state == State::Refused || self.state == State::TlsFailed) return;  // told
        lock.unlock();
        self.unreachable(reason == MOSQ_ERR_ERRNO ? errno_text(error) : mosquitto_strerror(reason));
    }

    // libmosquitto's thread ends after these (a TLS failure never reaches the disconnect).
    static bool ends_the_loop(int reason, int error) {
        switch (reason) {
            case MOSQ_ERR_NOMEM:
            case MOSQ_ERR_PROTOCOL:
            case MOSQ_ERR_INVAL:
            case MOSQ_ERR_NOT_FOUND:
            case MOSQ_ERR_PAYLOAD_SIZE:
            case MOSQ_ERR_NOT_SUPPORTED:
            case MOSQ_ERR_AUTH:
            case MOSQ_ERR_ACL_DENIED:
            case MOSQ_ERR_UNKNOWN:
            case MOSQ_ERR_EAI:
            case MOSQ_ERR_PROXY:
                return true;
            case MOSQ_ERR_ERRNO:
                return error == EPROTO;
            default:
                return false;
        }
    }

    void request_restart() {
        std::lock_guard lock(supervisorMutex);
        restartWanted = true;
        supervisorWake.notify_all();
    }

    // The publication's number (see publish), or empty.
    static std::string sequence_key(const mosquitto_property* properties) {
        std::string key;
        bool skipFirst = false;
        for (const mosquitto_property* p = properties; p != nullptr; skipFirst = true) {
            char* name = nullptr;
            char* value = nullptr;
            p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value,
                                                    skipFirst);
            if (p != nullptr && name != nullptr && value != nullptr &&
                std::strcmp(name, kSequenceName) == 0 && std::strlen(value) <= kMaxSequenceKey) {
                key = value;
            }
            std::free(name);
            std::free(value);
            if (!key.empty()) break;
        }
        return key;
    }

    // Called with the mutex held: true for a second copy of a publication already taken.
    bool seen_before(const std::string& key) {
        if (key.empty()) return false;
        if (!seenKeys.insert(key).second) {
            ++counts.duplicates;
            return true;
        }
        seenOrder.push_back(key);
        if (seenOrder.size() > kSequenceKeysRemembered) {
            seenKeys.erase(seenOrder.front());
            seenOrder.pop_front();
        }
        return false;
    }

    static void on_message(mosquitto*, void* userdata, const mosquitto_message* message,
                           const mosquitto_property* properties) {
        Shared& self = of(userdata);
        if (message->topic == nullptr) return;
        const std::string key = sequence_key(properties);
        const auto* payload = static_cast<const std::uint8_t*>(message->payload);
        const auto length = static_cast<std::size_t>(std::max(message->payloadlen, 0));
        if (self.etherTopic == message->topic) {
            std::lock_guard lock(self.mutex);
            if (length != kEtherRecordSize || payload == nullptr) {
                ++self.counts.wrongSize;
                return;
            }
            if (self.seen_before(key)) return;
            EtherBytes record;
            std::copy_n(payload, kEtherRecordSize, record.begin());
            if (self.echoesExpected) {
                const auto own = std::find(self.ownRecords.begin(), self.ownRecords.end(), record);
                if (own != self.ownRecords.end()) {
                    self.ownRecords.erase(own);
                    ++self.counts.ownSkipped;
                    return;
                }
            }
            // A full queue loses its oldest record: after a flood, every later call still gets in.
            if (self.records.size() >= self.capacity) {
                self.records.pop_front();
                ++self.counts.overflow;
            }
            self.records.push_back(record);
            ++self.counts.received;
        } else if (self.resultsTopic == message->topic) {
            const std::string_view text(reinterpret_cast<const char*>(payload),
                                        payload ? length : 0);
            std::lock_guard lock(self.mutex);
            if (self.seen_before(key)) return;
            if (self.echoesExpected) {
                const auto own = std::find(self.ownResults.begin(), self.ownResults.end(), text);
                if (own != self.ownResults.end()) {
                    self.ownResults.erase(own);
                    ++self.counts.ownSkipped;
                    return;
                }
            }
            const auto newline = text.find('\n');
            if (newline == std::string_view::npos || !good_result_name(text.substr(0, newline)) ||
                text.size() - newline - 1 > kMaxResultText ||
                self.results.size() >= kResultQueueCapacity) {
                ++self.counts.resultsRefused;
                return;
            }
            self.results.emplace_back(std::string(text.substr(0, newline)),
                                      std::string(text.substr(newline + 1)));
            ++self.counts.resultsReceived;
        }
    }

    // libmosquitto tells a failed TLS handshake only in its log (no disconnect follows, and its
    // thread gives up): the reason is taken from there. Nothing else of the log is kept.
    static void on_log(mosquitto*, void* userdata, int level, const char* text) {
        if (level != MOSQ_LOG_ERR || text == nullptr) return;
        const std::string_view line(text);
        Shared& self = of(userdata);
        std::string why;
        if (line.find("host name verification failed") != std::string_view::npos) {
            why = "das Zertifikat gilt nicht f\xFCr " + self.settings.host;
        } else if (line.starts_with("OpenSSL Error")) {
            // "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed"
            const auto last = line.rfind(':');
            why = std::string(last == std::string_view::npos ? line : line.substr(last + 1));
            if (why == "certificate verify failed") {
                why = "Zertifikat nicht best\xE4tigt (" + why + ")";
            }
        } else {
            return;
        }
        self.isConnected = false;
        std::lock_guard lock(self.mutex);
        self.change_state(State::TlsFailed, BrokerEvent::TlsError, "Broker: TLS-Fehler: " + why);
    }

    // One connection attempt handed to libmosquitto's thread. A name that cannot be looked
    // up (yet) is tried again after 1 s, then twice as long each time up to 30 s. Once an
    // attempt is under way, libmosquitto's thread makes the later ones itself. False when the
    // link was stopped meanwhile.
    bool connect_under_way(std::stop_token stop) {
        unsigned delay = kFirstRetrySeconds;
        while (!stop.stop_requested()) {
            const int rc = mosquitto_connect_async(client, settings.host.c_str(), settings.port,
                                                   kKeepAliveSeconds);
            if (rc == MOSQ_ERR_SUCCESS) return true;
            unreachable(rc == MOSQ_ERR_ERRNO ? errno_text(errno)
                        : rc == MOSQ_ERR_EAI ? std::string("Rechnername nicht gefunden")
                                             : std::string(mosquitto_strerror(rc)));
            std::unique_lock lock(supervisorMutex);
            supervisorWake.wait_for(lock, stop, std::chrono::seconds(delay), [] { return false; });
            delay = std::min(delay * 2, kLongestRetrySeconds);
        }
        return false;
    }

    // The link's own thread: the first attempt, then a new libmosquitto thread whenever the
    // last one gave up on an error it does not retry (a protocol error, a failed name lookup
    // after a lost connection): at once when falling back to 3.1.1, else after 1 s, doubling
    // up to 30 s while no connection stands between.
    void supervise(std::stop_token stop) {
        unsigned delay = kFirstRetrySeconds;
        MqttVersion last = protocol;
        while (connect_under_way(stop)) {
            std::unique_lock lock(supervisorMutex);
            if (!supervisorWake.wait(lock, stop, [&] { return restartWanted; })) return;
            restartWanted = false;
            lock.unlock();
            mosquitto_loop_stop(client, false);  // the thread has ended or is ending
            if (connectedSinceRestart.exchange(false)) delay = kFirstRetrySeconds;
            const MqttVersion now = protocol;
            if (now == last) {
                lock.lock();
                supervisorWake.wait_for(lock, stop, std::chrono::seconds(delay),
                                        [] { return false; });
                if (stop.stop_requested()) return;
                lock.unlock();
                delay = std::min(delay * 2, kLongestRetrySeconds);
            }
            last = now;
            if (mosquitto_loop_start(client) != MOSQ_ERR_SUCCESS) return;
        }
    }

    int publish(const void* payload, std::size_t length, const std::string& topic) {
        if (!isConnected) {
            std::lock_guard lock(mutex);
            ++counts.failed;
            return ENOTCONN;
        }
        // Each publication carries a number of its own: QoS 1 sends it again after a lost
        // connection when its acknowledgement did not come back, and the receivers pass over
        // the second copy by that number (MQTT 5 only; 3.1.1 has no place for it).
        mosquitto_property* properties = nullptr;
        if (protocol == MqttVersion::V5 && !settings.clientId.empty()) {
            const std::string key = settings.clientId + "/" + std::to_string(++sequence);
            mosquitto_property_add_string_pair(&properties, MQTT_PROP_USER_PROPERTY, kSequenceName,
                                               key.c_str());
        }
        const int rc =
            mosquitto_publish_v5(client, nullptr, topic.c_str(), static_cast<int>(length), payload,
                                 1, false, properties);
        mosquitto_property_free_all(&properties);
        const int error = errno_of(rc);
        std::lock_guard lock(mutex);
        if (error == 0) {
            ++counts.published;
        } else {
            ++counts.failed;
        }
        return error;
    }
};

BrokerLink::BrokerLink(BrokerSettings settings, std::size_t queueCapacity)
    : shared_(std::make_shared<Shared>()) {
    init_mosquitto_library();
    Shared& s = *shared_;
    s.settings = std::move(settings);
    s.capacity = std::max<std::size_t>(queueCapacity, 1);
    s.etherTopic = ether_topic(s.settings.channel);
    s.resultsTopic = results_topic(s.settings.channel);
}

BrokerLink::~BrokerLink() {
    stop();
}

void BrokerLink::start() {
    Shared& s = *shared_;
    if (s.started) return;
    const char* id = s.settings.clientId.empty() ? nullptr : s.settings.clientId.c_str();
    s.client = mosquitto_new(id, true, &s);
    if (s.client == nullptr) {
        s.unreachable(errno_text(errno != 0 ? errno : ENOMEM));
        return;
    }
    s.started = true;
    {
        std::lock_guard lock(s.mutex);
        s.state = Shared::State::Connecting;
    }
    mosquitto* m = s.client;
    s.protocol = s.settings.protocol;
    s.connectedSinceRestart = false;
    s.restartWanted = false;
    mosquitto_int_option(
        m, MOSQ_OPT_PROTOCOL_VERSION,
        s.settings.protocol == MqttVersion::V5 ? MQTT_PROTOCOL_V5 : MQTT_PROTOCOL_V311);
    // A record is small and wanted at once: no waiting to gather it with more.
    mosquitto_int_option(m, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_v5_callback_set(m, &Shared::on_connect);
    mosquitto_disconnect_v5_callback_set(m, &Shared::on_disconnect);
    mosquitto_subscribe_v5_callback_set(m, &Shared::on_subscribe);
    mosquitto_publish_v5_callback_set(m, &Shared::on_publish);
    mosquitto_message_v5_callback_set(m, &Shared::on_message);
    mosquitto_log_callback_set(m, &Shared::on_log);
    mosquitto_reconnect_delay_set(m, kFirstRetrySeconds, kLongestRetrySeconds, true);
    if (!s.settings.user.empty()) {
        mosquitto_username_pw_set(
            m, s.settings.user.c_str(),
            s.settings.password.empty() ? nullptr : s.settings.password.c_str());
    }
    if (s.settings.tls) {
        const bool own = !s.settings.caFile.empty();
        int rc = mosquitto_tls_set(m, own ? s.settings.caFile.c_str() : nullptr,
                                   own ? nullptr : "/etc/ssl/certs", nullptr, nullptr, nullptr);
        if (rc == MOSQ_ERR_SUCCESS) {
            rc = mosquitto_tls_opts_set(m, 1 /* SSL_VERIFY_PEER */, nullptr, nullptr);
        }
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_insecure_set(m, false);
        if (rc != MOSQ_ERR_SUCCESS) {
            std::lock_guard lock(s.mutex);
            s.change_state(Shared::State::TlsFailed, BrokerEvent::TlsError,
                           std::string("Broker: TLS-Fehler: ") + (rc == MOSQ_ERR_INVAL && own
                                                                      ? "CA-Datei nicht lesbar"
                                                                      : mosquitto_strerror(rc)));
            return;
        }
    }
    // The loop thread first: an attempt made while it runs is retried by it when it fails,
    // one made before it runs is not.
    if (const int rc = mosquitto_loop_start(m); rc != MOSQ_ERR_SUCCESS) {
        s.unreachable(mosquitto_strerror(rc));
        return;
    }
    s.supervisor = std::jthread([&s](std::stop_token stop) { s.supervise(stop); });
}

void BrokerLink::stop() {
    Shared& s = *shared_;
    if (s.supervisor.joinable()) {
        s.supervisor.request_stop();
        s.supervisor.join();  // waits only for a name lookup under way
    }
    if (s.client == nullptr) return;
    // Connected, the thread sends the broker its goodbye and ends at once. Otherwise it may be
    // in a connection attempt to a host that does not answer (minutes, until the system gives
    // up): then it is cancelled.
    const bool connectedNow = s.isConnected;
    mosquitto_disconnect(s.client);
    mosquitto_loop_stop(s.client, !connectedNow);
    mosquitto_destroy(s.client);
    s.client = nullptr;
    s.started = false;
    s.isConnected = false;
    std::lock_guard lock(s.mutex);
    s.state = Shared::State::Idle;
    s.subscribeMid = -1;
}

bool BrokerLink::connected() const {
    return shared_->isConnected;
}

namespace {

template <typename Item>
void forget_last(BrokerLink::Shared& s, std::deque<Item>& remembered, const Item& item) {
    std::lock_guard lock(s.mutex);
    const auto last = std::find(remembered.rbegin(), remembered.rend(), item);
    if (last != remembered.rend()) remembered.erase(std::next(last).base());
}

}  // namespace

int BrokerLink::publish_record(const EtherBytes& record) {
    Shared& s = *shared_;
    // Remembered before it goes out (its copy may come back before publish returns), and
    // forgotten again when it did not go out.
    bool remembered = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.echoesExpected) {
            if (s.ownRecords.size() >= kOwnRecordsRemembered) s.ownRecords.pop_front();
            s.ownRecords.push_back(record);
            remembered = true;
        }
    }
    const int error = s.publish(record.data(), record.size(), s.etherTopic);
    if (error != 0 && remembered) forget_last(s, s.ownRecords, record);
    return error;
}

int BrokerLink::publish_result(std::string_view name, std::string_view json) {
    Shared& s = *shared_;
    if (!good_result_name(name)) return EINVAL;
    if (json.size() > kMaxResultText) return EMSGSIZE;
    std::string payload;
    payload.reserve(name.size() + 1 + json.size());
    payload.append(name).push_back('\n');
    payload.append(json);
    bool remembered = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.echoesExpected) {
            if (s.ownResults.size() >= kOwnResultsRemembered) s.ownResults.pop_front();
            s.ownResults.push_back(payload);
            remembered = true;
        }
    }
    const int error = s.publish(payload.data(), payload.size(), s.resultsTopic);
    if (error != 0 && remembered) forget_last(s, s.ownResults, payload);
    return error;
}

bool BrokerLink::take_record(EtherBytes& out) {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.records.empty()) return false;
    out = s.records.front();
    s.records.pop_front();
    return true;
}

bool BrokerLink::take_result(std::string& name, std::string& json) {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.results.empty()) return false;
    name = std::move(s.results.front().first);
    json = std::move(s.results.front().second);
    s.results.pop_front();
    return true;
}

std::vector<BrokerLink::StatusChange> BrokerLink::take_status_changes() {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    return std::exchange(s.status, {});
}

std::vector<std::string> BrokerLink::take_status_lines() {
    std::vector<std::string> lines;
    for (auto& change : take_status_changes())
        lines.push_back(std::move(change.line));
    return lines;
}

BrokerLink::Counts BrokerLink::counts() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->counts;
}

}  // namespace brelvan
