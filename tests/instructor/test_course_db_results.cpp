// A trainee's results in one exercise as the course keeps them, for the result dialog: the
// attempts in the order they were started, each with its file's name and its criteria.
#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "instructor/course_db.h"
#include "instructor/support/course_results.h"

namespace brelvan {
namespace {

// Imports four result files and reads them back with results_of, which selects by MMSI and
// exercise together and orders by start time. The files go through the normal import, so the
// values compared at the end have passed through JSON, the parser and the tables. The attempt with
// three criteria is compared in full, and the other queries check that trainees and exercises do
// not mix.
TEST(CourseDbResults, ATraineesAttemptsInOneExerciseWithTheirCriteria) {
    TempFolder temp;
    CourseDb::Opened opened = CourseDb::open(temp.path());
    ASSERT_TRUE(opened.db) << opened.error;
    struct File {
        const char* name;
        const char* mmsi;
        const char* exercise;
        const char* started;
        std::vector<bool> criteria;
    };
    // The later attempt is listed and written before the earlier one. anderer.json shares only the
    // exercise with these two and notruf.json only the trainee, so a query that ignored either key
    // would return three attempts instead of two.
    const File files[] = {
        {"spaet.json", "211456780", "einzelruf", "2026-12-21T12:00:00", {true, true, false}},
        {"frueh.json", "211456780", "einzelruf", "2026-12-21T09:00:00", {false}},
        {"anderer.json", "211456790", "einzelruf", "2026-12-21T10:00:00", {true}},
        {"notruf.json", "211456780", "notalarm", "2026-12-21T10:30:00", {true}},
    };
    for (const File& f : files) {
        ResultSketch s;
        s.mmsi = f.mmsi;
        s.exercise = f.exercise;
        s.started = f.started;
        s.criteria = f.criteria;
        write_result(temp.path(), f.name, result_json(s));
    }
    ASSERT_EQ(opened.db->import_folder(temp.path()).imported, 4);

    const std::vector<StoredResult> attempts = opened.db->results_of("211456780", "einzelruf");
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].sourceFile, "frueh.json");
    EXPECT_EQ(attempts[1].sourceFile, "spaet.json");
    const ResultFile& late = attempts[1].result;
    EXPECT_EQ(late.mmsi, "211456780");
    EXPECT_EQ(late.exercise, "einzelruf");
    EXPECT_EQ(late.title, "Einzelruf");
    EXPECT_EQ(late.started, "2026-12-21T12:00:00");
    EXPECT_FALSE(late.passed);
    // Criteria true, true, false give 2 points out of 3.
    EXPECT_EQ(late.score, "2/3");
    EXPECT_EQ(late.points, 2);
    EXPECT_EQ(late.total, 3);
    struct Criterion {
        const char* id;
        bool passed;
        std::optional<std::int64_t> atMs;
        const char* feedback;
    };
    // A passed criterion has a time and no feedback, a failed one the reverse. The missing time is
    // compared as an empty optional, so a stored 0 would not match.
    const Criterion want[] = {{"k1", true, 4200, ""},
                              {"k2", true, 5200, ""},
                              {"k3", false, std::nullopt, "Kanal 70 wählen"}};
    // Fatal, because the loop indexes late.criteria up to the size of want.
    ASSERT_EQ(late.criteria.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(late.criteria[i].id, want[i].id);
        EXPECT_EQ(late.criteria[i].passed, want[i].passed);
        EXPECT_TRUE(late.criteria[i].essential);
        EXPECT_EQ(late.criteria[i].atMs, want[i].atMs);
        EXPECT_EQ(late.criteria[i].feedback, want[i].feedback);
    }
    EXPECT_EQ(attempts[0].result.criteria.size(), 1u);

    // A pair without results gives an empty list, whether the exercise or the trainee is the
    // unknown part.
    EXPECT_TRUE(opened.db->results_of("211456780", "gruppenruf").empty());
    EXPECT_TRUE(opened.db->results_of("211999990", "einzelruf").empty());
    EXPECT_EQ(opened.db->results_of("211456790", "einzelruf").size(), 1u);
}

}  // namespace
}  // namespace brelvan
