// A journal file of any bytes, as read_journal takes it after a crash, a full disk or an
// editor: every line is an event or refused, and every event read is written again as one
// line that reads back as the same event.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_check.h"
#include "journal/journal_json.h"
#include "journal/journal_reader.h"

using namespace brelvan;

namespace {

bool same(const JournalEvent& a, const JournalEvent& b) {
    return a.tMs == b.tMs && a.kind == b.kind && a.key == b.key && a.text == b.text &&
           a.on == b.on && a.channel == b.channel && a.channelGroup == b.channelGroup &&
           a.record == b.record && a.book == b.book && a.entries == b.entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalContents contents = parse_journal(bytes);
    FUZZ_CHECK(contents.refusedLines >= 0, "refused %d", contents.refusedLines);
    for (const JournalEvent& event : contents.events) {
        const std::string line = encode_journal_line(event);
        FUZZ_CHECK(line.find('\n') == std::string::npos, "a line end in %s", line.c_str());
        const auto again = decode_journal_line(line);
        FUZZ_CHECK(again.has_value(), "not read back: %s", line.c_str());
        FUZZ_CHECK(same(*again, event), "read back otherwise: %s", line.c_str());
    }
    return 0;
}
