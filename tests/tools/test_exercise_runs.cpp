// The screen tool's exercise runs, through the real program: every shipped exercise's model
// solution passes with every criterion met, each typical mistake of the table misses its
// criterion with that criterion's feedback, and the exit codes of usage and file errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "exercise/exercise_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Starts the screen tool as a separate process and judges it by its exit code, its printed output
// and the JSON assessment it writes. The library folder and the mistake table supply the
// parameters of two test suites, so a new exercise or table row becomes a test without a change
// here. Most checks go through run_tool, and assess adds a temporary assessment file to that.
// Expected values such as the criteria count and the feedback come from parsing the same exercise
// file the tool was given. The remaining tests cover error exits and the exchange folder.
const fs::path kLibrary = BRELVAN_EXERCISE_LIBRARY;
const fs::path kMistakes = BRELVAN_EXERCISE_MISTAKES;

// Wraps a word in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ToolRun {
    // Lies outside the range of real exit codes, so a run that never started or did not end
    // normally fails each comparison with 0, 1 or 2.
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// `environment`: "NAME=value " words put before the command.
ToolRun run_tool(const std::vector<std::string>& arguments, const std::string& environment = "") {
    // The environment words go in unquoted, because the shell must read them as assignments; a
    // caller therefore quotes the value itself and ends with a space.
    std::string command = environment + "QT_QPA_PLATFORM=offscreen " + quoted(BRELVAN_SCREENS_TOOL);
    for (const std::string& a : arguments)
        command += " " + quoted(a);
    // popen reads standard output alone, so error messages would be lost without this.
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads until the tool closes its output, and passes the length because fread does not
    // terminate the buffer.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    // pclose gives a wait status, not the exit code, which has to be unpacked from it.
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// A file that cannot be opened gives an empty string, not an error; assess relies on this when the
// tool wrote no assessment.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Exercise library_exercise(const std::string& name) {
    const fs::path file = kLibrary / (name + ".toml");
    ParsedExercise parsed = parse_exercise(read_text(file), file.string());
    // Records a failure without leaving the function, as a helper that returns a value cannot use
    // an ASSERT. The empty exercise returned next still lets the calling test finish.
    if (!parsed.exercise) ADD_FAILURE() << parsed.error.text();
    return parsed.exercise.value_or(Exercise{});
}

std::vector<std::string> shipped_exercises() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kLibrary)) {
        if (entry.path().extension() == ".toml") names.push_back(entry.path().stem().string());
    }
    // The directory iterator promises no order; sorting keeps the order of the tests the same on
    // each machine.
    std::sort(names.begin(), names.end());
    return names;
}

struct Mistake {
    std::string script;     // <exercise>-<mistake>, a file of kMistakes with ".keys"
    std::string criterion;  // the criterion it must miss
    // Cuts at the first hyphen, so an exercise name must not contain one: notalarm_ohne_art-x
    // belongs to notalarm_ohne_art.
    std::string exercise() const { return script.substr(0, script.find('-')); }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Mistake.
void PrintTo(const Mistake& m, std::ostream* os) {
    *os << m.script << " misses " << m.criterion;
}

std::vector<Mistake> mistake_table() {
    std::vector<Mistake> table;
    std::istringstream lines(read_text(kMistakes / "mistakes.txt"));
    for (std::string line; std::getline(lines, line);) {
        // A comment needs its # in the first column.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Mistake m;
        // Takes the first two words and ignores the rest of the line; a line with fewer than two
        // is skipped without a message.
        if (words >> m.script >> m.criterion) table.push_back(m);
    }
    return table;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, and rejects
// duplicates. Names that differ just in replaced characters, such as a-b and a_b, would collide
// within a suite.
std::string test_name(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !std::isalnum(c); }, '_');
    return text;
}

// Runs an exercise with a script and reads back the assessment it wrote.
struct Assessed {
    ToolRun run;
    nlohmann::json assessment;
};

Assessed assess(const std::string& exercise, const fs::path& script) {
    TempFolder folder;
    const fs::path out = folder.path() / "assessment.json";
    Assessed a;
    a.run = run_tool({"--exercise", (kLibrary / (exercise + ".toml")).string(), "--script",
                      script.string(), "--assessment", out.string()});
    // With exceptions turned off, empty or malformed text gives a discarded value, which
    // is_object() then reports as false to the tests.
    a.assessment = nlohmann::json::parse(read_text(out), nullptr, false);
    return a;
}

class ModelSolution : public ::testing::TestWithParam<std::string> {};

TEST_P(ModelSolution, PassesWithEveryCriterionMet) {
    const std::string name = GetParam();
    const Assessed a = assess(name, kLibrary / (name + ".keys"));
    // These two must stop the test, since the checks below index into the assessment.
    ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
    ASSERT_TRUE(a.assessment.is_object()) << a.run.output;
    EXPECT_EQ(a.assessment["exercise"], name);
    EXPECT_EQ(a.assessment["passed"], true);
    const Exercise exercise = library_exercise(name);
    // A full score is the count over itself, so an exercise of three criteria gives 3/3.
    const std::string all = std::to_string(exercise.criteria.size());
    EXPECT_EQ(a.assessment["score"], all + "/" + all) << a.run.output;
    ASSERT_EQ(a.assessment["criteria"].size(), exercise.criteria.size());
    for (const nlohmann::json& c : a.assessment["criteria"]) {
        EXPECT_EQ(c["passed"], true) << c["id"] << "\n" << a.run.output;
        // A met criterion carries the time it was met; a missed one has null here, as the mistake
        // tests check.
        EXPECT_TRUE(c["at_ms"].is_number()) << c["id"];
    }
    EXPECT_NE(a.run.output.find("bestanden, " + all + "/" + all), std::string::npos)
        << a.run.output;
}

INSTANTIATE_TEST_SUITE_P(Library, ModelSolution, ::testing::ValuesIn(shipped_exercises()),
                         [](const auto& p) { return test_name(p.param); });

TEST(ExerciseLibraryMistakes, EveryExerciseHasTwoMistakesAtLeast) {
    const std::vector<Mistake> table = mistake_table();
    const std::vector<std::string> names = shipped_exercises();
    EXPECT_GE(names.size(), 12u);
    for (const std::string& name : names) {
        // Compares the whole name before the hyphen, so an exercise whose name begins with
        // another's is not counted for it.
        const auto count = std::count_if(table.begin(), table.end(),
                                         [&](const Mistake& m) { return m.exercise() == name; });
        EXPECT_GE(count, 2) << name;
    }
}

class TypicalMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(TypicalMistake, MissesItsCriterionWithItsFeedback) {
    const Mistake& m = GetParam();
    const Exercise exercise = library_exercise(m.exercise());
    // Looked up before the tool runs, so a misspelt id in the table is reported as such; the
    // iterator is also read further down.
    const auto criterion = std::find_if(exercise.criteria.begin(), exercise.criteria.end(),
                                        [&](const Criterion& c) { return c.id == m.criterion; });
    ASSERT_NE(criterion, exercise.criteria.end()) << "no criterion " << m.criterion;

    const Assessed a = assess(m.exercise(), kMistakes / (m.script + ".keys"));
    ASSERT_TRUE(a.assessment.is_object()) << a.run.output;
    const nlohmann::json& criteria = a.assessment["criteria"];
    const auto result = std::find_if(criteria.begin(), criteria.end(),
                                     [&](const auto& c) { return c["id"] == m.criterion; });
    ASSERT_NE(result, criteria.end());
    EXPECT_EQ((*result)["passed"], false) << a.run.output;
    EXPECT_TRUE((*result)["at_ms"].is_null());
    EXPECT_EQ((*result)["feedback"], criterion->feedback);
    EXPECT_NE(a.run.output.find("✗ " + m.criterion), std::string::npos) << a.run.output;
    EXPECT_NE(a.run.output.find(criterion->feedback), std::string::npos) << a.run.output;
    // Missing an essential criterion fails the exercise as a whole. For others the exit code is
    // left unchecked, since the run may still pass.
    if (criterion->essential) {
        EXPECT_EQ(a.run.exitCode, 1) << a.run.output;
        EXPECT_EQ(a.assessment["passed"], false);
    }
}

// The test name comes from the script alone, so a script may stand in the table just once.
INSTANTIATE_TEST_SUITE_P(Table, TypicalMistake, ::testing::ValuesIn(mistake_table()),
                         [](const auto& p) { return test_name(p.param.script); });

// Usage and file errors end with 2 and say what was wrong; a broken exercise file is named
// with its line and column.
TEST(ExerciseRunErrors, UsageAndFileErrorsExitWithTwo) {
    TempFolder folder;
    const fs::path keys = kLibrary / "notalarm_ohne_art.keys";
    const fs::path broken = folder.path() / "kaputt.toml";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it. The unknown call stands on its ninth line, counting the blank one, hence the
    // :9: expected below.
    std::ofstream(broken) << "title = \"x\"\nlevel = \"SRC\"\ntime_limit = \"1m\"\n"
                             "briefing = \"b\"\n\n[[event]]\nat = \"5s\"\nfrom = \"211000001\"\n"
                             "call = \"mayday\"\n";
    // The parent folder is never created, which makes writing fail.
    const fs::path written = folder.path() / "nicht-da" / "a.json";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"an unknown call",
         {"--exercise", broken.string(), "--script", keys.string()},
         "kaputt.toml:9:"},
        {"no such exercise",
         {"--exercise", (folder.path() / "fehlt.toml").string(), "--script", keys.string()},
         "cannot read the exercise"},
        {"an assessment that cannot be written",
         {"--exercise", (kLibrary / "notalarm_ohne_art.toml").string(), "--script", keys.string(),
          "--assessment", written.string()},
         "cannot write the assessment"},
        {"--assessment without --exercise", {"--assessment", "a.json", "-e", "MENU"}, "--exercise"},
        {"--data with --exercise",
         {"--exercise", (kLibrary / "notalarm_ohne_art.toml").string(), "--data", folder.str(),
          "--script", keys.string()},
         "without --data"},
        {"no such script",
         {"--exercise", (kLibrary / "notalarm_ohne_art.toml").string(), "--script",
          (folder.path() / "fehlt.keys").string()},
         "cannot read the script"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        // Code 2 keeps errors apart from 1, the code of an exercise that was run and failed.
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << c.what << "\n" << run.output;
    }
    EXPECT_FALSE(fs::exists(written));
}

// The run is a station of its own: the exchange folder given with --ether holds the calls of
// the exercise's other stations and the trainee's, nothing is read from a data folder.
TEST(ExerciseRunEther, TheFolderGivenCarriesTheCallsOfBothSides) {
    TempFolder folder;
    const ToolRun run =
        run_tool({"--exercise", (kLibrary / "notalarm_ohne_art.toml").string(), "--script",
                  (kLibrary / "notalarm_ohne_art.keys").string(), "--ether", folder.str()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The alert sent, its repetition not yet, and the coast station's acknowledgement.
    EXPECT_EQ(fs::file_size(folder.path() / "AETER.DAT"), 2u * 136u);
}

// The exchange folders of exercise runs below a folder (Qt may leave its runtime folder there).
int exercise_folders(const fs::path& folder) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Counts by name prefix, so other entries in the folder do not matter.
        if (entry.path().filename().string().starts_with("brelvan-exercise-")) ++count;
    }
    return count;
}

// Without --ether the run makes an exchange folder of its own below the temporary folder and
// removes it again, also when the assessment cannot be written.
TEST(ExerciseRunEther, TheOwnFolderIsRemovedAfterTheRun) {
    TempFolder temporary;
    // Moves the tool's temporary folder into one that belongs to this test, so exercise runs going
    // on elsewhere cannot disturb the count.
    const std::string environment = "TMPDIR=" + quoted(temporary.str()) + " ";
    const std::string exercise = (kLibrary / "testruf_kuestenfunkstelle.toml").string();
    const std::string keys = (kLibrary / "testruf_kuestenfunkstelle.keys").string();
    EXPECT_EQ(run_tool({"--exercise", exercise, "--script", keys}, environment).exitCode, 0);
    EXPECT_EQ(exercise_folders(temporary.path()), 0);
    // The second run takes the error exit, where the cleanup has to happen as well.
    const std::string unwritable = (temporary.path() / "nicht-da" / "a.json").string();
    EXPECT_EQ(run_tool({"--exercise", exercise, "--script", keys, "--assessment", unwritable},
                       environment)
                  .exitCode,
              2);
    EXPECT_EQ(exercise_folders(temporary.path()), 0);
}

}  // namespace
}  // namespace brelvan
