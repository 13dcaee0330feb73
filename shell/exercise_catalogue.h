// The exercises the "Übungen" menu offers: the library shipped with the program, the
// trainee's own in the data folder's "Übungen" and the class's in the exchange folder's
// "Übungen", each folder's TOML files in the order of their names. A file is read as the
// untrusted text it is: one that does not parse is listed with its error, nothing else of
// the list is affected.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"

namespace brelvan {

inline constexpr const char* kExerciseFolderName =
    "\xC3\x9C"
    "bungen";  // "Übungen" in UTF-8
// Larger files are refused unread.
inline constexpr std::uintmax_t kExerciseFileLimit = 512 * 1024;

struct ListedExercise {
    std::filesystem::path file;
    std::optional<Exercise> exercise;  // none: the file was refused
    std::string error;                 // why: file, line and message
    // The model solution beside the file ("<name>.keys"); empty when there is none.
    std::filesystem::path solution;
};

struct ExerciseGroup {
    std::string heading;  // UTF-8
    std::filesystem::path folder;
    std::vector<ListedExercise> exercises;
};

// Reads one exercise file.
ListedExercise read_listed_exercise(const std::filesystem::path& file);

// The folder's "*.toml" files (not its subfolders), sorted by name; a missing folder lists
// none.
std::vector<ListedExercise> list_exercise_folder(const std::filesystem::path& folder);

// The three groups in the menu's order: "Bibliothek", "Eigene Übungen" (dataFolder/Übungen),
// "Übungen der Klasse" (exchangeFolder/Übungen; none when no exchange folder is set).
std::vector<ExerciseGroup> list_exercises(const std::filesystem::path& library,
                                          const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& exchangeFolder);

}  // namespace brelvan
