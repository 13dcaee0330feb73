/*
 * Hands the controller's requests on to the main window, the controller window and the ether. The
 * latter two are attached after construction, and a request that reaches them earlier does
 * nothing. Only the activation step does work of its own, between the configuration file, the
 * station and the window place.
 */
#include "shell/shell_controller_host.h"

#include <QDebug>
#include <filesystem>

#include "panel/qt/tfrm_controller.h"
#include "shell/shell_ether.h"
#include "shell/start_sequence.h"
#include "shell/tfrm_main.h"
#include "station/config_file.h"
#include "station/ini_file.h"
#include "station/station.h"

namespace brelvan {

ShellControllerHost::ShellControllerHost(RandomSource& random, Tfrm_main& mainWindow)
    : random_(random), main_(mainWindow) {}

void ShellControllerHost::show_display_picture(bool visible) {
    if (window_ != nullptr) window_->show_display_picture(visible);
}

void ShellControllerHost::fill_display_picture() {
    if (window_ != nullptr) window_->fill_display_picture();
}

void ShellControllerHost::set_main_caption(const std::string& caption) {
    main_.set_caption(caption);
}

void ShellControllerHost::load_activation_values(Station& station) {
    IniFile config;
    config.load(std::filesystem::path(station.configuration_file()));
    read_activation_config(config, station);
    // Asks the file as loaded above, before anything is written back to it.
    if (!has_own_mmsi(config)) keep_own_mmsi(station, random_);
    // Starts from the present place, which the file's values may then replace.
    WindowPlace place = main_.controller_place();
    read_window_place(config, "CONTROLLER", place);
    main_.set_controller_place(place);
}

void ShellControllerHost::open_ether_and_start_poll() {
    if (ether_ != nullptr) ether_->open_ether_and_start_poll();
}

void ShellControllerHost::transmit_call() {
    if (ether_ != nullptr) ether_->transmit_call();
}

void ShellControllerHost::lay_out_window() {
    if (window_ != nullptr) window_->lay_out_window();
}

void ShellControllerHost::start_session_timer() {
    if (window_ != nullptr) window_->start_session_timer();
}

void ShellControllerHost::restore_pointer() {
    if (window_ != nullptr) window_->restore_pointer();
}

bool ShellControllerHost::font_test_on() const {
    return main_.font_test_on();
}

void ShellControllerHost::store_key_beep(const Station& station) {
    // The qualifier picks the free function; without it the member would call itself without end.
    brelvan::store_key_beep(station);
}

void ShellControllerHost::debug_message(const std::string& text) {
    // The text is read as UTF-8, and noquote keeps quotation marks and escapes out of the output.
    qDebug().noquote() << QString::fromStdString(text);
}

}  // namespace brelvan
