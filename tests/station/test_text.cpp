/*
 * Checks the text helpers of station/text.h against exact expected results, in groups for
 * formatting numbers, parsing them, rounding, trimming and handling folders and paths. The table
 * tests run their rows through EXPECT macros that print the input, so a wrong row is named and the
 * rows after it still run. The parsers report unusable text as 0 rather than by an error. The last
 * two groups leave pure text: one needs a real folder on disk, the other changes environment
 * variables of the whole process and must put them back.
 */
#include "station/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_folder.h"

namespace brelvan {
namespace {

// Shared by the tests of the three integer formatters. A width of zero or less is a legal input.
struct PadCase {
    int value;
    int width;
    std::string expected;
};

TEST(TextTest, ZeroPadKeepsLastDigitsAndSignsNegatives) {
    // The width counts digits only and the minus sign comes on top, so -5 in 2 gives three
    // characters. Surplus leading digits are dropped: -123 in 2 gives "-23". INT_MIN guards the
    // magnitude 2147483648, which an int cannot hold, so a plain negation would overflow.
    const std::vector<PadCase> cases = {
        {7, 2, "07"},  {123, 2, "23"},   {-5, 2, "-05"},       {0, 3, "000"},
        {42, 2, "42"}, {-123, 2, "-23"}, {INT_MIN, 3, "-648"}, {INT_MAX, 10, "2147483647"},
        {5, 0, ""},    {9, -4, ""},      {-1, 4, "-0001"},     {100, 5, "00100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zero_pad(c.value, c.width), c.expected) << c.value << " in " << c.width;
    }
}

TEST(TextTest, ZeroPadUnsignedTakesTheValueAsSixteenBits) {
    // The value is taken modulo 65536 before its last digits are kept: -1 becomes 65535 and in 3
    // digits "535", while 70000 leaves 4464 and is padded to "04464".
    const std::vector<PadCase> cases = {
        {5412 / 100, 2, "54"}, {735 / 100, 3, "007"}, {-1, 5, "65535"}, {-1, 3, "535"},
        {65536, 3, "000"},     {70000, 5, "04464"},   {12345, 2, "45"}, {0, 1, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zero_pad_unsigned(c.value, c.width), c.expected) << c.value << " in " << c.width;
    }
}

TEST(TextTest, RightAlignPadsButNeverCuts) {
    // Here the width is a minimum that includes the sign: -7 in 3 gets one blank, and 123456 in 3
    // stays whole, unlike with zero_pad.
    const std::vector<PadCase> cases = {
        {42, 5, "   42"}, {-7, 3, " -7"}, {123456, 3, "123456"}, {0, 0, "0"}, {-20, 8, "     -20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(right_align(c.value, c.width), c.expected) << c.value << " in " << c.width;
    }
}

TEST(TextTest, RealTextUsesCommaAndHidesNegativeZero) {
    struct Case {
        double value;
        int width;
        int decimals;
        std::string expected;
    };
    // The sign is dropped only when the rounded digits are all zero: -0.004 with two decimals
    // prints "0,00", but -0.2 keeps its minus. The width counts sign and comma and never shortens
    // the number.
    const std::vector<Case> cases = {
        {35.26, 4, 1, "35,3"},     {-0.001, 5, 2, " 0,00"}, {-0.004, 8, 2, "    0,00"},
        {-10.001, 6, 2, "-10,00"}, {-12.5, 3, 1, "-12,5"},  {3.14159, 7, 3, "  3,142"},
        {5.0, 0, 0, "5"},          {0.5, 6, 2, "  0,50"},   {-0.2, 5, 2, "-0,20"},
        {1234.5, 2, 1, "1234,5"},  {-0.0, 4, 2, " 0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(real_text(c.value, c.width, c.decimals), c.expected)
            << c.value << " " << c.width << " " << c.decimals;
    }
}

TEST(TextTest, RealTextOfExtremeValuesDoesNotFail) {
    EXPECT_EQ(real_text(1e300, 5, 2).substr(0, 4), "1000");
    // 1e300 has 301 digits before the comma, and the comma and two decimals make 304. The 255
    // limit below therefore applies to the padding width, not to the digits.
    EXPECT_EQ(real_text(1e300, 5, 2).size(), 304u);
    EXPECT_EQ(real_text(std::numeric_limits<double>::quiet_NaN(), 5, 2), " 0,00");
    EXPECT_EQ(real_text(1.0, 1000, 1).size(), 255u);  // width limited to a text's length
}

TEST(TextTest, ParseIntAcceptsOnlyAWholeNumber) {
    // Spaces around the number are accepted, but a tab or a space inside it is not. Values beyond
    // the range of int give 0 instead of being clamped, so a caller cannot tell a failure from a
    // real 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"42", 42},
        {"  -17 ", -17},
        {"+8", 8},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"99999999999999999999999", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"abc", 0},
        {"12abc", 0},
        {"- 5", 0},
        {"1 2", 0},
        {"\t3", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_int(text), expected) << '"' << text << '"';
    }
}

TEST(TextTest, ParseSmallIntGivesZeroOutsideItsRange) {
    // The range is symmetric, so -32768 gives 0 although it would fit in sixteen bits.
    const std::vector<std::pair<std::string, int>> cases = {
        {"40000", 0}, {" -12 ", -12}, {"32767", 32767}, {"-32767", -32767}, {"-32768", 0},
        {"32768", 0}, {"x", 0},       {"", 0},          {"+100", 100},      {"5.5", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_small_int(text), expected) << '"' << text << '"';
    }
}

TEST(TextTest, ParseRealDropsBlanksAndReadsTheFirstComma) {
    // Spaces are dropped even between digits, so "54 12,5" reads as 5412.5. Only the first comma
    // becomes the decimal point; the second one in "1,2,3" makes the text invalid.
    const std::vector<std::pair<std::string, double>> cases = {
        {"54 12,5", 5412.5}, {"3.25", 3.25}, {"-1,5", -1.5}, {" 7 ", 7.0},   {"+2,25", 2.25},
        {",5", 0.5},         {"1e2", 100.0}, {"", 0.0},      {"1,2,3", 0.0}, {"abc", 0.0},
        {"inf", 0.0},        {"nan", 0.0},   {"--1", 0.0},   {"1,5x", 0.0},  {"1e999", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(parse_real(text), expected) << '"' << text << '"';
    }
}

TEST(TextTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    // std::round would send 2.5 to 3; here it goes to 2 and 3.5 to 4. Huge values stop at one
    // billion either way, because converting a double outside the range of int is undefined.
    const std::pair<double, int> cases[] = {
        {2.5, 2},          {3.5, 4},           {-2.5, -2},          {-3.5, -4},
        {0.5, 0},          {1.5, 2},           {2.4999, 2},         {2.5001, 3},
        {-0.4, 0},         {68.0 / 6 * 3, 34}, {1e300, 1000000000}, {-1e300, -1000000000},
        {std::nan(""), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(round_half_even(value), expected) << value;
}

TEST(TextTest, TrimRemovesOnlyOuterSpaces) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("     "), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim("\tx\t"), "\tx\t");
    EXPECT_EQ(blanks(3), "   ");
    EXPECT_EQ(blanks(-2), "");
    EXPECT_EQ(repeat_char('-', 4), "----");
    EXPECT_EQ(repeat_char('x', 100000).size(), 255u);
    EXPECT_EQ(cut("ABCDEFGHIJ", 9), "ABCDEFGHI");
    EXPECT_EQ(cut("ABC", 9), "ABC");
}

TEST(TextTest, FolderExistsOnlyForFolders) {
    TempFolder temp;
    const auto folder = temp.path();
    const auto file = folder / "plain.txt";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the checks.
    std::ofstream(file) << "x";

    EXPECT_FALSE(folder_exists(""));
    EXPECT_TRUE(folder_exists(folder.string()));
    EXPECT_TRUE(folder_exists(folder.string() + kPathSeparator));
    EXPECT_FALSE(folder_exists(file.string()));
    EXPECT_FALSE(folder_exists((folder / "missing").string()));
}

TEST(TextTest, JoinPathAddsOneSeparator) {
    const std::string sep(1, kPathSeparator);
    EXPECT_EQ(join_path("a", "b"), "a" + sep + "b");
    EXPECT_EQ(join_path("a" + sep, "b"), "a" + sep + "b");
    // An empty folder adds no separator; otherwise "b" would turn into a path from the root.
    EXPECT_EQ(join_path("", "b"), "b");
}

#ifndef _WIN32
// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv {
  public:
    // A null value removes the variable. The old value is copied first, because setenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist, which differs from one set to empty text, so
    // it is removed again.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Each block is a scope of its own, so its variables are restored before the next case starts.
TEST(TextTest, AppDataFolderFollowsXdgDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data/");
        ScopedEnv home("HOME", "/home/skipper");
        EXPECT_EQ(app_data_folder(), "/srv/data");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/skipper");
        EXPECT_EQ(app_data_folder(), "/home/skipper/.local/share");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        ScopedEnv home("HOME", "/home/skipper/");
        EXPECT_EQ(app_data_folder(), "/home/skipper/.local/share");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(app_data_folder(), "");
    }
}
#endif

}  // namespace
}  // namespace brelvan
