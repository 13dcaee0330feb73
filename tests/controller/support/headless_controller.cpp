/*
 * Drives a controller without a window: keys and clock steps go in, and drawn texts, visited paths
 * and sent calls are kept for tests to read. Each press or tick first clears the drawing records,
 * so they hold the output of that step alone. Time moves only when a test advances the fake clock.
 */
#include "controller/support/headless_controller.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>

namespace brelvan {

void RecordingHost::load_activation_values(Station& station) {
    ++activations;
    if (!storedMmsi.empty()) station.ownMmsi = storedMmsi;
}

void RecordingHost::transmit_call() {
    ++transmissions;
    if (sender == nullptr) return;
    // The copy comes before the reduction: channel 172 stays 172 in sentCalls, while the station's
    // outgoing call becomes 72. The hook below already sees 72.
    sentCalls.push_back(sender->outgoingCall);
    sender->outgoingCall.channel %= 100;
    if (whileSending) whileSending();
}

namespace {

void record_path(Controller& c) {
    auto* host = dynamic_cast<RecordingHost*>(&c.host());
    if (host == nullptr) return;
    const std::string& path = c.path().text();
    // Compared with the last entry only, so a path that is left and entered again is listed twice.
    if (host->pathsSeen.empty() || host->pathsSeen.back() != path) host->pathsSeen.push_back(path);
}

}  // namespace

const Catalogue& path_recording_catalogue() {
    // Blocks A and B become path, A, path, B, path, so a change made by A is noted before B can
    // replace it.
    static const std::vector<StateBlock> blocks = [] {
        std::vector<StateBlock> interleaved{{"path", record_path}};
        for (const StateBlock& block : standard_catalogue().blocks) {
            interleaved.push_back(block);
            interleaved.push_back({"path", record_path});
        }
        return interleaved;
    }();
    static const Catalogue catalogue{blocks, standard_catalogue().mainScreen};
    return catalogue;
}

double headless_start_time() {
    DateTimeParts parts;
    parts.year = 2024;
    parts.month = 5;
    parts.day = 6;
    parts.hour = 10;
    return encode_date_time(parts);
}

HeadlessController::HeadlessController(const Catalogue& catalogue)
    : controller(station, lcd, clock, random, sounds, host, catalogue) {
    host.sender = &station;
    load_lcd_pictures(pictures);
}

Sounds HeadlessController::make_sounds(std::array<FakeSoundPlayer*, kSoundCount>& fakes) {
    Sounds::Players players;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        auto player = std::make_unique<FakeSoundPlayer>();
        // The raw pointer stays valid after the move, because only ownership passes to the
        // players.
        fakes[i] = player.get();
        players[i] = std::move(player);
    }
    return Sounds(std::move(players));
}

void HeadlessController::activate() {
    controller.FormActivate();
    // Ends only once the ticks have emptied the key buffer.
    while (!state().keyBuffer.empty())
        tick();
}

void HeadlessController::queue(std::string_view keys) {
    state().keyBuffer += keys;
}

void HeadlessController::press(char key) {
    surface.clear_records();
    controller.put_buffer(key);
}

void HeadlessController::tick() {
    surface.clear_records();
    controller.SessionTimerTimer();
}

void HeadlessController::advance(double seconds) {
    // Rounded because 0.29 * 100 falls just below 29 and truncation would lose a step.
    const auto steps = static_cast<long>(std::lround(seconds * 100.0));
    for (long i = 0; i < steps; ++i) {
        clock.advance_seconds(0.01);
        tick();
    }
}

void HeadlessController::hold_knob_centre() {
    state().powerHold = true;
    controller.set_state_mark();
    state().lastKeyTime = clock.now();
}

void HeadlessController::release_knob_centre() {
    state().powerHold = false;
}

std::string HeadlessController::text_at(int x, int y) const {
    const DrawnText* drawn = surface.text_at(x, y);
    return drawn != nullptr ? drawn->text : std::string();
}

}  // namespace brelvan
