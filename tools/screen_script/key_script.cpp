#include "tools/screen_script/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "controller/keys.h"

namespace brelvan {
namespace {

struct KeyName {
    std::string_view name;
    char code;
};

constexpr std::array<KeyName, 14> kKeyNames{{
    {"ENT", KEY_ENT},
    {"CH16", KEY_CH16},
    {"SOFT1", KEY_SOFT1},
    {"SOFT2", KEY_SOFT2},
    {"SOFT3", KEY_SOFT3},
    {"SOFT4", KEY_SOFT4},
    {"LEFT", KEY_LEFT},
    {"UP", KEY_UP},
    {"RIGHT", KEY_RIGHT},
    {"DOWN", KEY_DOWN},
    {"CLEAR", KEY_CLEAR},
    {"MENU", KEY_MENU},
    {"EXIT", KEY_SOFT1},
    {"BACK", KEY_SOFT2},
}};

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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

}  // namespace

std::optional<char> key_code_of(const std::string& name) {
    const std::string wanted = upper(name);
    for (const KeyName& k : kKeyNames) {
        if (k.name == wanted) return k.code;
    }
    return std::nullopt;
}

ParsedScript parse_key_script(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        ScriptStep step;
        step.line = number;
        const std::string head = upper(words[0]);
        auto fail = [&](std::string message) {
            result.error = ScriptError{number, std::move(message)};
        };
        if (head == "WAIT") {
            const auto seconds = words.size() == 2 ? parse_seconds(words[1]) : std::nullopt;
            if (!seconds) {
                fail("'wait' takes one number of seconds (0 to 3600)");
                return result;
            }
            step.kind = ScriptStep::Kind::Wait;
            step.seconds = *seconds;
            step.name = "wait " + words[1];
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
                ScriptStep key;
                key.line = number;
                key.name = word;
                if (all_digits(word)) {
                    key.kind = ScriptStep::Kind::Digits;
                    key.keys = word;
                } else if (const auto code = key_code_of(word)) {
                    key.kind = ScriptStep::Kind::Keys;
                    key.keys = std::string(1, *code);
                } else {
                    fail("unknown key '" + word +
                         "' (known: ENT CH16 SOFT1..SOFT4 EXIT BACK LEFT UP RIGHT DOWN CLEAR "
                         "MENU, digits, wait, shot)");
                    return result;
                }
                result.steps.push_back(key);
            }
            continue;
        }
        result.steps.push_back(step);
    }
    return result;
}

std::string step_file_label(const ScriptStep& step) {
    std::string label;
    for (char c : step.name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_')
            label += c;
        else if (c == ' ' || c == '.')
            label += '_';
    }
    if (label.empty()) label = "step";
    return label.substr(0, 40);
}

}  // namespace brelvan
