/*
 * Builds the journals' file names and thins out their folder. Both rest on one rule: a name begins
 * with its start time, zero-padded from the year down to the second, so comparing names as text
 * compares ages without asking the file system for dates.
 */
#include "journal/journal_folder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>
#include <vector>

#include "station/clock.h"

namespace brelvan {

namespace fs = std::filesystem;

std::string journal_file_name(double start, int instance, int attempt) {
    const DateTimeParts t = decode_date_time(start);
    std::array<char, 96> name{};
    std::snprintf(name.data(), name.size(), "%04d%02d%02d_%02d%02d%02d_%d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, instance);
    std::string text = name.data();
    // Attempt 2 of the name "20240506_101500_1" gives "20240506_101500_1-2.jsonl"; attempt 1 adds
    // nothing.
    if (attempt > 1) text += "-" + std::to_string(attempt);
    return text + kJournalExtension;
}

int prune_journals(const fs::path& folder, std::uint64_t limit, const fs::path& keep) {
    struct Journal {
        fs::path path;
        std::uint64_t size;
    };
    std::vector<Journal> journals;
    std::uint64_t total = 0;
    std::error_code error;
    // A listing that fails midway ends the loop, and the journals found so far are still pruned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        // A link is never followed nor counted: only the journals themselves.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        if (entry.path().extension() != kJournalExtension) continue;
        const std::uint64_t size = entry.file_size(entryError);
        if (entryError) continue;
        journals.push_back({entry.path(), size});
        total += size;
    }
    if (total <= limit) return 0;
    std::sort(journals.begin(), journals.end(), [](const Journal& a, const Journal& b) {
        return a.path.filename() < b.path.filename();
    });
    int removed = 0;
    for (const Journal& journal : journals) {
        if (total <= limit) break;
        // The kept journal's size stays in the total, so the others make room for it.
        if (journal.path.filename() == keep.filename()) continue;
        std::error_code removeError;
        if (fs::remove(journal.path, removeError)) {
            // Only a removal that worked counts: with a limit of 100 and sizes 60, 30 and 40,
            // dropping the 60 leaves 70 and the loop stops.
            total -= journal.size;
            ++removed;
        }
    }
    return removed;
}

}  // namespace brelvan
