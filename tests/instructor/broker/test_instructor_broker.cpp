// The instructor station on a broker channel, with a real mosquitto: the channel log reads the
// class's calls (and the instructor's own) as it reads AETER.DAT, the trainees' result files that
// came over the channel are imported into the course database once each, and the command form
// "send --broker" publishes the very bytes "send --ether" appends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"
#include "instructor/broker/broker_record_source.h"
#include "instructor/broker/broker_result_inbox.h"
#include "instructor/channel_log.h"
#include "instructor/course_db.h"
#include "instructor/support/course_results.h"
#include "station/code_tables.h"

namespace brelvan::test {
namespace {

namespace fs = std::filesystem;

// Tests the instructor's side of a broker channel against a mosquitto started for each test. In
// the shared fixture a trainee link and an instructor link join the channel "kurs"; the instructor
// link feeds either a record source read by a channel log, or a result inbox whose files go on
// into the course database. Other tests start the instructor program through the shell and check
// its exit code, its output and the records that reach the trainee link. Messages from another
// client arrive in their own time, so tests wait for them with wait_until, while the instructor's
// own calls are expected in the log right after sending.
EtherRecord call(const std::string& from, const std::string& to) {
    EtherRecord r;
    r.sender = from;
    r.destination = to;
    r.callType = CALL_INDIVIDUAL;
    r.category = CATEGORY_ROUTINE;
    r.channel = 72;
    return r;
}

// Starts the broker, then both links, and lets a test begin only when both are connected.
class InstructorBrokerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Where the CI variable is set, a missing mosquitto is a failure, so the broker tests
        // cannot drop out of a CI run unnoticed; elsewhere they are skipped. Both macros return
        // from SetUp, and the test body then does not run.
        if (mosquitto_program().empty()) {
            if (std::getenv("CI") != nullptr) FAIL() << "mosquitto is not installed (CI)";
            GTEST_SKIP() << "mosquitto is not installed: the broker tests are skipped";
        }
        const auto error = broker.start();
        // The start gives back an empty optional on success and a message otherwise. The message
        // is dereferenced only when the check fails, so an empty optional is never read.
        ASSERT_EQ(error, std::nullopt) << *error;
        trainee = std::make_unique<BrokerLink>(link_settings(broker, "kurs", "trainee"));
        instructor = std::make_unique<BrokerLink>(link_settings(broker, "kurs", "instructor"));
        trainee->start();
        instructor->start();
        ASSERT_TRUE(wait_until([&] { return trainee->connected() && instructor->connected(); }));
    }

    // Members are destroyed in reverse order, so with the broker declared first both links are
    // gone before it is.
    MosquittoBroker broker;
    std::unique_ptr<BrokerLink> trainee;
    std::unique_ptr<BrokerLink> instructor;
    FakeClock clock{encode_date_time({2026, 12, 21, 9, 0, 0, 0})};
};

TEST_F(InstructorBrokerTest, TheChannelLogHasTheClassesCallsAndTheInstructorsOwnInOrder) {
    BrokerRecordSource source(*instructor);
    ChannelLog log(source, clock);
    ASSERT_EQ(log.open(), 0);
    EXPECT_TRUE(log.rows().empty());

    ASSERT_EQ(trainee->publish_record(encode_ether(call("211000001", "002111240"))), 0);
    // The trainee's call travels through the broker, so the log is polled until it has found
    // something new.
    ASSERT_TRUE(wait_until([&] { return log.poll() > 0; }));
    ASSERT_EQ(source.send(call("002111240", "211000001")), 0);
    EXPECT_EQ(log.poll(), 1u) << "the instructor's own call is in the log at once";

    ASSERT_EQ(log.rows().size(), 2u);
    EXPECT_EQ(log.rows()[0].from, "211000001");
    EXPECT_EQ(log.rows()[1].from, "002111240");
    EXPECT_FALSE(log.rows()[0].damaged);
    EXPECT_EQ(log.heard().count("211000001"), 1u);
    // The size is counted in bytes over both calls, the one received and the one sent here.
    EXPECT_EQ(source.size(), 2 * kEtherRecordSize);
}

// The source may keep four records and nine are sent. Offsets count from the first record ever
// received, not from the oldest one kept: the size is still nine records, offset 0 reads nothing,
// and the last record starts at 8 * kEtherRecordSize.
TEST_F(InstructorBrokerTest, BeyondItsBoundTheSourceLetsTheOldestGoAndTheLogReadsOn) {
    BrokerRecordSource source(*instructor, 4 * kEtherRecordSize);
    ChannelLog log(source, clock);
    ASSERT_EQ(log.open(), 0);
    for (int i = 0; i < 9; ++i) {
        // One digit is appended, giving 211000000 to 211000008, so the loop must stay below ten
        // for the number to keep its nine digits.
        const std::string from = "21100000" + std::to_string(i);
        ASSERT_EQ(source.send(call(from, "002111240")), 0);
        // Polling after each call keeps the log's read position within the four records kept.
        EXPECT_EQ(log.poll(), 1u) << i;
    }
    EXPECT_EQ(source.size(), 9 * kEtherRecordSize);
    EXPECT_EQ(log.rows().back().from, "211000008");
    std::array<std::uint8_t, kEtherRecordSize> bytes{};
    EXPECT_EQ(source.read_at(0, bytes), 0u) << "the oldest are gone";
    EXPECT_EQ(source.read_at(8 * kEtherRecordSize, bytes), kEtherRecordSize);
}

TEST_F(InstructorBrokerTest, ResultsFromTheChannelAreImportedOnceAndUntrustedNamesRefused) {
    TempFolder data;
    BrokerResultInbox inbox(*instructor, data.path());
    const std::string good = result_json(ResultSketch{});
    ResultSketch otherSketch;
    // Different criteria give the second result other content, so under the same name it counts as
    // a new result and not as a repeat.
    otherSketch.criteria = {true, false};
    const std::string other = result_json(otherSketch);
    const std::string name = "20261221_091500_211456780_einzelruf.json";
    ASSERT_EQ(trainee->publish_result(name, good), 0);
    ASSERT_EQ(trainee->publish_result(name, good), 0);   // sent twice: written once
    ASSERT_EQ(trainee->publish_result(name, other), 0);  // another result of the same name
    ASSERT_EQ(trainee->publish_result("kaputt.json", "{\"not\": \"a result\"}"), 0);
    ASSERT_EQ(trainee->publish_result(".versteckt.json", good), 0);
    ASSERT_EQ(trainee->publish_result("ohne-endung", good), 0);

    InboxReport report;
    // Each collect reports only what it handled in that call, so the reports are added up. Six
    // messages give five entries: two written and three refused, with the repeat in neither list.
    ASSERT_TRUE(wait_until([&] {
        InboxReport more = inbox.collect();
        report.written.insert(report.written.end(), more.written.begin(), more.written.end());
        report.refused.insert(report.refused.end(), more.refused.begin(), more.refused.end());
        return report.written.size() + report.refused.size() >= 5;
    })) << report.written.size()
        << " " << report.refused.size();
    ASSERT_EQ(report.written.size(), 2u);
    EXPECT_EQ(report.written[0], data.path() / "Ergebnisse" / name);
    // The second result does not overwrite the first; it gets "_2" before the file ending.
    EXPECT_EQ(report.written[1],
              data.path() / "Ergebnisse" / "20261221_091500_211456780_einzelruf_2.json");
    // Refused are the content that is no result, the name with a leading dot and the name without
    // the .json ending.
    ASSERT_EQ(report.refused.size(), 3u);
    EXPECT_TRUE(report.refused[0].starts_with("kaputt.json: ")) << report.refused[0];
    struct stat info {};
    ASSERT_EQ(::stat((data.path() / "Ergebnisse").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the folder is open to its
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    CourseDb::Opened opened = CourseDb::open(data.path());
    ASSERT_TRUE(opened.db) << opened.error;
    // The import is given the data folder itself and must find the two files in its subfolder
    // "Ergebnisse".
    const ImportReport imported = opened.db->import_folder(data.path());
    EXPECT_EQ(imported.imported, 2);
    EXPECT_TRUE(imported.refused.empty());
    EXPECT_EQ(opened.db->import_folder(data.path()).imported, 0) << "each file once";
}

// An exit of -1 means that the program could not be started through the pipe or did not end by
// itself, for instance when a signal stopped it. A real exit code is never negative.
struct ProgramRun {
    int exit = -1;
    std::string output;
};

// Runs the program through the shell and collects what it prints until it ends. The arguments are
// pasted in unquoted, so the shell splits them at spaces and a path in them must hold no space or
// special character. Error output is joined to normal output because the tests look for messages
// in both.
ProgramRun instructor_program(const std::string& arguments) {
    const std::string command = std::string(BRELVAN_INSTRUCTOR_PROGRAM) + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    // Reading goes on until the pipe's end, so output longer than the buffer is kept whole and the
    // program cannot block on a full pipe while pclose waits for it.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(InstructorBrokerTest, SendPublishesTheBytesSendAppendsToTheFolder) {
    TempFolder folder;
    // Leaves an empty file in the folder, so the record read back later from its start is the one
    // the program appended.
    std::ofstream((folder.path() / "AETER.DAT").string(), std::ios::binary).flush();
    // Both commands get these same words, so only the way of sending differs between them.
    const std::string call = " --call individual --from 002111240 --to 211000001 --channel 72";
    const ProgramRun onFolder = instructor_program("send --ether " + folder.str() + call);
    ASSERT_EQ(onFolder.exit, 0) << onFolder.output;
    const ProgramRun onBroker =
        instructor_program("send --broker " + broker.url() + " --broker-channel kurs" + call);
    ASSERT_EQ(onBroker.exit, 0) << onBroker.output;
    // The expected text stops at the colon because the port belongs to the broker started for this
    // test.
    EXPECT_NE(onBroker.output.find("send: Broker: verbunden mit 127.0.0.1:"), std::string::npos)
        << onBroker.output;

    std::ifstream in(folder.path() / "AETER.DAT", std::ios::binary);
    EtherBytes appended{};
    // Reads exactly one record, the size of the array.
    in.read(reinterpret_cast<char*>(appended.data()), appended.size());
    EtherBytes heard{};
    ASSERT_TRUE(wait_until([&] { return trainee->take_record(heard); }));
    EXPECT_EQ(heard, appended);
}

// The class list has three stations, and "each" must reach the two trainees with a seat. The
// rescue station, which has no seat and is the sender, gets no call.
TEST_F(InstructorBrokerTest, RunSendsTheScenarioToEachTraineeOnTheChannel) {
    TempFolder folder;
    std::ofstream(folder.path() / "class.csv")
        << "mmsi,name,seat\n002111240,Bremen Rescue,\n211000001,Anna,1\n211000002,Ben,2\n";
    // At "0s" the event is due as soon as the run starts, so the program has nothing to wait for.
    std::ofstream(folder.path() / "now.toml")
        << "[[event]]\nat = \"0s\"\ncall = \"individual\"\nfrom = \"002111240\"\nto = \"each\"\n"
           "channel = 72\n";
    const ProgramRun run =
        instructor_program("run " + folder.str() + "/now.toml --broker " + broker.url() +
                           " --channel kurs --class " + folder.str() + "/class.csv");
    ASSERT_EQ(run.exit, 0) << run.output;
    EXPECT_NE(run.output.find("(Ben)"), std::string::npos) << run.output;
    std::vector<std::string> to;
    EtherBytes record{};
    // Several records may have arrived between two checks, so each check takes all that are there.
    // The list is outside the lambda and grows from one check to the next.
    ASSERT_TRUE(wait_until([&] {
        while (trainee->take_record(record))
            to.push_back(decode_ether(record).destination);
        return to.size() >= 2;
    }));
    // The order in which the trainees are called is left open, so the numbers are sorted before
    // they are compared.
    std::sort(to.begin(), to.end());
    EXPECT_EQ(to, (std::vector<std::string>{"211000001", "211000002"}));
    EXPECT_FALSE(fs::exists(folder.path() / "AETER.DAT")) << "nothing went to a folder";
}

// One command line the program must refuse. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct UsageCase {
    const char* name;
    const char* arguments;  // after "send" or "run", with BROKER for the broker's address
    int exit;
    const char* message;
};

// Builds on the broker fixture because some cases need the address of a running broker, so that
// the refusal comes from the arguments and not from a failed connection.
class InstructorBrokerUsage : public InstructorBrokerTest,
                              public ::testing::WithParamInterface<UsageCase> {};

TEST_P(InstructorBrokerUsage, RefusedWithWhatIsWrong) {
    TempFolder folder;
    const fs::path secret = folder.path() / "pw";
    std::ofstream(secret) << "Geheim-9\n";
    ::chmod(secret.c_str(), 0644);
    std::string arguments = GetParam().arguments;
    // The first pair spells out its type so that the list's type is known and the other two can be
    // written as plain braces.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"BROKER", broker.url()},
                                   {"SECRET", secret.string()},
                                   {"FOLDER", folder.str()}}) {
        // Replaces every occurrence, and the search starts from the front each time, so a value
        // must not contain its own placeholder or the loop would not end. The search is case
        // sensitive and leaves the option "--broker" alone.
        for (std::size_t at; (at = arguments.find(from)) != std::string::npos;)
            arguments.replace(at, from.size(), to);
    }
    const ProgramRun run = instructor_program(arguments);
    EXPECT_EQ(run.exit, GetParam().exit) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    // Whatever the refusal, the content of the password file must not show up in the output.
    EXPECT_EQ(run.output.find("Geheim-9"), std::string::npos);
}

// Exit code 2 stands for a command line that is refused, and 1 for a correct one whose broker
// cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Usage, InstructorBrokerUsage,
    ::testing::Values(
        UsageCase{"UserWithoutBroker", "send --ether FOLDER --user anna --call test --to 211000001",
                  2, "need --broker"},
        UsageCase{"EtherAndBroker",
                  "send --ether FOLDER --broker BROKER --broker-channel kurs --call test --to "
                  "211000001",
                  2, "either --ether or --broker"},
        UsageCase{"NoChannel", "send --broker BROKER --call test --to 211000001", 2, "Channel"},
        UsageCase{"PasswordFileReadableByOthers",
                  "send --broker BROKER --broker-channel kurs --user anna --password-file SECRET "
                  "--call test --to 211000001",
                  2, "chmod 600"},
        UsageCase{"RunChannelWithoutBroker", "run x.toml --ether FOLDER --channel kurs", 2,
                  "--channel needs --broker"},
        UsageCase{"NoBrokerListening",
                  "send --broker mqtt://127.0.0.1:1 --broker-channel kurs --call test --from "
                  "002111240 --to 211000001",
                  1, "Broker: nicht erreichbar"}),
    [](const ::testing::TestParamInfo<UsageCase>& c) { return std::string(c.param.name); });

// One line of access rights, with the exit code and the output that must follow from it.
struct AcknowledgeCase {
    const char* name;
    const char* rights;  // the instructor's line of the access list
    int exit;
    const char* message;  // in the output
};

// Does not use the shared fixture, since its broker has to be started with a user, a password and
// an access list.
class InstructorSendAcknowledged : public ::testing::TestWithParam<AcknowledgeCase> {};

// "send --broker" ends well only when the broker acknowledged the call: a call the broker's
// access list does not let through is no call sent.
TEST_P(InstructorSendAcknowledged, SendEndsWellOnlyWhenTheBrokerAcknowledgedTheCall) {
    BRELVAN_NEED_MOSQUITTO();
    const AcknowledgeCase& c = GetParam();
    // In a mosquitto access list the topic lines belong to the user line above them, so the rights
    // must follow directly after it.
    MosquittoBroker broker({.user = "ausbilder",
                            .password = "Seegang-4417",
                            .acl = std::string("user ausbilder\n") + c.rights + "\n"});
    ASSERT_EQ(broker.start(), std::nullopt);
    TempFolder folder;
    const fs::path secret = folder.path() / "pw";
    std::ofstream(secret) << "Seegang-4417\n";
    ::chmod(secret.c_str(), 0600);
    // The listening link logs in as the same user, the only one the access list names. Both cases
    // grant reading, so it can listen in either.
    auto settings = link_settings(broker, "kurs", "trainee");
    settings.user = "ausbilder";
    settings.password = "Seegang-4417";
    BrokerLink trainee(settings);
    trainee.start();
    ASSERT_TRUE(wait_until([&] { return trainee.connected(); }));

    const ProgramRun run = instructor_program(
        "send --broker " + broker.url() +
        " --broker-channel kurs --user ausbilder --password-file " + secret.string() +
        " --call individual --from 002111240 --to 211000001 --channel 72");
    EXPECT_EQ(run.exit, c.exit) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // A refused call never arrives, so only the permitted case waits for a record.
    if (c.exit == 0) {
        EtherBytes heard{};
        ASSERT_TRUE(wait_until([&] { return trainee.take_record(heard); }));
        EXPECT_EQ(decode_ether(heard).destination, "211000001");
    }
}

// The cases differ only in the right to write. The "#" at the end matches every topic below the
// channel's.
INSTANTIATE_TEST_SUITE_P(
    Rights, InstructorSendAcknowledged,
    ::testing::Values(AcknowledgeCase{"MaySend", "topic readwrite brelvan/kurs/#", 0, "211000001"},
                      AcknowledgeCase{"MayNotSend", "topic read brelvan/kurs/#", 1,
                                      "send: the broker refused the call"}),
    [](const ::testing::TestParamInfo<AcknowledgeCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace brelvan::test
