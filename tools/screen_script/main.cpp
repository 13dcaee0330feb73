// brelvan-screens: drives a headless controller with a script of keys and waits and writes a
// picture of the LCD after every step, for course material and for checking screens.
//
//   brelvan-screens [--data DIR] [--ether DIR] [--out DIR] [--scale N] [--version N] [--white]
//                   [--font-test] [--texts] [SCRIPT | -e "MENU ENT wait 2.6 SOFT1"]
//   brelvan-screens --debrief JOURNAL --out report.html [--exercise FILE] [--scale N]
//
// A script has one step a line: a key name (ENT CH16 SOFT1..SOFT4 EXIT BACK LEFT UP RIGHT
// DOWN CLEAR MENU KNOB DISTRESS: pressed and let go), digits typed on the keyboard ("123"),
// "hold <key> <seconds>", "press <key>" / "release <key>" (a key kept down across the steps
// between), "turn-left" / "turn-right" (one knob step), "wait <seconds>", "shot <name>",
// or "receive <type> [options]" (a call of another station for this one, see
// received_call.h); '#' starts a comment. Without a script the steps are read from standard input.
//
// --ether DIR gives the station the exchange folder DIR: it opens AETER.DAT there like the
// program does (emptying it when no copy of the program holds it), polls it every simulated
// second while the script waits, and sends into it. "ether-call <type> [from=MMSI] [to=MMSI]
// [channel=N] [category=N]" appends a call of another station, "poll" polls at once,
// "ether-list" lists the file's records, "simulate <item>" chooses an item of the main
// window's "&Rufe" / "&Antworten" menus (call-routine, ack-able, distress, ...); what is
// received and sent is listed too.
//
//   brelvan-screens --exercise FILE --script KEYS [--assessment OUT.json] [--ether DIR] [--texts]
//
// runs an exercise (exercise_run.h) on a station of its own, never the data folder's: the set
// at the exercise's start conditions, the other stations' calls on an exchange file at their
// times on the simulated clock (a temporary folder unless --ether DIR), the key script played
// and the exercise handed in when it ends. It prints the assessment, writes it as JSON to
// OUT.json and exits with 0 when passed, 1 when not, 2 for a usage or file error. --texts
// lists every step with what it drew; no pictures are written.
// --debrief JOURNAL writes the debrief page of a session's journal (debrief_report.h) into
// the file --out names; --exercise FILE is the exercise to judge it by (else the library's
// file of the journal's exercise).

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "station/clock.h"
#include "tools/screen_script/debrief_report.h"
#include "tools/screen_script/exercise_run.h"
#include "tools/screen_script/headless_station.h"
#include "tools/screen_script/key_script.h"

namespace {

using namespace brelvan;

struct Arguments {
    HeadlessOptions options;
    std::string outFolder = "screens";
    int scale = 3;
    bool texts = false;
    std::string scriptFile;
    std::string inlineScript;
    bool haveInline = false;
    ExerciseRunOptions exercise;  // exerciseFile empty: no exercise
    bool haveOut = false;
    std::string debriefJournal;
};

[[noreturn]] void usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "brelvan-screens: " << problem << "\n";
    std::cerr << "usage: brelvan-screens [--data DIR] [--ether DIR] [--out DIR] [--scale N] "
                 "[--version N] [--white] [--font-test] [--texts] [SCRIPT | -e STEPS]\n"
                 "       brelvan-screens --exercise FILE --script KEYS [--assessment OUT.json] "
                 "[--ether DIR] [--version N] [--texts]\n"

                 "       brelvan-screens --debrief JOURNAL --out FILE [--exercise FILE]\n";
    std::exit(2);
}

int number_argument(const std::string& text, int low, int high, const char* what) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    usage(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
          std::to_string(high));
}

Arguments parse_arguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--data")
            args.options.dataFolder = value();
        else if (a == "--ether")
            args.options.etherFolder = value();
        else if (a == "--out") {
            args.outFolder = value();
            args.haveOut = true;
        } else if (a == "--debrief")
            args.debriefJournal = value();
        else if (a == "--scale")
            args.scale = number_argument(value(), 1, 16, "--scale");
        else if (a == "--version")
            args.options.controllerVersion = number_argument(value(), 1, 6, "--version");
        else if (a == "--white")
            args.options.white = true;
        else if (a == "--font-test")
            args.options.fontTest = true;
        else if (a == "--texts")
            args.texts = true;
        else if (a == "--exercise")
            args.exercise.exerciseFile = value();
        else if (a == "--assessment")
            args.exercise.assessmentFile = value();
        else if (a == "--script") {
            if (!args.scriptFile.empty()) usage("only one script file");
            args.scriptFile = value();
        } else if (a == "-e") {
            args.inlineScript += value() + "\n";
            args.haveInline = true;
        } else if (a == "-h" || a == "--help")
            usage("");
        else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else if (args.scriptFile.empty())
            args.scriptFile = a;
        else
            usage("only one script file");
    }
    if (!args.debriefJournal.empty()) return args;  // --exercise names the exercise to judge by
    if (args.exercise.exerciseFile.empty() && !args.exercise.assessmentFile.empty())
        usage("--assessment needs --exercise");
    if (!args.exercise.exerciseFile.empty() && !args.options.dataFolder.empty())
        usage("an exercise runs on a station of its own, without --data");
    args.exercise.etherFolder = args.options.etherFolder;
    args.exercise.controllerVersion = args.options.controllerVersion;
    args.exercise.texts = args.texts;
    return args;
}

std::string read_script(const Arguments& args) {
    // Steps given with -e may put several on one line; a key word per step either way.
    if (args.haveInline) {
        std::vector<std::string> words;
        std::istringstream in(args.inlineScript);
        for (std::string word; in >> word;)
            words.push_back(word);
        std::string lines;
        std::size_t i = 0;
        // The words a step takes after its own: one for wait, shot, press, release and
        // simulate, two for
        // hold; for ether-call its type and every key=value word after it; for receive its call
        // type and every option that follows it.
        const auto take = [&](std::size_t n) {
            for (; n > 0 && i < words.size(); --n)
                lines += " " + words[i++];
        };
        while (i < words.size()) {
            const std::string word = words[i++];
            lines += word;
            if (word == "wait" || word == "shot" || word == "press" || word == "release" ||
                word == "simulate") {
                take(1);
            } else if (word == "hold") {
                take(2);
            } else if (word == "ether-call") {
                take(1);
                while (i < words.size() && words[i].find('=') != std::string::npos)
                    take(1);
            } else if (word == "receive") {
                take(1);
                while (i < words.size() && is_received_call_option(words[i]))
                    take(1);
            }
            lines += "\n";
        }
        return lines;
    }
    std::ostringstream text;
    if (args.scriptFile.empty() || args.scriptFile == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream file(args.scriptFile, std::ios::binary);
        if (!file) usage("cannot read the script " + args.scriptFile);
        text << file.rdbuf();
    }
    return text.str();
}

bool write_picture(const QImage& lcd, int scale, const std::filesystem::path& file) {
    const QImage big = lcd.scaled(lcd.width() * scale, lcd.height() * scale, Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    return big.save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments args = parse_arguments(argc, argv);
    if (!args.debriefJournal.empty()) {
        if (!args.haveOut) usage("--debrief needs --out FILE");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return write_debrief({args.debriefJournal, args.exercise.exerciseFile,
                              exercise_library_folders(argv[0]), args.scale},
                             args.outFolder);
    }
    const ParsedScript script = parse_key_script(read_script(args));
    if (script.error) {
        std::cerr << "brelvan-screens: line " << script.error->line << ": " << script.error->message
                  << "\n";
        return 2;
    }
    if (!args.options.dataFolder.empty() && !std::filesystem::is_directory(args.options.dataFolder))
        usage("the data folder " + args.options.dataFolder + " does not exist");
    if (!args.options.etherFolder.empty() &&
        !std::filesystem::is_directory(args.options.etherFolder))
        usage("the exchange folder " + args.options.etherFolder + " does not exist");
    const bool needsEther = std::any_of(script.steps.begin(), script.steps.end(), [](auto& s) {
        return s.kind == ScriptStep::Kind::EtherCall || s.kind == ScriptStep::Kind::Poll ||
               s.kind == ScriptStep::Kind::EtherList || s.kind == ScriptStep::Kind::Simulate;
    });
    if (needsEther && args.options.etherFolder.empty() && args.exercise.exerciseFile.empty())
        usage("ether-call, poll, ether-list and simulate need an exchange folder (--ether DIR)");

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!args.exercise.exerciseFile.empty())
        return run_exercise(args.exercise, script, std::cout, std::cerr);

    std::error_code error;
    std::filesystem::create_directories(args.outFolder, error);
    if (error) usage("cannot create the output folder " + args.outFolder);

    HeadlessOptions options = args.options;
    const SystemClock computer;
    options.startTime = computer.now();
    options.utcOffsetMinutes = static_cast<int>(
        std::lround((options.startTime - computer.utc_now()) * kSecondsPerDay / 60.0));
    HeadlessStation radio(options);
    radio.activate();

    int number = 0;
    auto record = [&](const std::string& label, const std::string& what) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d-", number);
        const std::filesystem::path file =
            std::filesystem::path(args.outFolder) / (prefix + label + ".png");
        if (!write_picture(radio.image(), args.scale, file)) {
            std::cerr << "brelvan-screens: cannot write " << file << "\n";
            std::exit(1);
        }
        std::cout << prefix << " " << what << "  path=\"" << radio.path() << "\"  -> "
                  << file.string() << "\n";
        for (const std::string& message : radio.ether.take_messages())
            std::cout << "    " << message << "\n";
        if (args.texts) std::cout << radio.drawn_texts() << "\n";
        ++number;
    };

    record("start", "start");
    for (const ScriptStep& step : script.steps) {
        play_step(radio, step);
        record(step_file_label(step), step.name);
    }
    return 0;
}
