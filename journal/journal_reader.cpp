/*
 * Splits a journal's bytes at the line feeds and hands each line to decode_journal_line, so that a
 * damaged line costs only itself and the events keep the file's order.
 */
#include "journal/journal_reader.h"

#include "journal/journal_file.h"
#include "journal/journal_json.h"

namespace brelvan {

JournalContents read_journal(const std::filesystem::path& path) {
    const FileBytes file = read_whole_file(path, kMaxJournalBytes);
    if (file.error != 0) {
        JournalContents contents;
        contents.error = file.error;
        return contents;
    }
    return parse_journal(file.bytes);
}

JournalContents parse_journal(std::string_view bytes) {
    JournalContents contents;
    std::size_t begin = 0;
    int number = 0;
    while (begin < bytes.size()) {
        ++number;
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(begin, end - begin);
        // Steps past the line feed; for a last line without one, begin lands at size() + 1, which
        // ends the loop.
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A blank line has been numbered all the same, so the numbers of refused lines match those
        // an editor shows.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (auto event = decode_journal_line(line)) {
            contents.events.push_back(std::move(*event));
        } else {
            ++contents.refusedLines;
            if (contents.refusedLineNumbers.size() < kMaxNamedLines)
                contents.refusedLineNumbers.push_back(number);
        }
    }
    return contents;
}

}  // namespace brelvan
