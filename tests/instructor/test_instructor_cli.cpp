// brelvan-instructor's command forms run as the program: "send" appends the very bytes the
// compose form makes, errors name the option, exit codes tell what happened, and nothing but
// the calls sent is written into the exchange folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "instructor/call_form.h"

namespace brelvan {
namespace {

struct ProgramRun {
    // Stays -1 when the pipe cannot be opened or the program dies by a signal. A normal exit gives
    // 0 to 255, so -1 cannot pass for an expected code.
    int exit = -1;
    std::string output;  // stdout and stderr
};

// The arguments reach a shell as they stand, so a value with blanks needs its own quotes, as in
// --lat '54 10.5 N'.
ProgramRun instructor(const std::string& arguments) {
    // popen hands back standard output alone; 2>&1 joins the error stream to it, so refusals can
    // be searched in the same string.
    const std::string command = std::string(BRELVAN_INSTRUCTOR_PROGRAM) + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    // Reads to the end before pclose, so a long output cannot leave the child blocked on a full
    // pipe. The count n matters because the buffer has no terminator and the last block is usually
    // short.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and
    // has to be unpacked.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened reads as an empty string, just like an empty one, so tests that
// care about the difference ask exists() as well.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length is passed along, so zero bytes inside a record do not cut the text short.
std::string as_text(const EtherBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class InstructorCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // Opening the stream is enough to make the empty file. It has to be there beforehand,
        // because send refuses to work without it.
        std::ofstream(ether(), std::ios::binary).flush();
        std::ofstream(folder.path() / "class.csv")
            << "mmsi,name,seat\n002111240,Bremen Rescue,\n211000001,Anna,1\n211000002,Ben,2\n"
               "211000003,Cleo,3\n";
    }
    std::filesystem::path ether() const { return folder.path() / "AETER.DAT"; }
    std::string dir() const { return folder.str(); }
    // What the folder holds, by name (the test's own files aside).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            out.push_back(e.path().filename().string());
        }
        // The directory iterator promises no order; sorting lets the tests compare with a fixed
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder folder;
};

// A CallForm from the fields named as in the files.
CallForm form_of(const std::map<std::string, std::string>& fields) {
    CallForm s;
    const auto get = [&](const char* name) -> std::optional<std::string> {
        const auto it = fields.find(name);
        // A field left out becomes nullopt, which is different from an empty string. A misspelt
        // key in the map is not reported; it just never gets looked up.
        if (it == fields.end()) return std::nullopt;
        return it->second;
    };
    // The values go in by position and all have the same type, so this order must follow the
    // members of CallForm; a swap would still compile.
    s = {get("call"),   get("from"),    get("to"),     get("category"),
         get("nature"), get("channel"), get("lat"),    get("lon"),
         get("time"),   get("comply"),  get("reason"), get("distress_mmsi")};
    return s;
}

// Holds one call twice, as shell text and as form fields; the two must be changed together.
struct SendCase {
    const char* options;
    std::map<std::string, std::string> fields;
};

TEST_F(InstructorCli, SendAppendsTheComposedBytesForEveryCallType) {
    // The cases also cover both spellings, --distress-mmsi and --distress_mmsi. Where no from is
    // given, the program has the class list to go by and compose_call gets 002111240 as its second
    // argument, and both must reach the same bytes.
    const std::vector<SendCase> cases = {
        {"--call individual --from 002111240 --to 211999990 --category routine --channel 72",
         {{"call", "individual"},
          {"from", "002111240"},
          {"to", "211999990"},
          {"category", "routine"},
          {"channel", "72"}}},
        {"--call group --to 023456780 --channel 108",
         {{"call", "group"}, {"to", "023456780"}, {"channel", "108"}}},
        {"--call all_ships --category urgency", {{"call", "all_ships"}, {"category", "urgency"}}},
        {"--call test --to 211000001", {{"call", "test"}, {"to", "211000001"}}},
        {"--call distress --from 211000002 --nature flooding --lat '54 10.5 N' --lon '010 50.2 E'"
         " --time 10:15",
         {{"call", "distress"},
          {"from", "211000002"},
          {"nature", "flooding"},
          {"lat", "54 10.5 N"},
          {"lon", "010 50.2 E"},
          {"time", "10:15"}}},
        {"--call distress_ack --distress-mmsi 211000002 --nature flooding",
         {{"call", "distress_ack"}, {"distress_mmsi", "211000002"}, {"nature", "flooding"}}},
        {"--call distress_relay --to all_ships --distress_mmsi 211000002",
         {{"call", "distress_relay"}, {"to", "all_ships"}, {"distress_mmsi", "211000002"}}},
        {"--call individual_ack --to 211000001 --comply false --reason busy",
         {{"call", "individual_ack"},
          {"to", "211000001"},
          {"comply", "false"},
          {"reason", "busy"}}},
        {"--call test_ack --to 211000003", {{"call", "test_ack"}, {"to", "211000003"}}},
        {"--call distress_cancel --from 211000002",
         {{"call", "distress_cancel"}, {"from", "211000002"}}},
    };
    // Grows by one record per case, since all cases append to the same file: after the third case
    // it holds three records.
    std::string expected;
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun run =
            instructor("send --ether " + dir() + " --class " + dir() + "/class.csv " + c.options);
        ASSERT_EQ(run.exit, 0) << run.output;
        EXPECT_NE(run.output.find("Call-Type"), std::string::npos)
            << "printed as the window prints it";
        const ComposedCall composed = compose_call(form_of(c.fields), "002111240");
        ASSERT_TRUE(composed.record);
        expected += as_text(encode_ether(*composed.record));
        // Comparing the whole file, not just its tail, shows that earlier records were left as
        // they were.
        EXPECT_EQ(file_bytes(ether()), expected);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"AETER.DAT", "class.csv"}));
}

TEST_F(InstructorCli, ErrorsNameTheOptionAndTellByTheExitCode) {
    struct ErrorCase {
        std::string arguments;
        int exit;
        std::string says;
    };
    // Exit code 2 stands for a command line that is refused, such as the eight digits of 00211124.
    // Exit code 1 stands for a well-formed send that fails at the exchange folder, as with "gone".
    const std::vector<ErrorCase> cases = {
        {"send --call individual --to 211999990 --channel 72", 2, "--ether"},
        {"send --ether " + dir() + " --call individual --from 00211124 --to 211999990 --channel 72",
         2, "--from: \"00211124\" is not an MMSI of nine digits"},
        {"send --ether " + dir() +
             " --call individual --from 002111240 --to 211999990 --channel 99",
         2, "--channel:"},
        {"send --ether " + dir() +
             " --call individual --from 002111240 --to 211999990 --channel 72"
             " --distress-mmsi 211000002",
         2, "--distress-mmsi: a call \"individual\" takes no"},
        {"send --ether " + dir() + " --colour red", 2, "unknown option --colour"},
        {"send --ether " + dir() + " --call test --to 211000001 --to 211000002", 2, "twice"},
        {"send --ether " + dir() + "/gone --call test --from 002111240 --to 211000001", 1,
         "error 2"},
        {"dance", 2, "unknown command"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = instructor(c.arguments);
        EXPECT_EQ(run.exit, c.exit) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // One check after the loop is enough: the cases share the file, so a record sent by any of
    // them would still be in it.
    EXPECT_EQ(file_bytes(ether()), "") << "nothing refused was sent";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "gone"));
}

TEST_F(InstructorCli, SendNeverMakesTheExchangeFile) {
    std::filesystem::remove(ether());
    const ProgramRun run =
        instructor("send --ether " + dir() + " --call test --from 002111240 --to 211000001");
    EXPECT_EQ(run.exit, 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(ether()));
}

TEST_F(InstructorCli, RunSendsTheScenarioToEachTraineeOfTheClass) {
    std::ofstream(folder.path() / "now.toml")
        << "[[event]]\nat = \"0s\"\ncall = \"individual\"\nfrom = \"002111240\"\nto = \"each\"\n"
           "channel = 72\n\n[[event]]\nat = \"0s\"\ncall = \"all_ships\"\nfrom = \"002111240\"\n";
    const ProgramRun run = instructor("run " + dir() + "/now.toml --ether " + dir() + " --class " +
                                      dir() + "/class.csv");
    ASSERT_EQ(run.exit, 0) << run.output;
    const std::string bytes = file_bytes(ether());
    // Three trainees for the event to "each" and one all-ships call make 3 + 1 = 4 records. The
    // size must hold before the loop, which would otherwise copy past the end of the string.
    ASSERT_EQ(bytes.size(), 4 * kEtherRecordSize);
    std::vector<std::string> to;
    for (std::size_t i = 0; i < 4; ++i) {
        EtherBytes record{};
        std::copy_n(bytes.data() + i * kEtherRecordSize, kEtherRecordSize, record.begin());
        to.push_back(decode_ether(record).destination);
    }
    // Both events are due at 0s, so the test does not rely on their order. The all-ships call
    // decodes to an empty destination, which sorts first.
    std::sort(to.begin(), to.end());
    EXPECT_EQ(to, (std::vector<std::string>{"", "211000001", "211000002", "211000003"}));
    EXPECT_NE(run.output.find("(Cleo)"), std::string::npos) << run.output;
    EXPECT_EQ(names(), (std::vector<std::string>{"AETER.DAT", "class.csv", "now.toml"}));

    // The class list exists and can be read but is no scenario, so this is refused with 2, not 1.
    const ProgramRun broken = instructor("run " + dir() + "/class.csv --ether " + dir());
    EXPECT_EQ(broken.exit, 2);
    EXPECT_NE(broken.output.find("as a scenario"), std::string::npos) << broken.output;
}

}  // namespace
}  // namespace brelvan
