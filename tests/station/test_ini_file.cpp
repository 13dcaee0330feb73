#include "station/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/temp_folder.h"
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

std::string read_bytes_whole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

// A folder of its own for every test: other build trees may run the same test at once.
class IniFileOnDisk : public ::testing::Test {
  protected:
    TempFolder temp_;
    const fs::path folder_ = temp_.path();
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

// Windows editors save "Unicode" as UTF-16 with a byte order mark, or UTF-8 with one; old
// Mac editors end lines with CR alone. Each reads as the program's own cp1252 text, and is
// written back in the program's own format.
TEST(IniFile, OtherEditorsEncodingsAndLineEndsAreUnderstood) {
    const auto utf16 = [](const std::u16string& text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::u16string text = u"[S]\r\nA=K\u00E4pt'n \u20AC\r\nB=2\r\n";
    const std::vector<std::pair<const char*, std::string>> spellings = {
        {"UTF-16 little endian", utf16(text, false)},
        {"UTF-16 big endian", utf16(text, true)},
        {"UTF-8 with mark", "\xEF\xBB\xBF[S]\r\nA=K\xC3\xA4pt'n \xE2\x82\xAC\r\nB=2\r\n"},
        {"CR alone", "[S]\rA=K\xE4pt'n \x80\rB=2\r"},
    };
    for (const auto& [what, bytes] : spellings) {
        SCOPED_TRACE(what);
        const IniFile file = parsed(bytes);
        EXPECT_EQ(file.get("S", "A"), "K\xE4pt'n \x80");
        EXPECT_EQ(file.get("S", "B"), "2");
        EXPECT_EQ(file.text(), "[S]\r\nA=K\xE4pt'n \x80\r\nB=2\r\n");
    }
    // Characters cp1252 does not have become '?'; a byte that is no UTF-8 stays as it is.
    EXPECT_EQ(parsed("\xEF\xBB\xBF[S]\nA=\xCE\xA9\xFF!\n").get("S", "A"), "?\xFF!");
    EXPECT_EQ(parsed(utf16(u"[S]\nA=\xD83D\xDE00x\xDC00\n", false)).get("S", "A"), "?x?");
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

TEST_F(IniFileOnDisk, LongFilesAreReadWholeAndKeptWhole) {
    const fs::path path = folder_ / "Kolvra_1.ini";
    const std::string long_value(IniFile::kMaxFileBytes / 8, 'v');
    std::string comments;
    while (comments.size() < (std::size_t{3} << 20))
        comments += "; a teacher's note on the address book below\r\n";
    const std::string text = "[S]\r\nK=" + long_value + "\r\n" + comments + "[S]\r\nLATE=1\r\n";
    write_bytes(path, text);
    IniFile file;
    EXPECT_EQ(file.load(path), IniFile::LoadResult::Whole);
    EXPECT_EQ(file.get("S", "K"), long_value);
    EXPECT_EQ(file.get("S", "LATE"), "1");

    ASSERT_TRUE(update_ini_file(path, [](IniFile& f) { f.set("S", "NEW", "2"); }));
    const std::string saved = read_bytes_whole(path);
    EXPECT_NE(saved.find(comments), std::string::npos) << "the comments are kept";
    EXPECT_TRUE(saved.ends_with("[S]\r\nLATE=1\r\n"));
}

TEST_F(IniFileOnDisk, AFileThatCannotBeReadWholeIsNeverRewritten) {
    const fs::path path = folder_ / "Kolvra_1.ini";
    std::string text = "[S]\r\nFIRST=1\r\n";
    text.append(IniFile::kMaxFileBytes, ';');
    text += "\r\nLAST=1\r\n";
    write_bytes(path, text);
    IniFile file;
    EXPECT_EQ(file.load(path), IniFile::LoadResult::NotReadWhole);
    EXPECT_EQ(file.get("S", "FIRST"), "1");  // the complete lines up to the bound are read
    EXPECT_FALSE(update_ini_file(path, [](IniFile& f) { f.set("S", "NEW", "2"); }));
    EXPECT_EQ(fs::file_size(path), text.size());
    EXPECT_FALSE(fs::exists(replacement_path(path)));

    fs::remove(path);
    fs::create_directories(path / "inside");  // a folder in the file's place
    EXPECT_EQ(file.load(path), IniFile::LoadResult::NotReadWhole);
    EXPECT_FALSE(update_ini_file(path, [](IniFile& f) { f.set("S", "NEW", "2"); }));
    EXPECT_TRUE(fs::is_directory(path / "inside"));

    EXPECT_EQ(file.load(folder_ / "missing.ini"), IniFile::LoadResult::Missing);
    EXPECT_TRUE(update_ini_file(folder_ / "missing.ini", [](IniFile& f) { f.set("S", "A", "1"); }));
}

// What the user set on the file stays as it was: a write-protected file keeps its content
// (the save fails), a link keeps pointing at its file, which gets the new content, and the new
// file has the old file's permission bits.
TEST_F(IniFileOnDisk, SavingKeepsWriteProtectionLinksAndPermissions) {
    const IniFile file = parsed("[S]\r\nK=new\r\n");
    const std::string old_bytes = "[S]\r\nK=old\r\n";
    const fs::path path = folder_ / "Kolvra_1.ini";

    struct Case {
        const char* what;
        fs::perms mode;
        bool saved;
    };
    const Case modes[] = {
        {"write-protected for everyone (444)", fs::perms(0444), false},
        {"read-only for its owner (400)", fs::perms(0400), false},
        {"private (600)", fs::perms(0600), true},
        {"group-readable (640)", fs::perms(0640), true},
    };
    for (const Case& c : modes) {
        SCOPED_TRACE(c.what);
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove(path);
        write_bytes(path, old_bytes);
        fs::permissions(path, c.mode);
        EXPECT_EQ(file.save(path), c.saved);
        EXPECT_EQ(read_bytes(path), c.saved ? file.text() : old_bytes);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.mode);
        EXPECT_FALSE(fs::exists(replacement_path(path)));
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }

    // A configuration kept elsewhere behind a link, through a second link.
    const fs::path real = folder_ / "exam" / "Kolvra_1.ini";
    fs::create_directories(real.parent_path());
    write_bytes(real, old_bytes);
    fs::permissions(real, fs::perms(0600));
    fs::remove(path);
    fs::create_symlink("exam/Kolvra_1.ini", folder_ / "middle.ini");
    fs::create_symlink(folder_ / "middle.ini", path);
    ASSERT_TRUE(file.save(path));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "middle.ini")));
    EXPECT_EQ(read_bytes(real), file.text());
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_FALSE(fs::exists(replacement_path(path)));
    EXPECT_FALSE(fs::exists(replacement_path(real)));

    // A loop of links is no file to save.
    fs::remove(path);
    fs::create_symlink("loop_b", folder_ / "loop_a");
    fs::create_symlink("loop_a", folder_ / "loop_b");
    EXPECT_FALSE(file.save(folder_ / "loop_a"));
}

// A file its owner write-protected is locked on purpose; one that is merely not this user's
// to write, or no file at all, is not.
TEST_F(IniFileOnDisk, OnlyAFileWithoutItsOwnersWriteBitIsLockedByItsOwner) {
    const fs::path path = folder_ / "Kolvra_1.ini";
    write_bytes(path, "[S]\r\n");
    struct Case {
        fs::perms mode;
        bool locked;
    };
    for (const Case& c :
         {Case{fs::perms(0444), true}, Case{fs::perms(0400), true}, Case{fs::perms(0466), true},
          Case{fs::perms(0644), false}, Case{fs::perms(0200), false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fs::permissions(path, c.mode);
        EXPECT_EQ(locked_by_owner(path), c.locked);
    }
    fs::create_symlink(path, folder_ / "link.ini");
    fs::permissions(path, fs::perms(0444));
    EXPECT_TRUE(locked_by_owner(folder_ / "link.ini")) << "the file behind a link counts";
    fs::permissions(path, fs::perms(0600));
    EXPECT_FALSE(locked_by_owner(folder_ / "missing.ini"));
    fs::create_directory(folder_ / "folder.ini");
    fs::permissions(folder_ / "folder.ini", fs::perms(0555));
    EXPECT_FALSE(locked_by_owner(folder_ / "folder.ini")) << "a folder is no locked file";
    fs::permissions(folder_ / "folder.ini", fs::perms(0755));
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
