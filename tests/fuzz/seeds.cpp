// brelvan-fuzz-seeds FOLDER: the first inputs of every fuzz target, written by the program's
// own writers (records, call log files, the configuration file) into FOLDER/<target>/.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/support/controller_ops.h"
#include "fuzz/support/fuzz_station.h"
#include "journal/journal_json.h"
#include "station/clock.h"
#include "station/config_file.h"
#include "station/ini_file.h"
#include "station/log_files.h"
#include "station/position.h"
#include "station/random.h"
#include "station/records.h"
#include "station/station.h"

using namespace brelvan;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void write_seed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

template <class Array>
void append(Bytes& bytes, const Array& record) {
    bytes.insert(bytes.end(), record.begin(), record.end());
}

// Half an hour after the fuzz targets' own start time.
FakeClock seed_clock() {
    return FakeClock(fuzz::fuzz_start_time() + 30.0 / (24.0 * 60.0));
}

// A position as the simulated GPS takes it.
PositionRecord gps_position(RandomSource& random) {
    const FakeClock clock = seed_clock();
    PositionRecord own;
    simulate_position(own, true, own, clock, random);
    return own;
}

// One call of every type as the controller and the simulated stations compose them.
std::vector<EtherRecord> sample_calls(RandomSource& random) {
    std::vector<EtherRecord> calls;
    for (std::uint8_t type = 1; type <= 8; ++type) {
        EtherRecord call;
        call.sender = "211234560";
        call.destination = type == 4 || type == 1 ? std::string() : "211876540";
        call.callType = type;
        call.category = type == 1 || type == 7 ? 4 : 1;
        call.channel = static_cast<std::uint8_t>(type == 8 ? 0 : 72);
        call.acknowledgement = type == 2 || type == 8 ? 1 : 0;
        call.comply = 1;
        call.reason = type == 2 ? 3 : 0;
        if (type == 1 || type == 7) {
            call.distressMmsi = type == 1 ? call.sender : "211999990";
            call.nature = 3;
            call.position = gps_position(random);
        }
        calls.push_back(call);
    }
    return calls;
}

CallLog sample_log(const std::vector<EtherRecord>& calls, bool received) {
    CallLog log = empty_call_log(received);
    int minute = 0;
    for (const EtherRecord& call : calls) {
        CallLogEntry entry;
        entry.call = call;
        entry.read = 0;
        entry.time = "10" + std::to_string(10 + minute++);
        insert_log_entry(log, entry);
    }
    return log;
}

Bytes file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A station as a trainee leaves it: books, names, favourites, settings changed.
Station used_station() {
    Station station;
    StationSettings& s = station.settings;
    s.individualBook[0] = {"211876540", "MARIA"};
    s.individualBook[1] = {"002111240", "Bremen Rescue"};
    s.groupBook[0] = {"021100010", "Fleet"};
    s.channelName[15] = "Distress";
    s.favourite[4] = false;
    s.controllerVersion = 3;
    s.channelGroup = 2;
    s.squelch = 1;
    s.gpsPresent = true;
    s.utcDifference = -2;
    s.displayColour = 1;
    s.extrasVisible = true;
    station.ownMmsi = "211234560";
    station.exchangeDirectory = "/srv/klasse/aether/";
    return station;
}

void write_config_seeds(const fs::path& folder, const fs::path& scratch) {
    const WindowPlaces places{{1, 1, 627, 593}, {5, 5, 302, 563}, {312, 5, 240, 563}};
    const TextWindowFrame frame;
    int n = 0;
    for (const Station& station : {Station{}, used_station()}) {
        IniFile file;
        write_close_config(file, station, places);
        write_dialog_config(file, station);
        write_extras(file, station.settings.extrasVisible);
        write_text_window_frame(file, frame);
        // The own position a trainee entered by hand (read at activation, never written).
        write_text(file, kControllerSection, "LP_EDT", "202405061030");
        write_int(file, kControllerSection, "LP_HH", 8);
        write_int(file, kControllerSection, "LP_NN", 30);
        write_int(file, kControllerSection, "LP_Lat", 5412);
        write_int(file, kControllerSection, "LP_LON", 742);
        const fs::path path = scratch / "Kolvra_1.ini";
        file.save(path);
        write_seed(folder, "Kolvra_" + std::to_string(++n) + ".ini", file_bytes(path));
    }
}

// Key sequences through the screens that exist: the menus, the editor, the levels, the
// channel keys, power off and on, and the distress key.
void write_controller_seeds(const fs::path& folder) {
    using namespace fuzz;
    const auto press = [](int picture, Bytes& b) {
        b.push_back(static_cast<std::uint8_t>(kOpPress + picture_index(picture)));
        b.push_back(static_cast<std::uint8_t>(kOpRelease + picture_index(picture)));
    };
    const std::vector<std::vector<int>> routes = {
        {PICTURE_MENU, PICTURE_ENT, PICTURE_DOWN, PICTURE_ENT, PICTURE_ENT, PICTURE_SOFT2},
        {PICTURE_MENU, PICTURE_DOWN, PICTURE_DOWN, PICTURE_ENT, PICTURE_DOWN, PICTURE_ENT},
        {PICTURE_MENU, PICTURE_UP, PICTURE_ENT, PICTURE_ENT, PICTURE_RIGHT, PICTURE_ENT},
        {PICTURE_SOFT1, PICTURE_RIGHT, PICTURE_SOFT2, PICTURE_SOFT3, PICTURE_SOFT4},
        {PICTURE_UP, PICTURE_UP, PICTURE_DOWN, PICTURE_CH16, PICTURE_CLEAR, PICTURE_LEFT},
    };
    int n = 0;
    for (const std::vector<int>& route : routes) {
        Bytes b = {6, 1, 3};
        for (int picture : route) {
            press(picture, b);
            b.push_back(kOpTicks);
            b.push_back(20);
        }
        write_seed(folder, "route" + std::to_string(++n), b);
    }
    // The knob: a turn each way (levels), then its centre held for 1.9 s twice: power off
    // and on again.
    Bytes knob = {4, 1, 0, kOpTurnRight, 8, kOpTicks, 50, kOpTurnLeft, 8, kOpSeconds, 5};
    for (int i = 0; i < 2; ++i) {
        knob.push_back(kOpKnobCentreDown);
        for (int t = 0; t < 3; ++t)
            knob.insert(knob.end(), {kOpTicks, 63});
        knob.push_back(kOpKnobCentreUp);
    }
    knob.insert(knob.end(), {kOpSeconds, 10});
    write_seed(folder, "knob", knob);
    // The distress key held for its time, then let go; F-keys and typed digits.
    write_seed(folder, "distress",
               {5, kFlagGps, 0, kOpDistressDown, kOpTicks, 63, kOpSeconds, 4, kOpDistressUp,
                kOpMinutes, 1, static_cast<std::uint8_t>(kOpKeyDown + 0), 0,
                static_cast<std::uint8_t>(kOpKeyUp + 0), 0, kOpDigit + 1, kOpDigit + 6});
}

// AETER.DAT as the poll meets it: a byte for the station (channel group, all-ships calls
// accepted, its groups), then chunks of a length byte and the bytes appended before a run.
void write_ether_poll_seeds(const fs::path& folder, const std::vector<EtherRecord>& calls) {
    std::vector<EtherRecord> mixed = calls;
    for (std::size_t i = 0; i < calls.size(); i += 3) {
        EtherRecord own = calls[i];
        own.destination = "211000010";  // the fuzzed station's own MMSI
        mixed.push_back(own);
        EtherRecord group = calls[i];
        group.destination = "021100010";  // its first group
        mixed.push_back(group);
    }
    Bytes stream;
    for (const EtherRecord& call : mixed)
        append(stream, encode_ether(call));
    // One record a run; records cut across the runs; and the same in channel group ATIS.
    for (const auto& [name, flags, chunk] :
         {std::tuple{"whole", 0x15, 136u}, std::tuple{"straddling", 0x15, 200u},
          std::tuple{"atis", 0x16, 136u}}) {
        Bytes seed = {static_cast<std::uint8_t>(flags)};
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            const std::size_t length = std::min<std::size_t>(chunk, stream.size() - at);
            seed.push_back(static_cast<std::uint8_t>(length));
            seed.insert(seed.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                        stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        seed.insert(seed.end(), {0, 0, 0});  // runs with nothing new
        write_seed(folder, name, seed);
    }
}

// A session's journal with a line of every kind, the calls among them.
void write_journal_seeds(const fs::path& folder, const std::vector<EtherRecord>& calls) {
    std::string text;
    auto add = [&text](JournalEvent event) { text += encode_journal_line(event) + "\n"; };
    JournalEvent e;
    e.kind = JournalEventKind::SessionStart;
    e.text = "Brelvan-Sim";
    e.on = true;
    e.channel = 16;
    e.channelGroup = 1;
    add(e);
    for (const JournalEventKind kind :
         {JournalEventKind::Key, JournalEventKind::Path, JournalEventKind::Power,
          JournalEventKind::Channel, JournalEventKind::ExerciseStart,
          JournalEventKind::ExerciseEnd}) {
        e = JournalEvent{};
        e.kind = kind;
        e.tMs = static_cast<std::int64_t>(text.size());
        e.key = 13;
        e.text = "M0A1TS|CHSC";
        e.channel = 72;
        e.channelGroup = 2;
        add(e);
    }
    e = JournalEvent{};
    e.kind = JournalEventKind::BookChanged;
    e.book = 1;
    e.entries = {{"023456780", "FLEET"}, {"034567890", "HARBOUR"}};
    add(e);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        e = JournalEvent{};
        e.kind = i % 2 ? JournalEventKind::CallReceived : JournalEventKind::CallSent;
        e.record = encode_ether(calls[i]);
        add(e);
    }
    write_seed(folder, "session.jsonl", Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brelvan-fuzz-seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path scratch = out / ".scratch";
    fs::create_directories(scratch);
    SeededRandom random(3);

    const std::vector<EtherRecord> calls = sample_calls(random);
    Bytes aether;
    for (const EtherRecord& call : calls)
        append(aether, encode_ether(call));
    write_seed(out / "ether_record", "AETER.DAT", aether);
    write_ether_poll_seeds(out / "ether_poll", calls);

    Bytes positions;
    append(positions, encode_position(PositionRecord{}));
    for (int i = 0; i < 3; ++i)
        append(positions, encode_position(gps_position(random)));
    write_seed(out / "position_record", "positions", positions);

    Bytes entries;
    const CallLog log = sample_log(calls, true);
    for (int i = 0; i < 10; ++i)
        append(entries, encode_call_log(log[static_cast<std::size_t>(i)]));
    write_seed(out / "call_log_entry", "entries", entries);

    const fs::path logPath = scratch / "OTHER1.RX";
    save_log(logPath, empty_call_log(true));
    write_seed(out / "call_log_file", "empty.RX", file_bytes(logPath));
    save_log(logPath, log);
    write_seed(out / "call_log_file", "OTHER1.RX", file_bytes(logPath));
    save_log(logPath, sample_log(calls, false));
    write_seed(out / "call_log_file", "OTHER1.TX", file_bytes(logPath));

    write_config_seeds(out / "config_file", scratch);
    write_controller_seeds(out / "controller");
    write_journal_seeds(out / "journal_lines", calls);
    // The shipped exercises, as an instructor writes such files.
    for (const fs::directory_entry& entry : fs::directory_iterator(BRELVAN_EXERCISE_LIBRARY)) {
        if (entry.path().extension() != ".toml") continue;
        write_seed(out / "exercise_file", entry.path().filename().string(),
                   file_bytes(entry.path()));
    }
    fs::remove_all(scratch);
    return 0;
}
