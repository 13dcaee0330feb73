#include "shell/shell_ether.h"

#include <QCoreApplication>

#include <QFile>

#include "shell/tfrm_main.h"

namespace brelvan {
namespace {

QString path_text(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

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
    QObject::connect(&RX_Timer, &QTimer::timeout, [this] { poll_ether(); });
}

void ShellEther::open_ether_and_start_poll() {
    channel_.open(station_, reader_);
    RX_Timer.start();
    show_channel_state();
}

void ShellEther::transmit_call() {
    channel_.sent(brelvan::transmit_call(station_, reader_, plainText_, clock_));
    show_channel_state();
}

void ShellEther::poll_ether() {
    channel_.follow_exchange_directory(station_, reader_);
    brelvan::poll_ether(station_, reader_, *this, clock_);
    show_channel_state();
}

void ShellEther::follow_exchange_directory() {
    channel_.follow_exchange_directory(station_, reader_);
    show_channel_state();
}

void ShellEther::show_channel_state() {
    main_.show_channel_state(channel_state_text(channel_.state(station_)));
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
