/*
 * Judges a finished soak from what it left on disk: the exchange file and, for each life, its log
 * of presentations and its log of reader positions around transmissions. The records of the
 * exchange file are classified first, and each planned call found is mapped to the record that
 * holds it. That map must be complete before any life is looked at, because expected and presented
 * calls are both compared as record numbers. The findings add up in one SoakTally, whose counters
 * decide the verdict.
 */
#include "tools/soak/soak_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/soak/soak_copy.h"

namespace brelvan::soak {
namespace {

namespace fs = std::filesystem;
using CallId = std::pair<int, int>;

// Keeps the first 12 problems only; the counters go on counting, so the verdict never rests on
// this list.
void note(SoakTally& tally, const std::string& problem) {
    if (tally.problems.size() < 12) tally.problems.push_back(problem);
}

std::string life_name(const LifeRecord& life) {
    return "copy " + std::to_string(life.copy) + " (life " + std::to_string(life.life) + ")";
}

// Compares what a life presented (as record numbers, -1 for a record not in the file) with
// what it had to hear.
void compare(SoakTally& tally, const LifeRecord& life, const std::vector<std::int64_t>& expected,
             const std::vector<std::int64_t>& presented) {
    // A killed life may have stopped anywhere, so a first part of the expected list, even an empty
    // one, is enough. With 3, 5, 9 expected, 3, 5 is fine and 3, 9 is not. The size is tested
    // first because std::equal would otherwise read past the end of expected.
    if (life.killed) {
        tally.killedPresented += presented.size();
        const bool prefix = presented.size() <= expected.size() &&
                            std::equal(presented.begin(), presented.end(), expected.begin());
        if (!prefix) {
            ++tally.killedNotAPrefix;
            note(tally, life_name(life) + " presented what it had to hear out of order");
        }
        return;
    }
    tally.addressed += expected.size();
    const std::set<std::int64_t> want(expected.begin(), expected.end());
    std::set<std::int64_t> got;
    std::vector<std::int64_t> inOrder;
    // With 3, 5, 9 expected and 3, 9, 9, -1 presented, the second 9 counts as twice, -1 as
    // unaddressed, and 3 and 9 are kept, which leaves one lost.
    for (const std::int64_t record : presented) {
        if (!got.insert(record).second) {
            ++tally.twice;
        } else if (want.count(record) == 0) {
            ++tally.unaddressed;
        } else {
            inOrder.push_back(record);
        }
    }
    tally.presented += inOrder.size();
    // Cannot go below zero: inOrder holds distinct members of want only.
    tally.lost += want.size() - inOrder.size();
    if (!std::is_sorted(inOrder.begin(), inOrder.end())) ++tally.outOfOrder;
    if (presented != expected)
        note(tally, life_name(life) + ": presented " + std::to_string(presented.size()) +
                        " calls, had to hear " + std::to_string(expected.size()));
}

}  // namespace

SoakTally check_soak(const SoakPlan& plan, const fs::path& etherFile, const fs::path& workFolder,
                     const std::vector<LifeRecord>& lives, std::uint64_t expectedRecords) {
    SoakTally tally;
    std::ifstream in(etherFile, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    tally.bytes = file.size();
    tally.records = file.size() / kEtherRecordSize;
    if (file.size() % kEtherRecordSize != 0)
        note(tally,
             "the file ends in a part of a record (" + std::to_string(file.size()) + " bytes)");

    // Every record: one of the plan's calls, found once, decoded as it was sent.
    std::vector<CallId> ids(tally.records, CallId{-1, -1});
    // Holds the first record of each call. A repeated one keeps the id -1 in ids, so no life is
    // expected to present it.
    std::map<CallId, std::int64_t> recordOf;
    for (std::size_t i = 0; i < tally.records; ++i) {
        EtherBytes bytes{};
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(i * kEtherRecordSize),
                    kEtherRecordSize, bytes.begin());
        // Zero records are sorted out before the lookup, so that they count as noise and not as
        // strangers.
        if (bytes == EtherBytes{}) {
            ++tally.noise;
            continue;
        }
        const auto found = plan.byBytes.find(bytes);
        // Known bytes are not enough: the record must also survive decoding and encoding again
        // unchanged.
        if (found == plan.byBytes.end() || encode_ether(decode_ether(bytes)) != bytes) {
            ++tally.strangers;
            note(tally, "record " + std::to_string(i) + " is none that was sent");
            continue;
        }
        if (!recordOf.emplace(found->second, static_cast<std::int64_t>(i)).second) {
            ++tally.duplicates;
            note(tally, "record " + std::to_string(i) + " is a call found before");
            continue;
        }
        ids[i] = found->second;
        ++tally.sentRecords;
    }
    if (tally.records != expectedRecords + tally.noise)
        note(tally, "the file holds " + std::to_string(tally.records) + " records, " +
                        std::to_string(expectedRecords) + " calls were sent");

    for (const LifeRecord& life : lives) {
        const std::vector<SkippedSpan> spans =
            read_skipped(skipped_file(workFolder, life.copy, life.life));
        // Both ends of a span must lie on record boundaries and the reader must not have moved
        // backwards.
        for (const SkippedSpan& span : spans) {
            if (span.from % kEtherRecordSize != 0 || span.to % kEtherRecordSize != 0 ||
                span.to < span.from) {
                ++tally.offGrid;
                note(tally, life_name(life) + ": a transmission left its reader at " +
                                std::to_string(span.to) + " (from " + std::to_string(span.from) +
                                ")");
            }
        }
        std::vector<std::int64_t> expected;
        // Moves forward only, alongside i, so each span is passed once; this relies on the spans
        // being in file order, as the life logged them.
        auto span = spans.begin();
        if (life.openPosition % kEtherRecordSize != 0) ++tally.offGrid;
        std::uint64_t zeros = 0;
        for (std::size_t i = life.openPosition / kEtherRecordSize; i < tally.records; ++i) {
            if (std::all_of(file.begin() + static_cast<std::ptrdiff_t>(i * kEtherRecordSize),
                            file.begin() + static_cast<std::ptrdiff_t>((i + 1) * kEtherRecordSize),
                            [](char c) { return c == 0; }))
                ++zeros;
            if (ids[i].first < 0 || !plan.heard_by(ids[i], life.copy)) continue;
            const std::uint64_t at = i * kEtherRecordSize;
            // A span covers the records that begin at or after its start and before its end.
            // Counted in records, a span from 4 to 6 swallows 4 and 5, while 6 is expected again;
            // a span from 4 to 4 swallows nothing.
            while (span != spans.end() && span->to <= at)
                ++span;
            if (span != spans.end() && span->from <= at) {
                // The skipped call is counted as addressed but is not put into expected, so
                // presented stays below addressed and the soak fails on both counts. For a killed
                // life it is just left out of the list.
                if (!life.killed) {
                    ++tally.skippedBySending;
                    ++tally.addressed;
                }
                continue;
            }
            expected.push_back(static_cast<std::int64_t>(i));
        }
        std::vector<std::int64_t> presented;
        std::uint64_t lastPoll = 0;
        for (const Presentation& p :
             read_presentations(presentations_file(workFolder, life.copy, life.life))) {
            // Poll numbers must rise strictly from one entry to the next; two entries with poll 7
            // mean two calls in one run. The first entry has no predecessor to be compared with.
            if (!presented.empty() && p.poll <= lastPoll) ++tally.twoInOneRun;
            lastPoll = p.poll;
            const auto found = plan.byBytes.find(p.bytes);
            const auto record =
                found == plan.byBytes.end() ? recordOf.end() : recordOf.find(found->second);
            // -1 stands for bytes that are no planned call, or for a call that has no record in
            // the file.
            presented.push_back(record == recordOf.end() ? -1 : record->second);
        }
        compare(tally, life, expected, presented);
        // A life reports this count only after its last poll, so a killed life has none to
        // compare.
        if (!life.killed && life.notCalls != zeros) {
            ++tally.notCallsMiscounted;
            note(tally, life_name(life) + " passed over " + std::to_string(life.notCalls) +
                            " records as no call, the file holds " + std::to_string(zeros));
        }
    }
    return tally;
}

// Noise is allowed in any amount, as long as it accounts for every record beyond the expected
// calls. What killed lives presented is not weighed here, only whether it was a first part of
// their list.
bool soak_passed(const SoakTally& t, std::uint64_t expectedRecords) {
    return t.bytes % kEtherRecordSize == 0 && t.records == expectedRecords + t.noise &&
           t.sentRecords == expectedRecords && t.strangers == 0 && t.duplicates == 0 &&
           t.skippedBySending == 0 && t.presented == t.addressed && t.lost == 0 && t.twice == 0 &&
           t.unaddressed == 0 && t.outOfOrder == 0 && t.twoInOneRun == 0 &&
           t.killedNotAPrefix == 0 && t.offGrid == 0 && t.notCallsMiscounted == 0;
}

}  // namespace brelvan::soak
