// The result file of an exercise run: its content, its name, and its writing into a folder
// for the owner only without overriding what the owner protected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/temp_folder.h"
#include "exercise/exercise_result.h"
#include "station/clock.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Two criteria that differ in each exported field: one met at 4200 ms, one missed and not
// essential with feedback. The totals are set by hand to agree with them, since no judge runs
// here: one met of two gives the score "1/2".
ExerciseResult sample_result(const std::string& exercise = "notalarm") {
    ExerciseResult result;
    result.title = "Notalarm ohne Art";
    result.ownMmsi = "211234560";
    // Month, day, hour, minute and second all have one digit, so a missing zero shows at once:
    // 20260304_090507 in the name, 2026-03-04T09:05:07 in the content.
    result.startDays = encode_date_time({2026, 3, 4, 9, 5, 7, 0});
    result.assessment.exercise = exercise;
    result.assessment.passed = false;
    result.assessment.met = 1;
    result.assessment.total = 2;
    CriterionResult met;
    met.id = "alarm";
    met.passed = true;
    met.atMs = 4200;
    CriterionResult missed;
    missed.id = "bestaetigung";
    missed.essential = false;
    missed.feedback = "Die Bestätigung wurde nicht abgewartet.";
    result.assessment.criteria = {met, missed};
    return result;
}

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExerciseResultFile, TheJudgesAssessmentWithExerciseMmsiAndStart) {
    const auto json = nlohmann::json::parse(exercise_result_json(sample_result()));
    EXPECT_EQ(json["exercise"], "notalarm");
    EXPECT_EQ(json["title"], "Notalarm ohne Art");
    EXPECT_EQ(json["mmsi"], "211234560");
    EXPECT_EQ(json["started"], "2026-03-04T09:05:07");
    EXPECT_EQ(json["passed"], false);
    EXPECT_EQ(json["score"], "1/2");
    ASSERT_EQ(json["criteria"].size(), 2u);
    EXPECT_EQ(json["criteria"][0]["id"], "alarm");
    EXPECT_EQ(json["criteria"][0]["at_ms"], 4200);
    EXPECT_EQ(json["criteria"][1]["passed"], false);
    EXPECT_EQ(json["criteria"][1]["essential"], false);
    // Null and not 0, because 0 is a real time: a criterion can be met at the very start.
    EXPECT_TRUE(json["criteria"][1]["at_ms"].is_null());
    EXPECT_EQ(json["criteria"][1]["feedback"], "Die Bestätigung wurde nicht abgewartet.");
}

struct NameCase {
    std::string exercise;
    std::string mmsi;
    std::string name;
};

class ExerciseResultName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExerciseResultName, DateTimeMmsiAndExerciseWithNothingThatLeavesTheFolder) {
    ExerciseResult result = sample_result(GetParam().exercise);
    result.ownMmsi = GetParam().mmsi;
    EXPECT_EQ(exercise_result_file_name(result), GetParam().name);
}

// In "../../x" six characters become underscores, which with the separator makes seven before the
// x. An empty MMSI still takes one underscore between its two separators, hence three in a row.
// Letters such as Ü stay.
INSTANTIATE_TEST_SUITE_P(
    Names, ExerciseResultName,
    ::testing::Values(NameCase{"notalarm", "211234560", "20260304_090507_211234560_notalarm.json"},
                      NameCase{"../../x", "211234560", "20260304_090507_211234560_______x.json"},
                      NameCase{"a b", "", "20260304_090507___a_b.json"},
                      NameCase{"Übung", "21/1", "20260304_090507_21_1_Übung.json"}));

TEST(ExerciseResultWrite, IntoAFolderForTheOwnerAsAFileForTheOwner) {
    TempFolder temp;
    fs::path written;
    ASSERT_TRUE(write_exercise_result(temp.path(), sample_result(), written));
    EXPECT_EQ(written, temp.path() / "Ergebnisse" / "20260304_090507_211234560_notalarm.json");
    // The mask leaves only the permission bits of owner, group and others, so a set-group-id or
    // sticky bit cannot upset the comparison.
    EXPECT_EQ(fs::status(written.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(written).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_all(written), exercise_result_json(sample_result()));
    EXPECT_FALSE(fs::exists(fs::path(written.string() + ".tmp")));
}

// The path must come back even though the write fails, so that the caller can name the file that
// was in the way.
TEST(ExerciseResultWrite, AFileTheOwnerProtectedStaysAndTheWriteTellsSo) {
    TempFolder temp;
    fs::create_directory(temp.path() / "Ergebnisse");
    const fs::path target = temp.path() / "Ergebnisse" / exercise_result_file_name(sample_result());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line takes the write permission away.
    std::ofstream(target) << "kept";
    fs::permissions(target, fs::perms::owner_read);
    fs::path written;
    EXPECT_FALSE(write_exercise_result(temp.path(), sample_result(), written));
    EXPECT_EQ(written, target);
    EXPECT_EQ(read_all(target), "kept");
}

TEST(ExerciseResultWrite, AFolderThatCannotBeMadeIsAFailure) {
    TempFolder temp;
    // A plain file of that name blocks the folder whatever rights the user running the test has.
    std::ofstream(temp.path() / "Ergebnisse") << "a file where the folder would be";
    fs::path written;
    EXPECT_FALSE(write_exercise_result(temp.path(), sample_result(), written));
}

}  // namespace
}  // namespace brelvan
