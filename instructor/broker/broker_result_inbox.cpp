/*
 * Empties the link's queue of received results into the "Ergebnisse" folder. Each result passes
 * the same checks in order: its name, its size, its text as a result file, and then the search for
 * a free file name. A failed check adds a line to the refused list and the loop goes on, so one
 * bad result does not hold up the rest. A result found to be stored already appears in neither
 * list.
 */
#include "instructor/broker/broker_result_inbox.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "instructor/result_file.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxResultBytes = std::size_t{256} << 10;

// A plain file name of printable ASCII ending in ".json", not hidden.
bool plain_json_name(const std::string& name) {
    // Six characters are the shortest name with something before the ending, as in "a.json".
    if (name.size() < 6 || name.size() > 255 || name.front() == '.') return false;
    if (!name.ends_with(".json")) return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and compare wrongly.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

// A file that cannot be opened counts as different, so the caller moves on to the next name.
bool same_content(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return have == text;
}

}  // namespace

InboxReport BrokerResultInbox::collect() {
    InboxReport report;
    std::string name;
    std::string json;
    const fs::path results = folder_ / "Ergebnisse";
    while (link_.take_result(name, json)) {
        const std::string shown = plain_json_name(name) ? name : std::string("(unusable name)");
        if (!plain_json_name(name)) {
            report.refused.push_back(shown + ": no plain file name of a result");
            continue;
        }
        // Checked before parsing, so that an oversized text never reaches the parser.
        if (json.size() > kMaxResultBytes) {
            report.refused.push_back(shown + ": larger than 256 KiB");
            continue;
        }
        const ResultParse parsed = parse_result_json(json);
        if (!parsed.result) {
            report.refused.push_back(shown + ": " + parsed.error);
            continue;
        }
        std::error_code error;
        if (!fs::is_directory(results, error)) {
            fs::create_directories(results, error);
            ::chmod(results.c_str(), 0700);
        }
        fs::path target = results / name;
        const std::string stem = name.substr(0, name.size() - 5);
        bool known = false;
        // With "a.json" taken by another text, "a_2.json" is tried, then "a_3.json". Meeting the
        // same text on the way means the result is stored already.
        for (int n = 2; fs::exists(target, error) && n <= 1000; ++n) {
            if (same_content(target, json)) {
                known = true;
                break;
            }
            target = results / (stem + "_" + std::to_string(n) + ".json");
        }
        if (known) continue;
        if (!replace_file(target, json)) {
            report.refused.push_back(shown + ": cannot be written to " + results.string());
            continue;
        }
        report.written.push_back(target);
    }
    return report;
}

}  // namespace brelvan
