// One exercise result as a trainee's copy hands it to the instructor: a JSON file in the
// exchange folder's "Ergebnisse", named "<date>_<time>_<mmsi>_<exercise>.json". The file comes
// from a shared folder, so it is read defensively: a size limit, every field checked for its
// type and form, and a damaged file gives its reason instead of a result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvan {

// A result file is a few kilobytes; anything far larger is not one.
inline constexpr std::uintmax_t kResultFileLimit = 256 * 1024;

struct ResultCriterion {
    std::string id;
    bool passed = false;
    bool essential = true;
    std::optional<std::int64_t> atMs;  // met: the moment, from the exercise's start
    std::string feedback;
};

struct ResultFile {
    std::string exercise;  // the exercise's id
    std::string title;     // may be empty
    std::string mmsi;      // the trainee's own MMSI, nine digits
    std::string started;   // "YYYY-MM-DDTHH:MM:SS", the trainee's local time
    bool passed = false;
    std::string score;  // "points/total"
    int points = 0;
    int total = 0;
    std::vector<ResultCriterion> criteria;
};

struct ResultParse {
    std::optional<ResultFile> result;
    std::string error;  // why it was refused, when there is no result
};

// Decodes the text of a result file. Never throws.
ResultParse parse_result_json(std::string_view text);

struct ResultBytes {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// Reads a result file whole: only a regular file, never through a link, at most
// kResultFileLimit bytes.
ResultBytes read_result_bytes(const std::filesystem::path& file);

// Both steps: the file read and decoded, or the reason it was refused.
ResultParse read_result_file(const std::filesystem::path& file);

}  // namespace brelvan
