// The result of an exercise run as a file: the judge's assessment with the exercise, the own
// MMSI and the moment it started, one JSON file a run, kept in the data folder's
// "Ergebnisse" and handed to the instructor in the exchange folder's "Ergebnisse".
#pragma once

#include <filesystem>
#include <string>

#include "exercise/judge.h"

namespace brelvan {

inline constexpr const char* kResultFolderName = "Ergebnisse";

struct ExerciseResult {
    Assessment assessment;
    std::string title;
    std::string ownMmsi;
    double startDays = 0.0;  // the clock's date-time when the exercise started
};

// assessment_json's object with "title", "mmsi" and "started" ("YYYY-MM-DDTHH:MM:SS") added.
std::string exercise_result_json(const ExerciseResult& result);

// "<YYYYMMDD>_<HHMMSS>_<mmsi>_<exercise>.json"; characters of the MMSI or the exercise's id
// that do not belong in a file name become '_'.
std::string exercise_result_file_name(const ExerciseResult& result);

// Writes the result into folder/"Ergebnisse" (made for the owner only, 0700, when it is not
// there) with the safe replace; the file is the owner's only (0600). False when the folder
// cannot be made or the file cannot be written; `written` is the file then meant.
bool write_exercise_result(const std::filesystem::path& folder, const ExerciseResult& result,
                           std::filesystem::path& written);

}  // namespace brelvan
