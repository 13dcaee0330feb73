// A result file read as the trainee's copy writes it, and the content hash it is known by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"

#include "instructor/result_file.h"
#include "instructor/result_file_hash.h"

namespace brelvan {
namespace {

// A result as the program writes it: the assessment with title, MMSI and start time.
constexpr const char* kWritten = R"({
  "exercise": "notalarm-einweisung",
  "title": "Notalarm mit Art der Not",
  "mmsi": "211456780",
  "started": "2026-12-21T09:15:07",
  "passed": false,
  "score": "1/2",
  "criteria": [
    {"id": "notalarm", "passed": true, "essential": true, "at_ms": 61250, "feedback": ""},
    {"id": "kanal16", "passed": false, "essential": false, "at_ms": null,
     "feedback": "Nach dem Alarm auf Kanal 16 gehen."}
  ]
}
)";

// The two criteria cover both forms of a criterion: passed with a time, and failed with a null
// time and feedback. The test compares what the parser makes of them field by field.
TEST(ResultFile, EveryFieldOfAWrittenResultIsRead) {
    const ResultParse parsed = parse_result_json(kWritten);
    // Must be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.result) << parsed.error;
    const ResultFile& r = *parsed.result;
    EXPECT_EQ(r.exercise, "notalarm-einweisung");
    EXPECT_EQ(r.title, "Notalarm mit Art der Not");
    EXPECT_EQ(r.mmsi, "211456780");
    EXPECT_EQ(r.started, "2026-12-21T09:15:07");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.score, "1/2");
    // The JSON has no keys for points and total; "1/2" becomes 1 and 2, which also agrees with one
    // passed criterion out of two.
    EXPECT_EQ(r.points, 1);
    EXPECT_EQ(r.total, 2);
    ASSERT_EQ(r.criteria.size(), 2u);
    EXPECT_EQ(r.criteria[0].id, "notalarm");
    EXPECT_TRUE(r.criteria[0].passed);
    EXPECT_TRUE(r.criteria[0].essential);
    EXPECT_EQ(r.criteria[0].atMs, 61250);
    EXPECT_FALSE(r.criteria[1].essential);
    // A null at_ms stays an empty optional and does not turn into 0, which would read as a time at
    // the very start.
    EXPECT_FALSE(r.criteria[1].atMs.has_value());
    EXPECT_EQ(r.criteria[1].feedback, "Nach dem Alarm auf Kanal 16 gehen.");
}

TEST(ResultFile, ReadFromDiskOrRefusedWithTheReason) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "ergebnis.json";
    std::ofstream(file, std::ios::binary) << kWritten;
    const ResultParse read = read_result_file(file);
    ASSERT_TRUE(read.result) << read.error;
    EXPECT_EQ(read.result->criteria.size(), 2u);

    // A file that cannot be read comes back as a ResultParse with an error text, the same way as
    // bad content, so callers have one failure path.
    const ResultParse missing = read_result_file(temp.path() / "fehlt.json");
    EXPECT_FALSE(missing.result);
    EXPECT_NE(missing.error.find("nicht lesbar"), std::string::npos) << missing.error;
}

// The title may be left out and then reads as empty text. The criteria list may be empty, with
// "0/0" as the matching score, but leaving out the key is refused, as the import tests show. The
// MMSI begins with zeros, which a number would lose.
TEST(ResultFile, AResultWithoutTitleOrCriteriaIsStillOne) {
    const ResultParse parsed = parse_result_json(
        R"({"exercise":"x","mmsi":"002111240","started":"2026-01-01T00:00:00","passed":true,)"
        R"("score":"0/0","criteria":[]})");
    ASSERT_TRUE(parsed.result) << parsed.error;
    EXPECT_EQ(parsed.result->title, "");
    EXPECT_EQ(parsed.result->total, 0);
}

TEST(ResultFile, DeepNestingOrBadUtf8IsRefusedNotACrash) {
    // One hundred thousand open brackets would exhaust the stack of a parser that recursed without
    // a limit.
    EXPECT_FALSE(parse_result_json(std::string(100000, '[')).result);
    // The bytes FF and FE never occur in valid UTF-8.
    EXPECT_FALSE(parse_result_json("{\"exercise\": \"\xff\xfe\"}").result);
    // The explicit length keeps the NUL after the colon in the text; built from the pointer alone,
    // the string would end there.
    EXPECT_FALSE(parse_result_json(std::string("{\"exercise\":\0\"x\"}", 18)).result);
}

TEST(ResultFileHash, KnownDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The lengths matter for SHA-256, which works on blocks of 64 bytes. The third text has 56
    // bytes, and with the one-byte mark and the eight-byte length that makes 65, so the padding
    // spills into a second block. A million bytes are exactly 15625 blocks, so there the padding
    // fills a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The message gives the length instead of the text, as one case is a million characters long.
    for (const Case& c : cases)
        EXPECT_EQ(sha256_hex(c.text), c.digest) << c.text.size();
}

}  // namespace
}  // namespace brelvan
