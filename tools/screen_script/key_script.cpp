/*
 * Turns the text of a key script into a list of steps to be played later; nothing here touches a
 * station or a file. parse_key_script cuts the text into lines and words, picks a branch by the
 * first word, and leaves the longer commands to ether_call_step and parse_received_call and plain
 * keys to word_step. Those helpers return either a value or an error message, and the first
 * message ends the parse with its line number. Command words and key names match in any letter
 * case. step_file_label later makes a file name fragment from a step's name.
 */
#include "tools/screen_script/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>
#include <variant>

#include "controller/key_input.h"

namespace brelvan {
namespace {

struct KeyName {
    std::string_view name;
    PanelKey key;
};

constexpr PanelKey picture(int index) {
    return PanelKey{PanelKey::Kind::Picture, index};
}

// Names stand in upper case because panel_key_of raises its argument before comparing; a
// lower-case entry would never be found. EXIT and BACK are second names for SOFT1 and SOFT2 and
// give the same picture. KNOB and DISTRESS carry a kind of their own beside the index.
constexpr std::array<KeyName, 16> kKeyNames{{
    {"ENT", picture(PICTURE_ENT)},
    {"CH16", picture(PICTURE_CH16)},
    {"SOFT1", picture(PICTURE_SOFT1)},
    {"SOFT2", picture(PICTURE_SOFT2)},
    {"SOFT3", picture(PICTURE_SOFT3)},
    {"SOFT4", picture(PICTURE_SOFT4)},
    {"EXIT", picture(PICTURE_SOFT1)},
    {"BACK", picture(PICTURE_SOFT2)},
    {"LEFT", picture(PICTURE_LEFT)},
    {"UP", picture(PICTURE_UP)},
    {"RIGHT", picture(PICTURE_RIGHT)},
    {"DOWN", picture(PICTURE_DOWN)},
    {"CLEAR", picture(PICTURE_CLEAR)},
    {"MENU", picture(PICTURE_MENU)},
    {"KNOB", PanelKey{PanelKey::Kind::Knob, PICTURE_KNOB}},
    {"DISTRESS", PanelKey{PanelKey::Kind::Distress, PICTURE_DISTRESS}},
}};

// Goes into the unknown-key message of word_step. It is written by hand, so a new key or command
// has to be added here as well.
constexpr std::string_view kKnownSteps =
    "known: ENT CH16 SOFT1..SOFT4 EXIT BACK LEFT UP RIGHT DOWN CLEAR MENU KNOB DISTRESS, "
    "digits, turn-left, turn-right, hold <key> <s>, press <key>, release <key>, wait <s>, "
    "shot <name>, ether-call <type> [from=MMSI] [to=MMSI] [channel=N] [category=N], poll, "
    "ether-list, receive <type> ..., simulate <item>";

constexpr std::array<std::string_view, 5> kEtherCallTypes{"individual", "group", "all-ships",
                                                          "test", "distress"};

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool all_digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The whole word must be the number: "2.6" gives 2.6, while "2.6s" stops before the end and gives
// nothing. from_chars also reads "inf" and "nan", which is why the value must be finite besides
// lying in 0 to 3600. A leading plus sign is not accepted.
std::optional<double> parse_seconds(const std::string& text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value) || value < 0.0 ||
        value > 3600.0)
        return std::nullopt;
    return value;
}

// Both limits are included. A number too large for int comes back as an error from from_chars, so
// it gives nothing instead of a wrapped value.
std::optional<int> parse_whole(const std::string& text, int low, int high) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value < low || value > high) return std::nullopt;
    return value;
}

// "ether-call" and its operands, or an error message.
std::variant<EtherCallStep, std::string> ether_call_step(const std::vector<std::string>& words) {
    const char* usage =
        "'ether-call' takes a type (individual, group, all-ships, test, distress) and "
        "from=MMSI, to=MMSI, channel=0..255, category=1..4";
    EtherCallStep call;
    if (words.size() < 2) return usage;
    call.type = words[1];
    // The type is lowered in place, so "Group" matches the table and the step carries the
    // lower-case form from here on.
    for (char& c : call.type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(kEtherCallTypes.begin(), kEtherCallTypes.end(), call.type) ==
        kEtherCallTypes.end())
        return usage;
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Splits at the first '='. A word without one ends the parse, and a key given twice keeps
        // its last value.
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) return usage;
        const std::string key = upper(words[i].substr(0, equals));
        const std::string value = words[i].substr(equals + 1);
        // An empty sender is refused, but "to=" alone passes the next branch and stores an empty
        // string. That differs from leaving the key out, where call.to stays unset and the default
        // applies.
        if (key == "FROM" && !value.empty() && value.size() <= 9) {
            call.from = value;
        } else if (key == "TO" && value.size() <= 9) {
            call.to = value;
        } else if (key == "CHANNEL" && parse_whole(value, 0, 255)) {
            // The condition asks whether a value was parsed, not whether it is nonzero, so
            // "channel=0" is accepted and stored as 0.
            call.channel = parse_whole(value, 0, 255);
        } else if (key == "CATEGORY" && parse_whole(value, 1, 4)) {
            call.category = parse_whole(value, 1, 4);
        } else {
            return usage;
        }
    }
    return call;
}

// One word of a key line as its step, or an error message.
std::variant<ScriptStep, std::string> word_step(const std::string& word, int line) {
    ScriptStep step;
    step.line = line;
    step.name = word;
    const std::string head = upper(word);
    // Digits are tried before key names, and the word stays one step: "123" becomes a single
    // Digits step holding all three characters.
    if (all_digits(word)) {
        step.kind = ScriptStep::Kind::Digits;
        step.digits = word;
    } else if (head == "TURN-LEFT") {
        step.kind = ScriptStep::Kind::TurnLeft;
    } else if (head == "TURN-RIGHT") {
        step.kind = ScriptStep::Kind::TurnRight;
    } else if (const auto key = panel_key_of(word)) {
        step.kind = ScriptStep::Kind::Press;
        step.key = *key;
    } else {
        return "unknown key '" + word + "' (" + std::string(kKnownSteps) + ")";
    }
    return step;
}

}  // namespace

std::optional<PanelKey> panel_key_of(const std::string& name) {
    const std::string wanted = upper(name);
    for (const KeyName& k : kKeyNames) {
        if (k.name == wanted) return k.key;
    }
    return std::nullopt;
}

// Stops at the first bad line. The steps parsed before it stay in the result, so a caller has to
// look at error before playing any of them.
ParsedScript parse_key_script(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error or step is
        // the line's place in the text.
        ++number;
        // A '#' cuts the line even in the middle of a word: "shot menu#2" takes the name "menu".
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        // Only records the error; each branch must return by itself afterwards, or the unfinished
        // step would be added.
        auto fail = [&](std::string message) {
            result.error = ScriptError{number, std::move(message)};
        };
        const std::string head = upper(words[0]);
        ScriptStep step;
        step.line = number;
        if (head == "WAIT") {
            // The word count is tested first, so words[1] is read only when it exists. A wrong
            // count and a bad number both end as an empty optional and share one message. Hold and
            // press work the same way.
            const auto seconds = words.size() == 2 ? parse_seconds(words[1]) : std::nullopt;
            if (!seconds) {
                fail("'wait' takes one number of seconds (0 to 3600)");
                return result;
            }
            step.kind = ScriptStep::Kind::Wait;
            step.seconds = *seconds;
            // Built from the word as written, not from the parsed number, so the listing shows
            // "wait 2.60" just as the script has it.
            step.name = "wait " + words[1];
        } else if (head == "HOLD") {
            const auto key = words.size() == 3 ? panel_key_of(words[1]) : std::nullopt;
            const auto seconds = words.size() == 3 ? parse_seconds(words[2]) : std::nullopt;
            if (!key || !seconds) {
                fail("'hold' takes a key name and a number of seconds (0 to 3600)");
                return result;
            }
            step.kind = ScriptStep::Kind::Hold;
            step.key = *key;
            step.seconds = *seconds;
            step.name = "hold " + words[1] + " " + words[2];
        } else if (head == "ETHER-CALL") {
            auto parsed = ether_call_step(words);
            if (auto* message = std::get_if<std::string>(&parsed)) {
                fail(*message);
                return result;
            }
            step.kind = ScriptStep::Kind::EtherCall;
            step.call = std::get<EtherCallStep>(parsed);
            step.name = "ether-call " + step.call.type;
        } else if (head == "POLL" || head == "ETHER-LIST") {
            if (words.size() != 1) {
                fail("'" + words[0] + "' takes nothing more");
                return result;
            }
            step.kind = head == "POLL" ? ScriptStep::Kind::Poll : ScriptStep::Kind::EtherList;
            step.name = head == "POLL" ? "poll" : "ether-list";
        } else if (head == "PRESS" || head == "RELEASE") {
            const auto key = words.size() == 2 ? panel_key_of(words[1]) : std::nullopt;
            if (!key) {
                fail("'" + words[0] + "' takes one key name");
                return result;
            }
            step.kind = head == "PRESS" ? ScriptStep::Kind::KeyDown : ScriptStep::Kind::KeyUp;
            step.key = *key;
            step.name = (head == "PRESS" ? "press " : "release ") + words[1];
        } else if (head == "RECEIVE") {
            std::vector<std::string> options;
            // parse_received_call compares with lower-case names, so the words are lowered here
            // first. The command word itself is left out.
            for (std::size_t i = 1; i < words.size(); ++i)
                options.push_back(lower(words[i]));
            auto parsed = parse_received_call(options);
            if (auto* message = std::get_if<std::string>(&parsed)) {
                fail(*message);
                return result;
            }
            step.kind = ScriptStep::Kind::Receive;
            step.received = std::get<ReceivedCallStep>(parsed);
            // options has at least one word here, because parse_received_call answers an empty
            // list with a message and that path has returned.
            step.name = "receive " + options.front();
        } else if (head == "SIMULATE") {
            // A wrong word count gives a null item as an unknown name does, so both lead to the
            // message that lists the known items.
            const SimulatedCallItem* item =
                words.size() == 2 ? simulated_call_named(words[1]) : nullptr;
            if (item == nullptr) {
                std::string names;
                for (const SimulatedCallItem& known : kSimulatedCalls)
                    names += (names.empty() ? "" : ", ") + std::string(known.name);
                fail("'simulate' takes one item of the simulated stations: " + names);
                return result;
            }
            step.kind = ScriptStep::Kind::Simulate;
            // The step stores the item's call value, not a pointer into the table.
            step.simulated = item->call;
            step.name = "simulate " + words[1];
        } else if (head == "SHOT") {
            if (words.size() != 2) {
                fail("'shot' takes one picture name");
                return result;
            }
            step.kind = ScriptStep::Kind::Shot;
            step.name = words[1];
        } else {
            // One or more keys on a line, each its own step.
            for (const std::string& word : words) {
                // Each word must be a key, digits or a turn. "MENU wait 2" fails at "wait", since
                // commands are recognised only as the first word of a line.
                auto parsed = word_step(word, number);
                if (auto* message = std::get_if<std::string>(&parsed)) {
                    fail(*message);
                    return result;
                }
                result.steps.push_back(std::get<ScriptStep>(parsed));
            }
            // The steps of this line are already in the list; going on to the push below would add
            // an extra default Press step.
            continue;
        }
        result.steps.push_back(step);
    }
    return result;
}

// Spaces and dots become underscores and other characters outside the allowed set are dropped, so
// "wait 2.6" gives "wait_2_6" and a path separator disappears. Different names can therefore give
// the same label; main puts a running number in front.
std::string step_file_label(const ScriptStep& step) {
    std::string label;
    for (char c : step.name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_')
            label += c;
        else if (c == ' ' || c == '.')
            label += '_';
    }
    // A name made up wholly of dropped characters would leave nothing, so it gets a fixed word.
    // The cut to 40 characters comes last and counts the underscores too.
    if (label.empty()) label = "step";
    return label.substr(0, 40);
}

}  // namespace brelvan
