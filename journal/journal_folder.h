// Where the journals live: the folder "Journal" of the data folder, one file a session named
// after its start and the copy's instance number, "20240506_101500_1.jsonl", so that the
// names sort by age; and the rule that keeps the folder within its size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace brelvan {

inline constexpr const char* kJournalFolderName = "Journal";
inline constexpr const char* kJournalExtension = ".jsonl";
// All journals of the folder together; beyond it the oldest are removed.
inline constexpr std::uint64_t kJournalFolderLimit = 100ull * 1024 * 1024;

// The file name of a session started at `start` (local date-time in days) on copy `instance`;
// a second try (the name was taken) adds "-2", a third "-3", ...
std::string journal_file_name(double start, int instance, int attempt = 1);

// Removes the oldest journals of the folder (the regular *.jsonl files, by name) while they
// add up to more than `limit` bytes; `keep` (the name of the journal being written, in this
// folder) is never removed.
// Whatever cannot be listed or removed stays. The number of journals removed.
int prune_journals(const std::filesystem::path& folder, std::uint64_t limit,
                   const std::filesystem::path& keep);

}  // namespace brelvan
