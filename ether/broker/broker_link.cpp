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
#include "ether/broker/reconnect_backoff.h"

namespace brelvan {

namespace {

constexpr int kKeepAliveSeconds = 30;
// How long one pass of the network loop waits for the socket at most: a publication or the
// caller's goodbye wakes it at once, so this bounds only how soon a stop is seen while an
// attempt to a host that does not answer is under way.
constexpr int kLoopWaitMilliseconds = 200;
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
    // The link's network thread: it makes every connection attempt (whose name lookup
    // blocks), runs libmosquitto's loop while a connection stands or is being made, and waits
    // between attempts as ReconnectBackoff says.
    std::jthread supervisor;
    std::mutex supervisorMutex;
    std::condition_variable_any supervisorWake;
    RetryWait retryWait;                // empty: waits on supervisorWake
    std::atomic<bool> stopping{false};  // the caller's stop is under way
    std::atomic<bool> isConnected{false};
    std::atomic<bool> connectedSinceAttempt{false};
    std::atomic<MqttVersion> protocol{MqttVersion::V5};
    std::atomic<std::uint64_t> sequence{0};  // the last publication's number

    mutable std::mutex mutex;  // everything below
    State state = State::Idle;
    std::string stateLine;        // the line told for the state
    bool reasonGiven = false;     // the current attempt's state was given (told now or before)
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

    // Called with the mutex held: the TLS handshake failed. Told with its own reason from the
    // log (on_log), or else this way, once.
    void tls_failed() {
        change_state(State::TlsFailed, BrokerEvent::TlsError,
                     "Broker: TLS-Fehler: Verbindung gest\xF6rt");
    }

    // Called with the mutex held. Lines nobody takes are bounded too: the oldest go.
    void tell(BrokerEvent event, std::string line) {
        if (status.size() >= kStatusLinesKept) status.erase(status.begin());
        status.push_back({event, std::move(line)});
    }

    // Called with the mutex held: one line when the state changes, and with reasonCounts also
    // when it stays but its reason changed (a refusal or a TLS error told again with another
    // reason). The same reason on the next attempts is no new line.
    // Either way the current attempt has its reason.
    void change_state(State next, BrokerEvent event, std::string line, bool reasonCounts = false) {
        reasonGiven = true;
        if (state == next && (!reasonCounts || line == stateLine)) return;
        state = next;
        stateLine = line;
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
                              "Broker: Anmeldung abgewiesen", true);
        } else {
            self.change_state(
                State::Refused, BrokerEvent::Refused,
                std::string("Broker: Verbindung abgewiesen: ") + mosquitto_reason_string(reason),
                true);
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
                              "Broker: Kanal abgewiesen: " + self.settings.channel, true);
            return;
        }
        self.isConnected = true;
        self.connectedSinceAttempt = true;
        self.change_state(State::Connected, BrokerEvent::Connected,
                          "Broker: verbunden mit " + self.address());
    }

    // MQTT 5 tells a publication the broker did not take (its access list forbids the topic);
    // 3.1.1 drops it without a word.
    static void on_publish(mosquitto*, void* userdata, int, int reason, const mosquitto_property*) {
        Shared& self = of(userdata);
        std::lock_guard lock(self.mutex);
        if (reason < 0x80) {
            ++self.counts.acknowledged;
            return;
        }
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

    // Told by libmosquitto's loop on the link's own thread; the thread makes the next attempt
    // after the loop returned.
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
        if (reason == MOSQ_ERR_TLS) {
            self.tls_failed();
            return;
        }
        // A broker of 3.1.1 answers an MQTT 5 CONNECT in a way libmosquitto takes for a
        // protocol error; the attempt after it offers 3.1.1, at once and without a line.
        if (std::exchange(self.fallingBack, false) ||
            (reason == MOSQ_ERR_PROTOCOL && !wasConnected && self.protocol == MqttVersion::V5)) {
            self.fall_back_to_311(client);
            return;
        }
        if (wasConnected) {
            self.change_state(State::Lost, BrokerEvent::ConnectionLost,
                              "Broker: Verbindung verloren");
            return;
        }
        if (self.reasonGiven && (self.state == State::Refused || self.state == State::TlsFailed)) {
            return;  // told with its reason
        }
        lock.unlock();
        self.unreachable(reason == MOSQ_ERR_ERRNO ? errno_text(error) : mosquitto_strerror(reason));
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

    // libmosquitto tells why a TLS handshake failed only in its log: the reason is taken from
    // there. Nothing else of the log is kept.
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
        // The first reason of an attempt is its reason (OpenSSL adds its own lines after it).
        if (self.state == State::TlsFailed && self.reasonGiven) return;
        self.change_state(State::TlsFailed, BrokerEvent::TlsError, "Broker: TLS-Fehler: " + why,
                          true);
    }

    // Trust anchors and certificate checking for mqtts://; false (told) when they could not
    // be set, e.g. a CA file not readable (yet).
    bool set_up_tls() {
        const bool own = !settings.caFile.empty();
        int rc = mosquitto_tls_set(client, own ? settings.caFile.c_str() : nullptr,
                                   own ? nullptr : "/etc/ssl/certs", nullptr, nullptr, nullptr);
        if (rc == MOSQ_ERR_SUCCESS) {
            rc = mosquitto_tls_opts_set(client, 1 /* SSL_VERIFY_PEER */, nullptr, nullptr);
        }
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_insecure_set(client, false);
        if (rc == MOSQ_ERR_SUCCESS) return true;
        std::lock_guard lock(mutex);
        change_state(
            State::TlsFailed, BrokerEvent::TlsError,
            std::string("Broker: TLS-Fehler: ") +
                (rc == MOSQ_ERR_INVAL && own ? "CA-Datei nicht lesbar" : mosquitto_strerror(rc)),
            true);
        return false;
    }

    // One attempt: the connection is made and libmosquitto's loop runs while it stands or is
    // being made; returns when it ended or the link is stopped.
    void attempt(std::stop_token stop) {
        {
            std::lock_guard lock(mutex);
            reasonGiven = false;
        }
        const int rc = mosquitto_connect_async(client, settings.host.c_str(), settings.port,
                                               kKeepAliveSeconds);
        if (rc == MOSQ_ERR_TLS) {  // the handshake can fail at once on a near broker
            std::lock_guard lock(mutex);
            tls_failed();
            return;
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            unreachable(rc == MOSQ_ERR_ERRNO ? errno_text(errno)
                        : rc == MOSQ_ERR_EAI ? std::string("Rechnername nicht gefunden")
                                             : std::string(mosquitto_strerror(rc)));
            return;
        }
        while (!stop.stop_requested() && !stopping) {
            if (mosquitto_loop(client, kLoopWaitMilliseconds, 1) != MOSQ_ERR_SUCCESS) return;
        }
    }

    bool wait_before_retry(std::chrono::seconds delay, std::stop_token stop) {
        if (retryWait) return retryWait(delay, stop) && !stopping;
        std::unique_lock lock(supervisorMutex);
        supervisorWake.wait_for(lock, stop, delay, [] { return false; });
        return !stop.stop_requested() && !stopping;
    }

    // The link's own thread: attempt after attempt until the link is stopped, whatever ended
    // the last one (unreachable, refused, a TLS error, a lost connection). Between them it waits
    // 1 s, doubling up to 30 s, and 1 s again after a connection stood; falling back to 3.1.1
    // is tried at once.
    void supervise(std::stop_token stop) {
        ReconnectBackoff backoff;
        bool tlsReady = !settings.tls;
        while (!stop.stop_requested() && !stopping) {
            const MqttVersion offered = protocol;
            if (!tlsReady) tlsReady = set_up_tls();
            if (tlsReady) attempt(stop);
            if (stop.stop_requested() || stopping) return;
            if (connectedSinceAttempt.exchange(false)) backoff.reset();
            if (protocol != offered) continue;
            if (!wait_before_retry(backoff.next(), stop)) return;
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

BrokerLink::BrokerLink(BrokerSettings settings, std::size_t queueCapacity, RetryWait retryWait)
    : shared_(std::make_shared<Shared>()) {
    init_mosquitto_library();
    Shared& s = *shared_;
    s.settings = std::move(settings);
    s.capacity = std::max<std::size_t>(queueCapacity, 1);
    s.retryWait = std::move(retryWait);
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
    s.connectedSinceAttempt = false;
    s.stopping = false;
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
    // The link's own thread runs the loop: publications from the caller are only queued and
    // wake it.
    mosquitto_threaded_set(m, true);
    if (!s.settings.user.empty()) {
        mosquitto_username_pw_set(
            m, s.settings.user.c_str(),
            s.settings.password.empty() ? nullptr : s.settings.password.c_str());
    }
    s.supervisor = std::jthread([&s](std::stop_token stop) { s.supervise(stop); });
}

void BrokerLink::stop() {
    Shared& s = *shared_;
    if (s.supervisor.joinable()) {
        // Connected, the goodbye wakes the loop, which sends it and ends; an attempt under way
        // ends within one pass of the loop; a name lookup under way is waited for.
        s.stopping = true;
        const bool goodbye = s.isConnected && mosquitto_disconnect(s.client) == MOSQ_ERR_SUCCESS;
        s.supervisor.request_stop();
        s.supervisor.join();
        // The loop may have ended before it sent the goodbye: sent now (a few bytes, or
        // nothing when the connection is already closed).
        if (goodbye) mosquitto_loop_write(s.client, 1);
    }
    if (s.client == nullptr) return;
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
