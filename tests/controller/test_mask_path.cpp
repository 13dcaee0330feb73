/*
 * Checks MaskPath, a path of mask names kept as one text with "|" between the parts: reading its
 * last parts, testing its end, and lengthening or shortening it. The table's cases run through
 * apply(), which builds a new path, performs one operation and gives the outcome as text. The
 * length limit has a test of its own, where operations follow one another on the same path.
 */
#include <gtest/gtest.h>

#include <string>

#include "controller/mask_path.h"

namespace brelvan {
namespace {

// Push adds a bar and a new part, while Extend lengthens the last part without a bar.
enum class Op { Last, Last2, Last3, EndsWith, Pop, Push, Extend };

struct PathCase {
    const char* path;
    Op op;
    // Used by EndsWith, Push and Extend; the other operations ignore it.
    const char* argument;
    std::string expected;  // the result text, or the new path; "true"/"false" for EndsWith
};

std::string apply(const PathCase& c) {
    MaskPath path(c.path);
    switch (c.op) {
        case Op::Last:
            return path.last_masken_weg();
        case Op::Last2:
            return path.last2_masken_weg();
        case Op::Last3:
            return path.last3_masken_weg();
        case Op::EndsWith:
            return path.path_ends_with(c.argument) ? "true" : "false";
        case Op::Pop:
            path.pop_mask();
            return path.text();
        case Op::Push:
            path.push_mask(c.argument);
            return path.text();
        case Op::Extend:
            path.extend(c.argument);
            return path.text();
    }
    // Reached only with a value outside the enum, since each case above returns.
    return {};
}

class MaskPathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(MaskPathCases, GivesTheExpectedResult) {
    const PathCase& c = GetParam();
    EXPECT_EQ(apply(c), c.expected) << "path \"" << c.path << "\"";
}

// A leading bar means an empty first part, as pushing onto an empty path gives. So the last two
// parts of "|VOLUME" are the whole text with its bar, but those of "|A|B" are "A|B". Asking for
// more parts than exist gives the whole path, and popping the only part gives "".
INSTANTIATE_TEST_SUITE_P(
    Operations, MaskPathCases,
    ::testing::Values(
        PathCase{"DISTRESS|WAITACK", Op::Last, "", "WAITACK"}, PathCase{"M0A", Op::Last, "", "M0A"},
        PathCase{"|VOLUME", Op::Last, "", "VOLUME"}, PathCase{"M1|IID|", Op::Last, "", ""},
        PathCase{"", Op::Last, "", ""}, PathCase{"M0A0A|0IM", Op::Last2, "", "M0A0A|0IM"},
        PathCase{"M1|POSINPUTLAT2|LON", Op::Last2, "", "POSINPUTLAT2|LON"},
        PathCase{"|VOLUME", Op::Last2, "", "|VOLUME"}, PathCase{"|A|B", Op::Last2, "", "A|B"},
        PathCase{"M1|IIDA|DEL|A", Op::Last3, "", "IIDA|DEL|A"},
        PathCase{"IIDA|DEL|A", Op::Last3, "", "IIDA|DEL|A"},
        PathCase{"SHOW", Op::EndsWith, "M4SHOW", "false"},
        PathCase{"M4SHOW", Op::EndsWith, "M4SHOW", "true"},
        PathCase{"M0A6|M4SHOW", Op::EndsWith, "M4SHOW", "true"},
        PathCase{"M1|SHOWX", Op::EndsWith, "SHOW", "false"},
        PathCase{"M1|IIDA|DEL|A", Op::Pop, "", "M1|IIDA|DEL"},
        PathCase{"DISTRESS|WAITACK|PAUSE", Op::Pop, "", "DISTRESS|WAITACK"},
        PathCase{"|VOLUME", Op::Pop, "", ""}, PathCase{"M1", Op::Pop, "", ""},
        PathCase{"", Op::Pop, "", ""}, PathCase{"", Op::Push, "VOLUME", "|VOLUME"},
        PathCase{"M1", Op::Push, "IID", "M1|IID"}, PathCase{"M", Op::Extend, "0", "M0"},
        PathCase{"M1|IID", Op::Extend, "A", "M1|IIDA"}));

// Every write keeps at most 255 characters: the first 255 of the result.
TEST(MaskPathLimit, EveryWriteKeepsTheFirst255Characters) {
    // Leaves room for five characters: the bar and VOLU, or 01234.
    const std::string base(250, 'A');

    MaskPath pushed(base);
    pushed.push_mask("VOLUME");
    EXPECT_EQ(pushed.text(), base + "|VOLU");

    MaskPath extended(base);
    extended.extend("0123456789");
    EXPECT_EQ(extended.text(), base + "01234");

    MaskPath set(std::string(300, 'B'));
    EXPECT_EQ(set.text(), std::string(255, 'B'));

    MaskPath full(std::string(255, 'C'));
    full.push_mask("X");
    full.extend("Y");
    EXPECT_EQ(full.text(), std::string(255, 'C'));
    // With no bar in the text, all 255 characters are one part and go together.
    full.pop_mask();
    EXPECT_TRUE(full.empty());
}

}  // namespace
}  // namespace brelvan
