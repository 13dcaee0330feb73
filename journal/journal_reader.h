// A journal read back after the session, for the judge of an exercise and the debrief: the
// events of its whole lines in their order. A line that is not an event (damaged, cut off by
// a crash, written by something else) is skipped and counted; nothing in the file can make
// the reader throw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "journal/journal_event.h"

namespace brelvan {

// The largest journal read; the folder's limit for all journals together.
inline constexpr std::uint64_t kMaxJournalBytes = 100ull * 1024 * 1024;

struct JournalContents {
    int error = 0;  // the system's error number when the file could not be read, else 0
    std::vector<JournalEvent> events;
    int refusedLines = 0;  // lines that are not an event (blank lines are not counted)
    std::vector<int> refusedLineNumbers;  // their line numbers from 1, the first kMaxNamedLines
};

inline constexpr std::size_t kMaxNamedLines = 100;

JournalContents read_journal(const std::filesystem::path& path);
// The same from bytes already read.
JournalContents parse_journal(std::string_view bytes);

}  // namespace brelvan
