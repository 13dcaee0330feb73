// The four files the shutdown writes (Kolvra_1.ini, DISTR1.RX, OTHER1.RX, OTHER1.TX) as the
// crash loop sees them: before a run it changes each into a form the program never writes
// itself ("old": LF line ends and a generation key in the configuration, logs of fewer than
// 50 records with bytes behind a text's length), so that after the run every file is either
// exactly that old one or the whole file the program writes from it ("new"), and anything
// else is a broken file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brelvan::crash_loop {

enum class FileState { Old, New, Broken };

struct DataFile {
    std::string name;      // in the data folder
    std::string old;       // the bytes written before the run
    std::string expected;  // logs: the bytes the program writes from them
};

// Writes the old form of every file for generation `generation` on top of what the folder
// holds now (a missing file starts from nothing) and returns what the run may leave.
std::vector<DataFile> write_old_files(const std::filesystem::path& folder, int generation);

// The state of one file after the run.
FileState check_file(const std::filesystem::path& folder, const DataFile& file, int generation,
                     std::string& why);

// Temporary files left in the folder (a kill between writing one and its rename).
int leftover_temporary_files(const std::filesystem::path& folder);

}  // namespace brelvan::crash_loop
