/*
 * Links the soft-key functions to their screens: each sets the path to a mask through open() and
 * leaves the drawing and further keys to the function that handles that mask.
 */
#include "controller/radio/function_keys.h"

#include <string_view>

#include "controller/controller.h"
#include "controller/radio/radio_sounds.h"

namespace brelvan {
namespace {

void open(Controller& c, std::string_view path) {
    c.path().set(path);
    c.state().passKey = KEY_CONSUMED;
}

}  // namespace

void open_chan(Controller& c) {
    open(c, "CHAN");
}

void open_pa(Controller& c) {
    open(c, "PA");
}

void open_rx(Controller& c) {
    open(c, "RX");
}

void open_horn(Controller& c) {
    open(c, "HORN");
}

void open_aqua(Controller& c) {
    open(c, "AQUA");
    // Gives the first playing; aqua_screen() starts the sound again each time it has ended while a
    // soft key is held.
    play_radio_sound(c, c.sounds().aqua());
}

void open_favourite(Controller& c) {
    open(c, "SETSTERN");
}

void open_channel_name(Controller& c) {
    open(c, "CHANNAME");
}

void open_received_log(Controller& c) {
    open(c, "RCVDLOG");
}

}  // namespace brelvan
