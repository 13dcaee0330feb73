#include "station/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "station/random.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// At most a few megabytes, so that a file that is no file (a device) cannot stall the test.
std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(4u << 20, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

class IniFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("brelvan_ini_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

IniFile parsed(const std::string& text) {
    IniFile file;
    file.parse(text);
    return file;
}

TEST(IniFile, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    IniFile file = parsed("[Controller]\r\nKeyBeep=Ja\r\n[controller]\r\nVOL=3\r\n");
    EXPECT_EQ(file.get("CONTROLLER", "KEYBEEP"), "Ja");
    EXPECT_EQ(file.get("controller", "keybeep"), "Ja");
    EXPECT_EQ(file.get("CONTROLLER", "vol"), "3");  // in the second run of the section

    file.set("CONTROLLER", "KEYBEEP", "Nein");
    file.set("CONTROLLER", "SQL", "5");
    EXPECT_EQ(file.text(), "[Controller]\r\nKeyBeep=Nein\r\nSQL=5\r\n[controller]\r\nVOL=3\r\n");

    // Only ASCII letters are folded: a and A match, the cp1252 letters ä (0xE4) and Ä (0xC4)
    // are different names.
    file.set("Controller", "N\xE4ME", "x");
    EXPECT_EQ(file.get("CONTROLLER", "n\xE4me"), "x");
    EXPECT_EQ(file.get("CONTROLLER", "N\xC4ME"), std::nullopt);
}

TEST(IniFile, ReadsEveryLineEndAndByteOrderMarkAlike) {
    const std::vector<std::string> spellings = {
        "[S]\r\nA=K\xE4pt'n\r\nB=2\r\n",
        "[S]\nA=K\xE4pt'n\nB=2\n",
        "[S]\r\nA=K\xE4pt'n\nB=2",  // mixed, no final line end
        "\xEF\xBB\xBF[S]\r\nA=K\xE4pt'n\r\nB=2\r\n",
        "  [ S ]  \r\n  A  =  K\xE4pt'n  \r\n\tB\t=\t2\t\r\n",
    };
    for (const std::string& text : spellings) {
        SCOPED_TRACE(text);
        const IniFile file = parsed(text);
        EXPECT_EQ(file.get("S", "A"), "K\xE4pt'n");
        EXPECT_EQ(file.get("S", "B"), "2");
    }
}

TEST(IniFile, OddLinesAreKeptAndNeverTakenForKeys) {
    const std::string text =
        "stray=before any section\r\n"
        "; comment=1\r\n"
        "[S]\r\n"
        "# also=comment\r\n"
        "line without equals sign\r\n"
        "=no key\r\n"
        "[unclosed\r\n"
        "K=v=w\r\n"
        "K=second\r\n"
        "\r\n"
        "[T]\r\n"
        "X=1\r\n";
    IniFile file = parsed(text);
    EXPECT_EQ(file.get("S", "K"), "v=w");  // the first '=' ends the key; the first K counts
    EXPECT_EQ(file.get("S", "comment"), std::nullopt);
    EXPECT_EQ(file.get("S", "also"), std::nullopt);
    EXPECT_EQ(file.get("S", "stray"), std::nullopt);
    EXPECT_EQ(file.get("S", ""), std::nullopt);
    EXPECT_EQ(file.text(), text);

    // An update changes its one line; a new key goes after the section's last key, before
    // the blank line; a new section goes to the end.
    file.set("s", "k", "new");
    file.set("S", "ADDED", "a");
    file.set("U", "Y", "y");
    EXPECT_EQ(file.text(),
              "stray=before any section\r\n"
              "; comment=1\r\n"
              "[S]\r\n"
              "# also=comment\r\n"
              "line without equals sign\r\n"
              "=no key\r\n"
              "[unclosed\r\n"
              "K=new\r\n"
              "K=second\r\n"
              "ADDED=a\r\n"
              "\r\n"
              "[T]\r\n"
              "X=1\r\n"
              "\r\n"
              "[U]\r\n"
              "Y=y\r\n");
}

TEST(IniFile, EveryValueReadsBackAsItWasSet) {
    const std::vector<std::string> values = {
        "",
        "plain",
        "TELEPHONE   ",  // a channel name with its padding
        "   leading",
        "\ttabbed\t",
        "\"quoted\"",
        "\"",
        "\" \"",
        "a=b=c",
        "; not a comment",
        "[not a section]",
        "K\xE4pt'n \xFF\x80\x01",
        std::string("nul\0inside", 10),
        std::string(5000, 'x'),
    };
    IniFile file;
    for (std::size_t i = 0; i < values.size(); ++i) {
        file.set("S", "K" + std::to_string(i), values[i]);
    }
    const IniFile reread = parsed(file.text());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.get("S", "K" + std::to_string(i)), values[i]);
        EXPECT_EQ(reread.get("S", "K" + std::to_string(i)), values[i]);
    }
    EXPECT_EQ(reread.text(), file.text());
}

TEST(IniFile, LineBreaksInAValueCannotBreakTheFile) {
    IniFile file;
    file.set("S", "NAME1", "two\r\nlines\nand\rmore");
    file.set("S", "NAME2", "x\r\n[Other]\r\nEvil=1");
    file.set("S", "NAME3", "after");
    const IniFile reread = parsed(file.text());
    EXPECT_EQ(reread.get("S", "NAME1"), "two lines and more");
    EXPECT_EQ(reread.get("S", "NAME2"), "x [Other] Evil=1");
    EXPECT_EQ(reread.get("Other", "Evil"), std::nullopt);
    EXPECT_EQ(reread.get("S", "NAME3"), "after");
    EXPECT_EQ(file.get("S", "NAME1"), reread.get("S", "NAME1"));
    EXPECT_EQ(file.text(),
              "[S]\r\nNAME1=two lines and more\r\nNAME2=x [Other] Evil=1\r\n"
              "NAME3=after\r\n");
}

TEST(IniFile, NamesThatCouldNotBeReadBackAreNotStored) {
    IniFile file;
    for (const char* key : {"", "A=B", "[K]", ";K", "#K"})
        file.set("S", key, "v");
    file.set("A]B", "K", "v");
    EXPECT_TRUE(file.empty()) << file.text();
}

TEST(IniFile, RandomBytesNeverBreakReadingAndStayStable) {
    // Bytes that matter to the syntax, ordinary letters and cp1252 bytes.
    const std::string alphabet = std::string("[]=;#\" \t\r\n\r\nSKsk\xE4\xFF") + '\0';
    SeededRandom random(20240611);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int length = random.random(600);
        for (int i = 0; i < length; ++i) {
            bytes.push_back(alphabet[static_cast<std::size_t>(
                random.random(static_cast<int>(alphabet.size())))]);
        }
        SCOPED_TRACE(round);
        IniFile file = parsed(bytes);
        const std::string once = file.text();
        EXPECT_EQ(parsed(once).text(), once);
        (void)file.get("S", "K");
        file.set("S", "K", "value");
        file.set("s", "NEW", " padded ");
        const IniFile reread = parsed(file.text());
        EXPECT_EQ(reread.get("S", "K"), "value");
        EXPECT_EQ(reread.get("S", "NEW"), " padded ");
    }
}

TEST_F(IniFileOnDisk, MissingFileOrFolderLoadsEmpty) {
    IniFile file = parsed("[S]\r\nK=1\r\n");
    file.load(folder_ / "Kolvra_1.ini");
    EXPECT_TRUE(file.empty());
    file.load(folder_);  // a folder, not a file
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(file.get("S", "K"), std::nullopt);
}

TEST_F(IniFileOnDisk, SavedFileLoadsBackUnchangedWithCrLfLineEnds) {
    const fs::path path = folder_ / "Kolvra_1.ini";
    write_bytes(path, "[Controller]\nName1=K\xE4pt'n  \nodd line\n");
    IniFile file;
    file.load(path);
    EXPECT_EQ(file.get("CONTROLLER", "NAME1"), "K\xE4pt'n");
    file.set("Controller", "NAME2", "  B\xFCro  ");
    ASSERT_TRUE(file.save(path));
    EXPECT_EQ(read_bytes(path),
              "[Controller]\r\nName1=K\xE4pt'n  \r\nNAME2=\"  B\xFC"
              "ro  \"\r\nodd line\r\n");
    EXPECT_FALSE(fs::exists(replacement_path(path)));

    IniFile reread;
    reread.load(path);
    EXPECT_EQ(reread.text(), file.text());
    EXPECT_EQ(reread.get("controller", "name2"), "  B\xFCro  ");
}

TEST_F(IniFileOnDisk, VeryLongLinesAndOversizedFilesLoad) {
    const fs::path path = folder_ / "big.ini";
    const std::string long_value(IniFile::kMaxFileBytes / 2, 'v');
    write_bytes(path, "[S]\r\nK=" + long_value + "\r\n" + std::string(IniFile::kMaxFileBytes, 'x') +
                          "\r\n[S]\r\nLATE=1\r\n");
    IniFile file;
    file.load(path);
    EXPECT_EQ(file.get("S", "K"), long_value);
    EXPECT_EQ(file.get("S", "LATE"), std::nullopt);  // beyond the part that is read
}

// Each way of making the temporary file unwritable: the save fails and the old file stays.
TEST_F(IniFileOnDisk, FailedSaveKeepsTheOldFile) {
    const fs::path path = folder_ / "Kolvra_1.ini";
    const std::string old_bytes = "[S]\r\nK=old\r\n";
    IniFile file = parsed("[S]\r\nK=new\r\n");

    struct Blocker {
        const char* what;
        void (*make)(const fs::path& temporary);
    };
    const Blocker blockers[] = {
        {"a folder in the way", [](const fs::path& t) { fs::create_directories(t / "inside"); }},
        {"a full disk",
         [](const fs::path& t) {
             if (fs::exists("/dev/full")) fs::create_symlink("/dev/full", t);
         }},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.what);
        write_bytes(path, old_bytes);
        const fs::path temporary = replacement_path(path);
        blocker.make(temporary);
        if (!fs::exists(fs::symlink_status(temporary))) continue;  // no /dev/full here
        EXPECT_FALSE(file.save(path));
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(read_bytes(path), old_bytes);
        fs::remove_all(temporary);
    }

    EXPECT_FALSE(file.save(folder_ / "no such folder" / "Kolvra_1.ini"));
}

}  // namespace
}  // namespace brelvan
