// The [Ether] keys: read and written as the configuration holds them, and turned into a
// broker's settings or refused with a clear reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/temp_folder.h"
#include "ether/broker_carrier/broker_config.h"
#include "station/config_file.h"
#include "station/random.h"

namespace brelvan {
namespace {

// Writes the text into the test's temporary folder and returns the full path, ready to be put into
// an EtherKeys field. The mode is set by chmod after the file exists, because the umask would
// otherwise take bits away from it: a file meant to be 0640 could end up as 0600 and the test
// would check the wrong case.
std::string write_file(const TempFolder& folder, const std::string& name, const std::string& text,
                       mode_t mode) {
    const std::string path = (folder.path() / name).string();
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the mode changes or anything reads it.
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
    return path;
}

TEST(EtherKeys, ReadFromTheEtherSectionAndWrittenWithoutThePasswordUnlessAsked) {
    IniFile file;
    // The values carry blanks after the equals sign and, for the broker, before the line end; the
    // broker is expected back without them.
    file.parse(
        "[Ether]\nBroker= mqtts://kurs.example.org:8883 \nChannel=SRC-Kurs_3\nUser=anna\n"
        "Password= geheim mit Blank\nCaFile=/etc/kurs/ca.pem\n");
    const EtherKeys keys = read_ether_keys(file);
    EXPECT_EQ(keys.broker, "mqtts://kurs.example.org:8883");
    EXPECT_EQ(keys.channel, "SRC-Kurs_3");
    EXPECT_EQ(keys.user, "anna");
    EXPECT_TRUE(keys.passwordKept);
    EXPECT_EQ(keys.caFile, "/etc/kurs/ca.pem");
    EXPECT_TRUE(keys.passwordFile.empty());

    IniFile out;
    // The writing without the password has to come first: both writes go into the same IniFile,
    // and after the second one the key would be there anyway.
    write_ether_keys(out, keys, false);
    // nullopt means that the key is absent altogether, not that it is written with an empty value.
    EXPECT_EQ(out.get(kEtherSection, "Password"), std::nullopt);
    EXPECT_EQ(out.get(kEtherSection, "Broker"), "mqtts://kurs.example.org:8883");
    write_ether_keys(out, keys, true);
    EXPECT_EQ(out.get(kEtherSection, "Password"), keys.password);
}

// A configuration without the section still gives usable keys: they name no broker, which is how a
// caller tells that the exchange folder is meant.
TEST(EtherKeys, NoSectionIsTheExchangeFolder) {
    IniFile file;
    file.parse("[Computer]\nAeterPath=/srv/kurs\n");
    const EtherKeys keys = read_ether_keys(file);
    EXPECT_FALSE(names_broker(keys));
    EXPECT_FALSE(keys.passwordKept);
}

// The ways a case can supply the password. The switch in the test body turns each one into
// keys.password, keys.passwordFile, both or neither.
enum class Secret {
    None,
    Inline,
    FileOwnerOnly,
    FileGroupReadable,
    FileOthersReadable,
    Missing,
    Both
};

struct KeysCase {
    const char* name;
    const char* broker;
    const char* channel;
    const char* user;
    Secret secret;
    const char* errorPart;  // nullptr: accepted
};

class BrokerKeysTest : public ::testing::TestWithParam<KeysCase> {};

// Each case builds its keys in a fresh folder and makes one call. An accepted case must hand the
// key values over; a refused one must give a reason containing errorPart, keep the password out of
// that reason and leave the settings as they were.
TEST_P(BrokerKeysTest, AcceptedOrRefusedWithItsReason) {
    const KeysCase& c = GetParam();
    TempFolder folder;
    EtherKeys keys;
    keys.broker = c.broker;
    keys.channel = c.channel;
    keys.user = c.user;
    switch (c.secret) {
        case Secret::None:
            break;
        case Secret::Inline:
            keys.password = "Lotse-42";
            break;
        case Secret::FileOwnerOnly:
            // The file ends with a line break that the accepted password must not contain, so this
            // case also covers the cutting at the line end.
            keys.passwordFile = write_file(folder, "pw", "Lotse-42\n", 0600);
            break;
        case Secret::FileGroupReadable:
            keys.passwordFile = write_file(folder, "pw", "Lotse-42\n", 0640);
            break;
        case Secret::FileOthersReadable:
            // 0604 gives the group nothing and only the others a read bit, so a check that looked
            // at the group bits alone would let this file through.
            keys.passwordFile = write_file(folder, "pw", "Lotse-42\n", 0604);
            break;
        case Secret::Missing:
            // The path lies in the new folder and nothing creates it.
            keys.passwordFile = (folder.path() / "fehlt").string();
            break;
        case Secret::Both:
            keys.password = "Lotse-42";
            keys.passwordFile = write_file(folder, "pw", "Lotse-42\n", 0600);
            break;
    }
    BrokerSettings settings;
    // A marker that no case uses as its host. If it is still there after a refusal, the settings
    // were not half filled before the error was found.
    settings.host = "untouched";
    const std::optional<std::string> error = broker_settings_from_keys(keys, settings);
    if (c.errorPart == nullptr) {
        ASSERT_EQ(error, std::nullopt) << *error;
        EXPECT_EQ(settings.channel, c.channel);
        EXPECT_EQ(settings.user, c.user);
        if (c.secret != Secret::None) {
            EXPECT_EQ(settings.password, "Lotse-42");
        }
    } else {
        // This must be an ASSERT, since the lines below dereference error.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.errorPart), std::string::npos) << *error;
        EXPECT_EQ(error->find("Lotse-42"), std::string::npos) << "the password is never told";
        EXPECT_EQ(settings.host, "untouched") << "a refusal leaves the settings alone";
    }
}

// The refused rows each pin the part of the message that helps the user: 99999 is above the
// highest port 65535 and must name Port, a group-readable file must show its mode 0640, and kurs/#
// holds the MQTT level separator and a wildcard, so the channel itself is quoted. The names become
// part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrokerKeysTest,
    ::testing::Values(
        KeysCase{"Plain", "mqtt://127.0.0.1:1883", "kurs", "", Secret::None, nullptr},
        KeysCase{"TlsWithPassword", "mqtts://kurs.example.org", "kurs-1", "anna", Secret::Inline,
                 nullptr},
        KeysCase{"PasswordFileOfTheUserOnly", "mqtt://h:1884", "k", "anna", Secret::FileOwnerOnly,
                 nullptr},
        KeysCase{"UnknownScheme", "http://h:1883", "kurs", "", Secret::None, "mqtt://"},
        KeysCase{"BadPort", "mqtt://h:99999", "kurs", "", Secret::None, "Port"},
        KeysCase{"NoChannel", "mqtt://h", "", "", Secret::None, "Channel"},
        KeysCase{"ChannelWithSlash", "mqtt://h", "kurs/#", "", Secret::None, "kurs/#"},
        KeysCase{"PasswordFileReadableByGroup", "mqtt://h", "k", "anna", Secret::FileGroupReadable,
                 "0640"},
        KeysCase{"PasswordFileReadableByOthers", "mqtt://h", "k", "anna",
                 Secret::FileOthersReadable, "chmod 600"},
        KeysCase{"PasswordFileMissing", "mqtt://h", "k", "anna", Secret::Missing, "fehlt"},
        KeysCase{"PasswordAndPasswordFile", "mqtt://h", "k", "anna", Secret::Both, "PasswordFile"},
        KeysCase{"PasswordWithoutUser", "mqtt://h", "k", "", Secret::Inline, "User"}),
    [](const ::testing::TestParamInfo<KeysCase>& c) { return std::string(c.param.name); });

TEST(BrokerKeys, ACaFileMustBeReadableAndBelongsToTls) {
    TempFolder folder;
    EtherKeys keys;
    keys.channel = "kurs";
    // Mode 0644 is accepted here, unlike for a password file. The text is only the opening line of
    // a certificate, so the acceptance below does not depend on a complete one.
    keys.caFile = write_file(folder, "ca.pem", "-----BEGIN CERTIFICATE-----\n", 0644);
    BrokerSettings settings;
    keys.broker = "mqtt://h";
    // The CA file is readable and the channel is set, so the scheme without TLS is the only thing
    // left to refuse; the same keys pass once the scheme is mqtts.
    ASSERT_TRUE(broker_settings_from_keys(keys, settings).has_value());
    keys.broker = "mqtts://h";
    ASSERT_EQ(broker_settings_from_keys(keys, settings), std::nullopt);
    EXPECT_EQ(settings.caFile, keys.caFile);
    keys.caFile = (folder.path() / "fehlt.pem").string();
    const auto error = broker_settings_from_keys(keys, settings);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("fehlt.pem"), std::string::npos) << *error;
}

TEST(PasswordFile, ALinkIsNotFollowedAndOnlyTheFirstLineIsThePassword) {
    TempFolder folder;
    // The first line ends in CR and LF. Both must go, while the blank inside the line stays.
    const std::string real = write_file(folder, "pw", "erste Zeile\r\nzweite\n", 0600);
    std::string password;
    ASSERT_EQ(read_password_file(real, password), std::nullopt);
    EXPECT_EQ(password, "erste Zeile");

    const std::string link = (folder.path() / "verweis").string();
    // The link points to the very file that was just accepted, so the refusal can only come from
    // its being a link.
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const auto error = read_password_file(link, password);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Verweis"), std::string::npos) << *error;

    // A file whose first line is empty holds no password and is refused rather than read as an
    // empty one.
    const std::string empty = write_file(folder, "leer", "\n", 0600);
    EXPECT_TRUE(read_password_file(empty, password).has_value());
}

TEST(BrokerClientId, TheNameAndEightHexDigitsDifferentForEachDraw) {
    // The fixed seed makes the two draws the same in each run, so the inequality below cannot fail
    // by chance. Both ids must come from one generator, as a second one with seed 7 would repeat
    // the first draw.
    SeededRandom random(7);
    const std::string a = broker_client_id("211000001", random);
    const std::string b = broker_client_id("211000001", random);
    EXPECT_TRUE(a.starts_with("brelvan-211000001-")) << a;
    // The prefix has 18 characters, so the whole id has 26.
    EXPECT_EQ(a.size(), std::string("brelvan-211000001-").size() + 8);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace brelvan
