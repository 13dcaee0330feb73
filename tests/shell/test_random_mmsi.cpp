// The MMSI of a simulated station: from the individual book three times in ten, otherwise
// "211", five digits 1..9 and "0".
#include <gtest/gtest.h>

#include <string>

#include "ether/random_mmsi.h"
#include "shell/support/shell_fixture.h"
#include "station/random.h"

namespace brelvan {
namespace {

bool has_simulated_form(const std::string& mmsi) {
    if (mmsi.size() != 9 || !mmsi.starts_with("211") || mmsi.back() != '0') return false;
    for (std::size_t i = 3; i < 8; ++i) {
        if (mmsi[i] < '1' || mmsi[i] > '9') return false;
    }
    return true;
}

TEST(RandomMmsi, WithAnEmptyBookAlwaysTheSimulatedForm) {
    const AddressBook book{};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeededRandom random(seed);
        for (int i = 0; i < 200; ++i) {
            const std::string mmsi = random_mmsi(book, random);
            ASSERT_TRUE(has_simulated_form(mmsi)) << mmsi;
        }
    }
}

TEST(RandomMmsi, ABookEntryWhenTheFirstDrawIsAboveSix) {
    AddressBook book{};
    book[3].mmsi = " 2111234 ";  // returned as stored, blanks included
    // Random(10) = 7, then entry index 3 (entry 4).
    ScriptedRandom random({7, 3});
    EXPECT_EQ(random_mmsi(book, random), " 2111234 ");
    EXPECT_EQ(random.ranges(), (std::vector<int>{10, 70}));
}

TEST(RandomMmsi, BlankEntriesAreRetriedTenTimesThenTheNumberIsUsed) {
    AddressBook book{};
    book[5].mmsi = "   ";  // blank after trimming: not taken
    book[9].mmsi = "211777770";
    // Ten picks of blank entries, then the number 12345.
    ScriptedRandom random({9, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 12345});
    EXPECT_EQ(random_mmsi(book, random), "211123450");
    EXPECT_EQ(random.ranges().size(), 12u);
    EXPECT_EQ(random.ranges()[11], 456784);
}

TEST(RandomMmsi, AnEntryFoundOnALaterTryIsTaken) {
    AddressBook book{};
    book[9].mmsi = "211777770";
    ScriptedRandom random({8, 0, 1, 9});
    EXPECT_EQ(random_mmsi(book, random), "211777770");
}

struct NumberCase {
    int firstDraw;  // Random(10): 0..6 go to the number
    std::vector<int> draws;
    std::string expected;
};

class RandomMmsiNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RandomMmsiNumber, BuildsTheNumberAndReplacesZeros) {
    const NumberCase& c = GetParam();
    std::vector<int> values{c.firstDraw};
    values.insert(values.end(), c.draws.begin(), c.draws.end());
    ScriptedRandom random(values);
    AddressBook book{};
    book[0].mmsi = "211999990";  // never asked for: the first draw is at most 6
    EXPECT_EQ(random_mmsi(book, random), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomMmsiNumber,
    ::testing::Values(
        // Five digits without a zero stay as they are.
        NumberCase{0, {12345}, "211123450"},
        // The last five digits of a six-digit number.
        NumberCase{6, {456783}, "211567830"},
        // Leading zeros: 1203 -> "01203"; the zeros in turn get the last digit of
        // Random(99): 40 gives 0 again, so 57 gives 7; for the second zero 8 gives 8.
        NumberCase{3, {1203, 40, 57, 8}, "211712830"},
        // 0 -> "00000": five replacements.
        NumberCase{0, {0, 11, 22, 33, 44, 98}, "211123480"}));

TEST(RandomMmsi, ASourceThatOnlyDrawsZerosStillEnds) {
    ScriptedRandom random;  // every draw 0
    const std::string mmsi = random_mmsi(AddressBook{}, random);
    EXPECT_TRUE(has_simulated_form(mmsi)) << mmsi;
}

}  // namespace
}  // namespace brelvan
