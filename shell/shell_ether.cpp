/*
 * Carries calls between the station and one of two carriers, the exchange folder or a broker, and
 * reports the channel's condition in the status bar. A non-null broker_ decides the branch in each
 * operation, and take_up_ether_keys alone sets or drops it. Opening reads the keys, opens the
 * chosen carrier and starts the timer; from then on each timeout polls that carrier and hands
 * received calls to the private sink methods at the end. Opening, sending, polling and following a
 * folder change each finish by refreshing the status text.
 */
#include "shell/shell_ether.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>

#include "ether/broker_carrier/broker_config.h"
#include "ether/broker_carrier/broker_ether.h"
#include "panel/qt/qt_lcd_surface.h"
#include "shell/tfrm_main.h"
#include "station/cp1252.h"

namespace brelvan {
namespace {

// Decodes the bytes as Qt decodes file names, so that umlauts in a folder name show properly.
QString path_text(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string cp1252_text(const QString& text) {
    return utf8_to_cp1252(text.toUtf8().toStdString());
}

// Drawn from the clock when the program's random source is not at hand.
class ClockDraw final : public RandomSource {
  public:
    // The clock counts in days and 86400e6 is the microseconds in one, so half a day gives the
    // seed 43200000000.
    explicit ClockDraw(double now) : seed_(static_cast<unsigned long long>(now * 86400e6)) {}
    int random(int n) override {
        if (n <= 0) return 0;
        // The product wraps at 64 bits, which is defined for unsigned values. The result uses the
        // upper 31 bits, because the low bits of such a generator repeat after short periods.
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed_ >> 33) % static_cast<unsigned long long>(n));
    }

  private:
    unsigned long long seed_;
};

}  // namespace

// A working channel returns from inside the switch; the faults only choose a reason, which the
// last statement puts into the common sentence.
QString channel_state_text(const ChannelState& state) {
    const QString folder = path_text(state.folder);
    const QString error = QString::number(state.error);
    QString reason;
    switch (state.fault) {
        case ChannelFault::None:
            return QCoreApplication::translate("brelvan::ShellEther", "Funkkanal: %1").arg(folder);
        case ChannelFault::NoFolderSet:
            reason = QCoreApplication::translate("brelvan::ShellEther",
                                                 "kein Austauschverzeichnis eingestellt");
            break;
        case ChannelFault::FolderMissing:
            reason =
                QCoreApplication::translate("brelvan::ShellEther", "Austauschverzeichnis %1 fehlt")
                    .arg(folder);
            break;
        // Both values go into one arg call, so a folder name that itself contains "%2" is not
        // filled in a second time.
        case ChannelFault::FileUnopened:
            reason =
                QCoreApplication::translate("brelvan::ShellEther",
                                            "AETER.DAT in %1 lässt sich nicht öffnen (Fehler %2)")
                    .arg(folder, error);
            break;
        case ChannelFault::SendFailed:
            reason = QCoreApplication::translate("brelvan::ShellEther",
                                                 "Senden nach %1 fehlgeschlagen (Fehler %2)")
                         .arg(folder, error);
            break;
    }
    return QCoreApplication::translate("brelvan::ShellEther", "Funkkanal nicht erreichbar: %1")
        .arg(reason);
}

ShellEther::ShellEther(Station& station, const Clock& clock, Controller& controller, Sounds& sounds,
                       Tfrm_main& mainWindow, PlainTextOutput& plainText)
    : station_(station),
      clock_(clock),
      controller_(controller),
      sounds_(sounds),
      main_(mainWindow),
      plainText_(plainText) {
    RX_Timer.setObjectName(QStringLiteral("RX_Timer"));
    RX_Timer.setInterval(kPollInterval);
    // Only connected here; the timer stands still until open_ether_and_start_poll starts it.
    QObject::connect(&RX_Timer, &QTimer::timeout, [this] { poll_ether(); });
}

// Defined here because the header only declares BrokerEther, and unique_ptr needs the complete
// type to delete it.
ShellEther::~ShellEther() = default;

EtherCarrier& ShellEther::carrier() {
    if (broker_) return *broker_;
    return folder_;
}

bool ShellEther::take_up_ether_keys() {
    IniFile config;
    config.load(std::filesystem::path(station_.configuration_file()));
    const EtherKeys keys = read_ether_keys(config);
    // keysRead_ lets the first call through even when the file's keys equal the default ones.
    if (keysRead_ && keys == keys_) return false;
    const bool wasBroker = broker_ != nullptr;
    keysRead_ = true;
    keys_ = keys;
    // The old broker goes before the new keys are judged, and its send error with it, so a refused
    // broker leaves broker_ empty and the folder in use.
    broker_.reset();
    brokerSendError_ = 0;
    if (names_broker(keys)) {
        BrokerSettings settings;
        if (const std::optional<std::string> error = broker_settings_from_keys(keys, settings)) {
            plainText_.add_line("** Broker: " + *error);
            plainText_.add_line(cp1252_text(QCoreApplication::translate(
                "ShellEther", "** Broker: der Funkkanal bleibt im Austauschverzeichnis")));
        } else {
            ClockDraw draw(clock_.now());
            // Without a random source the id is drawn from draw, which lives only for this block.
            settings.clientId =
                broker_client_id(station_.ownMmsi, random_ != nullptr ? *random_ : draw);
            broker_ = std::make_unique<BrokerEther>(std::move(settings));
            reader_.close();  // the exchange file is no longer held
        }
    }
    // True for a move to, from or between brokers. Changed keys that leave the folder in use, a
    // refused broker for instance, give false, since the folder needs no new opening.
    return wasBroker || broker_ != nullptr;
}

void ShellEther::report_broker_lines() {
    if (!broker_) return;
    for (const std::string& line : broker_->take_status_lines())
        plainText_.add_line("** " + line);
}

void ShellEther::open_ether_and_start_poll() {
    // The result is not needed, because the carrier is opened below whether it is new or not.
    take_up_ether_keys();
    if (broker_) {
        broker_->open(station_);
    } else {
        channel_.open(station_, reader_);
    }
    RX_Timer.start();
    show_channel_state();
}

void ShellEther::transmit_call() {
    if (broker_) {
        brokerSendError_ = broker_->transmit_call(station_, plainText_, clock_);
    } else {
        // The qualifier reaches the free function behind the member of the same name; its result
        // goes to the channel, from whose state the status text is made.
        channel_.sent(brelvan::transmit_call(station_, reader_, plainText_, clock_));
    }
    show_channel_state();
}

void ShellEther::poll_ether() {
    if (broker_) {
        report_broker_lines();
        brelvan::poll_ether(station_, *broker_, *this, clock_);
    } else {
        // Comes before the poll, so that this run already reads from the folder the channel has
        // settled on.
        channel_.follow_exchange_directory(station_, reader_);
        brelvan::poll_ether(station_, reader_, *this, clock_);
    }
    show_channel_state();
}

void ShellEther::follow_exchange_directory() {
    // A new carrier is opened afresh. With the same carrier only the folder can have moved; an
    // unchanged broker is left as it is.
    if (take_up_ether_keys()) {
        if (broker_) {
            broker_->open(station_);
        } else {
            channel_.open(station_, reader_);
        }
    } else if (!broker_) {
        channel_.follow_exchange_directory(station_, reader_);
    }
    show_channel_state();
}

void ShellEther::show_channel_state() {
    if (!broker_) {
        main_.show_channel_state(channel_state_text(channel_.state(station_)));
        return;
    }
    const QString where = cp1252_to_qstring(broker_->where());
    QString text;
    // A failed send outranks the link's state: the error stays shown, even while connected, until
    // the next send returns 0 or the keys change.
    if (brokerSendError_ != 0) {
        text = QCoreApplication::translate("ShellEther",
                                           "Funkkanal nicht erreichbar: Senden an den Broker %1 "
                                           "fehlgeschlagen (Fehler %2)")
                   .arg(where)
                   .arg(brokerSendError_);
    } else if (broker_->link().connected()) {
        text = QCoreApplication::translate("ShellEther", "Funkkanal: Broker %1").arg(where);
    } else {
        text = QCoreApplication::translate("ShellEther",
                                           "Funkkanal nicht erreichbar: Broker %1 antwortet nicht")
                   .arg(where);
    }
    main_.show_channel_state(text);
}

void ShellEther::present_call(const std::string& callerName) {
    controller_.present_received_call(callerName);
}

// A switched-off set is silent: the call is logged, but the alarm does not sound.
void ShellEther::start_alarm() {
    if (controller_.state().powered) sounds_.alarm().play();
}

void ShellEther::enable_calls_menu(bool enabled) {
    main_.enable_calls_menu(enabled);
}

}  // namespace brelvan
