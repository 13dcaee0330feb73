/*
 * Turns a sketched exercise result into JSON text and stores text under the exchange folder. A
 * test sets up the sketch, passes it through result_json and hands the string to write_result,
 * which stores it without looking inside.
 */
#include "instructor/support/course_results.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace brelvan {

std::string result_json(const ResultSketch& sketch) {
    // Started as an array, so that a sketch without criteria prints [] and not null.
    nlohmann::ordered_json criteria = nlohmann::ordered_json::array();
    int met = 0;
    for (std::size_t i = 0; i < sketch.criteria.size(); ++i) {
        const bool passed = sketch.criteria[i];
        met += passed ? 1 : 0;
        nlohmann::ordered_json item;
        item["id"] = "k" + std::to_string(i + 1);
        item["passed"] = passed;
        item["essential"] = true;
        // The third criterion, when met, gets 4200 + 1000 * 2 = 6200 ms; one not met gets null,
        // which is what a default-built json value holds.
        item["at_ms"] = passed ? nlohmann::ordered_json(4200 + 1000 * static_cast<int>(i))
                               : nlohmann::ordered_json();
        item["feedback"] = passed ? "" : "Kanal 70 wählen";
        criteria.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["exercise"] = sketch.exercise;
    root["title"] = sketch.title;
    root["mmsi"] = sketch.mmsi;
    root["started"] = sketch.started;
    // {true, false} gives false and "1/2"; an empty list gives true and "0/0".
    root["passed"] = met == static_cast<int>(sketch.criteria.size());
    root["score"] = std::to_string(met) + "/" + std::to_string(sketch.criteria.size());
    root["criteria"] = std::move(criteria);
    return root.dump(2) + "\n";
}

std::filesystem::path write_result(const std::filesystem::path& exchange, const std::string& name,
                                   const std::string& text) {
    const std::filesystem::path folder = exchange / "Ergebnisse";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return file;
}

}  // namespace brelvan
