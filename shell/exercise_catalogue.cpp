/*
 * Collects exercise files from three folders into the groups of a menu. list_exercises fixes the
 * groups and their folders, list_exercise_folder finds and sorts the files of one folder, and
 * read_listed_exercise checks and parses one file. Failures travel as text in the entry itself, so
 * a bad file does not stop the others.
 */
#include "shell/exercise_catalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace brelvan {
namespace fs = std::filesystem;

ListedExercise read_listed_exercise(const fs::path& file) {
    ListedExercise listed;
    listed.file = file;
    const std::string name = file.filename().string();
    std::error_code code;
    const std::uintmax_t size = fs::file_size(file, code);
    // file_size reports its failure through code, which must be tested before is_regular_file
    // overwrites it.
    if (code || !fs::is_regular_file(file, code)) {
        listed.error = file.string() + ": die Datei l\xC3\xA4sst sich nicht lesen";
        return listed;
    }
    // Checked before opening, so an oversized file never reaches memory. Exactly 524288 bytes
    // still pass, 524289 do not.
    if (size > kExerciseFileLimit) {
        // The literal is split before "chstens" because a hex escape runs on over hex digits, and
        // "c" is one.
        listed.error = file.string() + ": die Datei ist zu gro\xC3\x9F (" + std::to_string(size) +
                       " Bytes, h\xC3\xB6"
                       "chstens " +
                       std::to_string(kExerciseFileLimit) + ")";
        return listed;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        listed.error = file.string() + ": die Datei l\xC3\xA4sst sich nicht lesen";
        return listed;
    }
    ParsedExercise parsed = parse_exercise(text, file.string());
    if (!parsed.exercise) {
        listed.error = parsed.error.text();
        return listed;
    }
    listed.exercise = std::move(parsed.exercise);
    fs::path solution = file;
    // "a.toml" becomes "a.keys" in the same folder.
    solution.replace_extension(".keys");
    if (fs::is_regular_file(solution, code)) listed.solution = solution;
    return listed;
}

std::vector<ListedExercise> list_exercise_folder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code code;
    if (folder.empty() || !fs::is_directory(folder, code)) return {};
    // With the error code the iteration does not throw; a failed step ends it and keeps the names
    // found so far.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const fs::path& path = it->path();
        if (path.extension() == ".toml" && !it->is_directory(code)) files.push_back(path);
    }
    // The file system gives the names in no particular order.
    std::sort(files.begin(), files.end());
    std::vector<ListedExercise> listed;
    listed.reserve(files.size());
    for (const fs::path& file : files)
        listed.push_back(read_listed_exercise(file));
    return listed;
}

std::vector<ExerciseGroup> list_exercises(const fs::path& library, const fs::path& dataFolder,
                                          const fs::path& exchangeFolder) {
    std::vector<ExerciseGroup> groups(3);
    groups[0].heading = "Bibliothek";
    groups[0].folder = library;
    groups[1].heading =
        "Eigene \xC3\x9C"
        "bungen";
    // Without this test an empty data folder would give a relative path, looked up in the current
    // directory.
    if (!dataFolder.empty()) groups[1].folder = dataFolder / kExerciseFolderName;
    groups[2].heading =
        "\xC3\x9C"
        "bungen der Klasse";
    if (!exchangeFolder.empty()) groups[2].folder = exchangeFolder / kExerciseFolderName;
    for (ExerciseGroup& group : groups)
        group.exercises = list_exercise_folder(group.folder);
    return groups;
}

}  // namespace brelvan
