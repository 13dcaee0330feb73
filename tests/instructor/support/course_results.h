// Result files as a trainee's copy writes them, for the course database's tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brelvan {

struct ResultSketch {
    std::string mmsi = "211456780";
    std::string exercise = "einzelruf";
    std::string title = "Einzelruf";
    std::string started = "2026-12-21T09:15:00";
    // One entry a criterion: met or not (all essential, the first one met at 4200 ms).
    std::vector<bool> criteria = {true, true};
};

// The file's text: passed and score follow from the criteria, as the judge gives them.
std::string result_json(const ResultSketch& sketch);

// Writes the text into exchange/"Ergebnisse"/name (the folder made when missing).
std::filesystem::path write_result(const std::filesystem::path& exchange, const std::string& name,
                                   const std::string& text);

}  // namespace brelvan
