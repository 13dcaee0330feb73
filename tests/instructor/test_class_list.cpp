// The class list read from its CSV file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instructor/class_list.h"

namespace brelvan {
namespace {

// One text with the awkward cases together: a byte order mark before the header, doubled quotes
// that stand for one, a comma and a line feed inside quotes, an empty seat, and a blank last line
// that is neither a station nor a problem.
TEST(ClassList, ReadsQuotedFieldsBomAndBothLineEnds) {
    const std::string text =
        "\xEF\xBB\xBFmmsi,name,seat\r\n"
        "211999990,\"Anna \"\"Anni\"\" Berg\",3\r\n"
        "211999991,\"Kraus, Ben\",\"4\n(window)\"\n"
        "002111240,Bremen Rescue,\n"
        "\n";
    ClassList list;
    ASSERT_TRUE(list.read(text));
    EXPECT_TRUE(list.problems().empty()) << list.problems().front().message;
    ASSERT_EQ(list.stations().size(), 3u);
    EXPECT_EQ(list.name_of("211999990"), "Anna \"Anni\" Berg");
    EXPECT_EQ(list.name_of("211999991"), "Kraus, Ben");
    EXPECT_EQ(list.stations()[1].seat, "4\n(window)");
    EXPECT_EQ(list.name_of("002111240"), "Bremen Rescue") << "coast stations named the same way";
    // An MMSI not in the list gives an empty name, not an error.
    EXPECT_EQ(list.name_of("211000000"), "");
    // The coast station, whose number starts with 00, can be named but is no trainee.
    EXPECT_EQ(list.trainee_mmsis(), (std::vector<std::string>{"211999990", "211999991"}));
}

TEST(ClassList, BadLinesAreReportedWithTheirNumberAndSkipped) {
    const std::string text =
        "mmsi,name,seat\n"        // 1
        "21199999,Short,1\n"      // 2: eight digits
        "21199999x,Letter,2\n"    // 3
        "211999990,Anna,3\n"      // 4: good
        "211999991,Two fields\n"  // 5
        "211999990,Again,5\n"     // 6: twice
        "211999992,\"open,6\n";   // 7: quote not closed
    ClassList list;
    ASSERT_TRUE(list.read(text));
    ASSERT_EQ(list.stations().size(), 1u);
    EXPECT_EQ(list.stations()[0].name, "Anna");
    std::vector<int> lines;
    for (const ClassListProblem& p : list.problems())
        lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 5, 6, 7}));
    EXPECT_NE(list.problems()[0].message.find("nine digits"), std::string::npos);
}

TEST(ClassList, AFileWithoutTheHeaderIsRefusedWhole) {
    for (const std::string text : {"", "211999990,Anna,3\n", "mmsi;name;seat\n"}) {
        ClassList list;
        EXPECT_FALSE(list.read(text)) << text;
        EXPECT_TRUE(list.stations().empty());
        ASSERT_EQ(list.problems().size(), 1u);
        EXPECT_EQ(list.problems()[0].line, 1);
    }
}

TEST(ClassList, AddRefusesAnMmsiThatIsNoNineDigitsOrListed) {
    ClassList list;
    EXPECT_TRUE(list.add({"211999990", "Anna", ""}));
    EXPECT_FALSE(list.add({"211999990", "Other", ""}));
    EXPECT_FALSE(list.add({"2119999901", "Long", ""}));
    // Nine characters long but with a leading blank, so checking the length alone would let it in.
    EXPECT_FALSE(list.add({" 11999990", "Blank", ""}));
    EXPECT_EQ(list.stations().size(), 1u);
}

}  // namespace
}  // namespace brelvan
