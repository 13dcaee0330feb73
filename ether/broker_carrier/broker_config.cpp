/*
 * Builds the settings of a broker link from the configuration keys and makes the client id that
 * goes with them. The address, channel, password and CA checks run in turn on a local copy and
 * stop at the first refusal; the password comes from its key or through read_password_file.
 * Success replaces the caller's whole struct, client id included, so an id has to be set
 * afterwards.
 */
#include "ether/broker_carrier/broker_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "station/random.h"

namespace brelvan {
namespace {

constexpr std::size_t kMaxPasswordFileBytes = 4096;

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string octal_mode(mode_t mode) {
    // Masking with 07777 drops the file type bits, so 0100640 prints as "0640" and the text fits
    // the buffer.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

// O_NONBLOCK keeps the open from hanging on a FIFO without a writer, which S_ISREG then refuses.
// The checks use fstat on the open descriptor, so another file put at the path meanwhile changes
// nothing. password is written only on success.
std::optional<std::string> read_password_file(const std::string& path, std::string& password) {
    // No link is followed: the file checked is the file read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return "Die Passwortdatei " + quoted(path) + " fehlt.";
        if (error == ELOOP) {
            return "Die Passwortdatei " + quoted(path) +
                   " ist ein Verweis; angegeben werden muss "
                   "die Datei selbst.";
        }
        return "Die Passwortdatei " + quoted(path) + " l\xE4sst sich nicht lesen (Fehler " +
               std::to_string(error) + ").";
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return "Die Passwortdatei " + quoted(path) + " ist keine gew\xF6hnliche Datei.";
    }
    if (info.st_uid != ::geteuid()) {
        return "Die Passwortdatei " + quoted(path) + " geh\xF6rt nicht dem Benutzer.";
    }
    // Any group or other bit refuses the file, not only reading: 0640 & 077 leaves 040, while 0600
    // leaves 0.
    if ((info.st_mode & 077) != 0) {
        return "Die Passwortdatei " + quoted(path) + " ist f\xFCr andere lesbar (Rechte " +
               octal_mode(info.st_mode) + "); nur der Benutzer darf sie lesen: chmod 600 " +
               quoted(path) + ".";
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxPasswordFileBytes) {
        return "Die Passwortdatei " + quoted(path) + " ist zu gro\xDF.";
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    // A read may return less than asked or be interrupted by a signal, so it is repeated until the
    // size is reached. If the file shrank meanwhile, got is 0 and the resize below cuts off the
    // bytes not filled.
    while (have < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
    }
    text.resize(have);
    // Cutting at CR or LF handles both kinds of line end; a file that begins with one counts as
    // empty.
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    if (text.empty()) return "Die Passwortdatei " + quoted(path) + " ist leer.";
    password = std::move(text);
    return std::nullopt;
}

std::optional<std::string> broker_settings_from_keys(const EtherKeys& keys, BrokerSettings& out) {
    BrokerSettings settings;
    if (std::optional<std::string> error = parse_broker_url(keys.broker, settings)) return error;
    if (keys.channel.empty()) return std::string("Zum Broker fehlt der Kanal (Channel).");
    if (std::optional<std::string> error = check_channel_name(keys.channel)) return error;
    settings.channel = keys.channel;
    settings.user = keys.user;
    if (!keys.passwordFile.empty() && !keys.password.empty()) {
        return std::string(
            "Password und PasswordFile schlie\xDF"
            "en einander aus: nur eines von beiden angeben.");
    }
    if (!keys.passwordFile.empty()) {
        if (std::optional<std::string> error =
                read_password_file(keys.passwordFile, settings.password)) {
            return error;
        }
    } else {
        settings.password = keys.password;
    }
    // Tested on the resulting password, so it covers both sources; a user without a password is
    // let through.
    if (!settings.password.empty() && settings.user.empty()) {
        return std::string("Zum Passwort fehlt der Benutzer (User).");
    }
    if (!keys.caFile.empty()) {
        if (!settings.tls) {
            return std::string("Eine CA-Datei gilt nur f\xFCr mqtts://-Adressen.");
        }
        if (::access(keys.caFile.c_str(), R_OK) != 0) {
            return "Die CA-Datei " + quoted(keys.caFile) + " l\xE4sst sich nicht lesen (Fehler " +
                   std::to_string(errno) + ").";
        }
        settings.caFile = keys.caFile;
    }
    out = std::move(settings);
    return std::nullopt;
}

}  // namespace brelvan

namespace brelvan {

// Characters other than ASCII letters and digits fall out of the name: "Bake 7" gives
// "brelvan-Bake7-" and the eight digits. A nine-digit name makes an id of 8 + 9 + 1 + 8 = 26
// characters.
std::string broker_client_id(const std::string& name, RandomSource& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "brelvan-";
    for (char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) id += c;
    }
    id += '-';
    for (int i = 0; i < 8; ++i)
        id += kHex[random.random(16)];
    return id;
}

}  // namespace brelvan
