// The instructor's import of a class's results: 1000 result files of six criteria each taken
// into a new course database, each file in a transaction of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/temp_folder.h"
#include "instructor/course_db.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Every index gives its own pair of station and exercise, so 1000 files stand for 40 stations with
// 25 exercises each and no result repeats another.
void write_results(const fs::path& exchange, int count) {
    fs::create_directories(exchange / kResultsFolder);
    for (int i = 0; i < count; ++i) {
        nlohmann::ordered_json criteria = nlohmann::ordered_json::array();
        int met = 0;
        for (int k = 0; k < 6; ++k) {
            // Of six consecutive sums two are divisible by 3, so each file meets four criteria: i
            // = 0 misses k = 0 and k = 3, scores 4/6 and is not passed as a whole.
            const bool passed = (i + k) % 3 != 0;
            met += passed ? 1 : 0;
            // The time is wrapped in ordered_json because a plain int and nullptr have no common
            // type for the conditional; a passed k = 2 gets 2000, a missed one null.
            criteria.push_back({{"id", "k" + std::to_string(k)},
                                {"passed", passed},
                                {"essential", k < 4},
                                {"at_ms", passed ? nlohmann::ordered_json(1000 * k) : nullptr},
                                {"feedback", passed ? "" : "Arbeitskanal 72 wählen"}});
        }
        // For example, i = 41 becomes MMSI 211400001 in uebung1.
        const std::string mmsi = std::to_string(211400000 + i % 40);
        const std::string exercise = "uebung" + std::to_string(i / 40);
        nlohmann::ordered_json root = {
            {"exercise", exercise}, {"title", "Übung " + std::to_string(i / 40)},
            {"mmsi", mmsi},         {"started", "2026-12-21T09:15:00"},
            {"passed", met == 6},   {"score", std::to_string(met) + "/6"},
            {"criteria", criteria}};
        std::ofstream(exchange / kResultsFolder /
                      ("20261221_0915" + std::to_string(i) + "_" + mmsi + "_" + exercise + ".json"))
            << root.dump(2) << "\n";
    }
}

void BM_ImportThousandResultFiles(benchmark::State& state) {
    TempFolder temp;
    const fs::path data = temp.path() / "daten";
    fs::create_directory(data);
    write_results(temp.path(), 1000);
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the file with the timer stopped makes each run import into an empty database;
        // on the first run there is nothing to remove, which is no error.
        fs::remove(data / kCourseDbFileName);
        CourseDb::Opened opened = CourseDb::open(data);
        state.ResumeTiming();
        const ImportReport report = opened.db->import_folder(temp.path());
        if (report.imported != 1000) state.SkipWithError("not every file imported");
        // Releasing the database here keeps its closing out of the measured time and ends its use
        // before the next run removes the file.
        state.PauseTiming();
        opened.db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportThousandResultFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brelvan
