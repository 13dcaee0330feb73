// The address books of DSC SETTINGS run headless: the list with its rolling soft-key band,
// the cursor and the scrolling, ADD and EDIT through the two editor steps, DEL with its
// question, the full book, and the books kept in the configuration file across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "controller/editor/editor_tables.h"
#include "controller/support/headless_controller.h"
#include "station/config_file.h"
#include "station/ini_file.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kNameX = 8;  // the rows of the list

// Drives one controller through the books' screens.
class BookDriver {
  public:
    explicit BookDriver(HeadlessController& h) : h_(h) {}

    // The DSC SETTINGS menu pushes the book's mask; the list follows in the same tick.
    void open(std::string_view bookMask) {
        h_.controller.path().set(bookMask);
        h_.tick();
    }
    void keys(std::string_view sequence) {
        for (const char key : sequence)
            h_.press(key);
    }

    // Types a value on the editor's grid: each character's cell is walked to with RIGHT and
    // pressed with ENT; a blank is the SPACE field.
    void type(std::string_view text) {
        for (const char ch : text) {
            const std::string_view table = character_table(h_.state().editor.mode);
            const auto index = table.find(ch);
            const GridFocus cell = ch == ' ' ? GridFocus{kBottomRow, kFieldSpace}
                                             : GridFocus{static_cast<int>(index) / 13 + 1,
                                                         static_cast<int>(index) % 13 + 1};
            ASSERT_TRUE(ch == ' ' || index != std::string::npos) << "no cell for " << ch;
            walk_to(cell);
            h_.press(KEY_ENT);
        }
    }
    // ENT on a field of the bottom row.
    void press_field(int field) {
        walk_to({kBottomRow, field});
        h_.press(KEY_ENT);
    }
    void finish() { press_field(kFieldFinish); }
    // ADD from the list (band on its first page): the MMSI, then the name.
    void add(std::string_view mmsiDigits, std::string_view name) {
        h_.press(KEY_SOFT1);
        type(mmsiDigits);
        finish();
        type(name);
        finish();
    }

    // The names in the five rows of the last drawing, top to bottom ("" for an empty row).
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        for (int k = 1; k <= 5; ++k) {
            const DrawnText* t = h_.surface.text_at(kNameX, 16 * k);
            names.push_back(t != nullptr ? trim(t->text) : "");
        }
        return names;
    }
    // The row drawn inverse (1..5), 0 when none.
    int cursor_row() const {
        for (int k = 1; k <= 5; ++k) {
            const DrawnText* t = h_.surface.text_at(kNameX, 16 * k);
            if (t != nullptr && t->inverse) return k;
        }
        return 0;
    }
    // The labels of the four soft keys as last drawn, left to right ("" for a blank key).
    std::vector<std::string> labels() const {
        std::vector<std::string> shown(4);
        for (const DrawnText& t : h_.texts()) {
            if (t.y != 88 || t.font.face != FontFace::Arial) continue;
            const int key = (t.x - 12) / 44;
            if (key >= 0 && key < 4) shown[static_cast<std::size_t>(key)] = trim(t.text);
        }
        return shown;
    }

  private:
    void walk_to(GridFocus cell) {
        for (int i = 0; i < 40 && h_.state().editor.focus != cell; ++i)
            h_.press(KEY_RIGHT);
        ASSERT_EQ(h_.state().editor.focus, cell);
    }

    HeadlessController& h_;
};

using Labels = std::vector<std::string>;
using Rows = std::vector<std::string>;

const std::string kRight(1, KEY_RIGHT);
const std::string kLeft(1, KEY_LEFT);
const std::string kDown(1, KEY_DOWN);
const std::string kUp(1, KEY_UP);

std::string times(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += key;
    return out;
}

class AddressBooks : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // Entries stored directly, in the order given (entering the list sorts them).
    void fill(AddressBook& book, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            book[i] = AddressEntry{"2111111" + zero_pad(static_cast<int>(i), 2), names[i]};
    }
    AddressBook& individuals() { return h.station.settings.individualBook; }
    AddressBook& groups() { return h.station.settings.groupBook; }

    HeadlessController h;
    BookDriver d{h};
};

TEST_F(AddressBooks, EmptyBookShowsAddExitBackAndTheBandRollsBothWays) {
    d.open("M1|IID");
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_TRUE(h.has_text("Individual ID")) << h.dump();
    EXPECT_EQ(d.rows(), Rows(5, ""));
    EXPECT_EQ(d.cursor_row(), 0) << "an empty row is never inverse";
    EXPECT_EQ(d.labels(), (Labels{"ADD", "", "", ""}));

    // The six labels ADD, three blanks, EXIT, BACK: RIGHT brings the next one to soft key 1.
    d.keys(times(kRight, 4));
    EXPECT_EQ(d.labels(), (Labels{"EXIT", "BACK", "ADD", ""}));
    d.keys(kRight);
    EXPECT_EQ(d.labels(), (Labels{"BACK", "ADD", "", ""}));
    d.keys(kRight);
    EXPECT_EQ(d.labels(), (Labels{"ADD", "", "", ""})) << "from the sixth label back to the first";
    d.keys(kLeft);
    EXPECT_EQ(d.labels(), (Labels{"BACK", "ADD", "", ""})) << "LEFT from the first to the sixth";
    EXPECT_EQ(h.path(), "M1|IIDA");
}

TEST_F(AddressBooks, SoftKeysActByTheLabelTheyShow) {
    fill(individuals(), {"ALPHA"});
    fill(groups(), {"FLEET"});
    const struct {
        const char* book;
        int rights;  // band page
        char key;
        const char* after;
    } cases[] = {
        {"M1|IID", 0, KEY_SOFT1, "M1|IIDA|ADD|INPUT"},
        {"M1|IID", 0, KEY_SOFT2, "M1|IIDA|EDIT|INPUT"},
        {"M1|IID", 0, KEY_SOFT3, "M1|IIDA|DEL|A"},
        {"M1|IID", 0, KEY_SOFT4, "M1|IIDA"},            // the blank label
        {"M1|IID", 2, KEY_SOFT3, ""},                   // EXIT
        {"M1|IID", 2, KEY_SOFT4, "M1"},                 // BACK
        {"M1|IID", 3, KEY_SOFT4, "M1|IIDA|ADD|INPUT"},  // past BACK the band starts again
        {"M1|IID", 0, KEY_CLEAR, "M1"},
        {"M1|IID", 0, KEY_MENU, ""},
        {"M1|GID", 5, KEY_SOFT1, "M1"},
        {"M1|GID", 5, KEY_SOFT3, "M1|GIDA|EDIT|INPUT"},
    };
    for (const auto& c : cases) {
        d.open(c.book);
        d.keys(times(kRight, c.rights));
        h.press(c.key);
        EXPECT_EQ(h.path(), c.after)
            << c.book << " page " << c.rights << " key " << static_cast<int>(c.key);
    }
}

TEST_F(AddressBooks, EntriesAddedInReverseOrderAreListedSortedWithTheCursorOnTop) {
    d.open("M1|IID");
    d.add("211000001", "ZULU");
    EXPECT_EQ(h.path(), "M1|IIDA");
    d.add("211000002", "ALPHA");
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(d.rows(), (Rows{"ALPHA", "ZULU", "", "", ""}));
    EXPECT_EQ(d.cursor_row(), 1);
    EXPECT_EQ(d.labels(), (Labels{"ADD", "EDIT", "DEL", ""}));
    // Each name keeps its own MMSI.
    EXPECT_EQ(individuals()[0], (AddressEntry{"211000002", "ALPHA    "}));
    EXPECT_EQ(individuals()[1], (AddressEntry{"211000001", "ZULU     "}));
}

TEST_F(AddressBooks, DownStopsAtTheLastEntryAndScrollsBelowTheFifthRow) {
    fill(individuals(), {"G", "F", "E", "D", "C", "B", "A"});
    d.open("M1|IID");
    d.keys(times(kDown, 4));
    EXPECT_EQ(d.rows(), (Rows{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(d.cursor_row(), 5);

    d.keys(kDown);
    EXPECT_EQ(d.rows(), (Rows{"B", "C", "D", "E", "F"}));
    EXPECT_EQ(d.cursor_row(), 5);
    d.keys(kDown + kDown);  // the second DOWN is on the last entry
    EXPECT_EQ(d.rows(), (Rows{"C", "D", "E", "F", "G"}));
    EXPECT_EQ(d.cursor_row(), 5);

    d.keys(times(kUp, 4));
    EXPECT_EQ(d.rows(), (Rows{"C", "D", "E", "F", "G"}));
    EXPECT_EQ(d.cursor_row(), 1);
    d.keys(kUp);
    EXPECT_EQ(d.rows(), (Rows{"B", "C", "D", "E", "F"}));
    d.keys(kUp + kUp);  // the second UP is on the first entry
    EXPECT_EQ(d.rows(), (Rows{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(d.cursor_row(), 1);

    // With fewer entries than rows the cursor stops on the last name.
    fill(individuals(), {"X", "Y"});
    for (std::size_t i = 2; i < individuals().size(); ++i)
        individuals()[i] = AddressEntry{};
    d.open("M1|IID");
    d.keys(kDown + kDown + kDown);
    EXPECT_EQ(d.rows(), (Rows{"X", "Y", "", "", ""}));
    EXPECT_EQ(d.cursor_row(), 2);
}

TEST_F(AddressBooks, DeleteAsksAndOkDeletesTheEntryUnderTheCursor) {
    fill(individuals(), {"ALPHA", "BRAVO", "CHARLIE"});
    d.open("M1|IID");
    d.keys(kDown);
    h.press(KEY_SOFT3);
    EXPECT_EQ(h.path(), "M1|IIDA|DEL|A");
    for (const char* text : {"Individual ID", "ARE YOU SURE?", "OK", "CANCEL"})
        EXPECT_TRUE(h.has_text(text)) << text << "\n" << h.dump();

    d.keys(kDown + std::string(1, KEY_ENT));
    EXPECT_EQ(h.path(), "M1|IIDA|DEL|A") << "only the four soft keys answer";

    h.press(KEY_SOFT4);  // CANCEL
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(d.rows(), (Rows{"ALPHA", "BRAVO", "CHARLIE", "", ""}));

    d.keys(kDown);
    h.press(KEY_SOFT3);
    h.press(KEY_SOFT2);  // OK
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(d.rows(), (Rows{"ALPHA", "CHARLIE", "", "", ""}));
    EXPECT_EQ(d.cursor_row(), 1);
    EXPECT_EQ(individuals()[1].mmsi, "211111102") << "the entries behind move up";
    EXPECT_EQ(individuals()[2], AddressEntry{});
}

TEST_F(AddressBooks, DeletingTheOnlyEntryLeavesAnEmptyList) {
    fill(groups(), {"FLEET"});
    d.open("M1|GID");
    EXPECT_EQ(d.labels(), (Labels{"ADD", "EDIT", "DEL", ""}));
    h.press(KEY_SOFT3);
    h.press(KEY_SOFT1);  // OK
    EXPECT_EQ(h.path(), "M1|GIDA");
    EXPECT_EQ(d.rows(), Rows(5, ""));
    EXPECT_EQ(d.labels(), (Labels{"ADD", "", "", ""}));
    EXPECT_EQ(groups()[0], AddressEntry{});
}

// The PC digit keys type the MMSI of either book and digits in a name, as the grid does;
// after the ninth digit the focus is on FINISH, so ENT goes on to the name.
TEST_F(AddressBooks, PcDigitKeysTypeTheMmsiAndTheDigitsOfAName) {
    struct Case {
        const char* book;
        const char* digits;
        const char* mmsi;
    };
    for (const Case& c :
         {Case{"M1|IID", "211234567", "211234567"}, Case{"M1|GID", "23456789", "023456789"}}) {
        SCOPED_TRACE(c.book);
        AddressBook& book = std::string_view(c.book) == "M1|IID" ? individuals() : groups();
        d.open(c.book);
        h.press(KEY_SOFT1);  // ADD
        for (const char* digit = c.digits; *digit != '\0'; ++digit)
            h.controller.put_digit(*digit);
        EXPECT_EQ(h.state().editor.value, c.mmsi);
        h.press(KEY_ENT);
        ASSERT_EQ(h.state().editor.prompt, "NAME") << h.path();
        d.type("SHIP");
        h.controller.put_digit('7');
        d.finish();
        EXPECT_EQ(book[0].mmsi, c.mmsi);
        EXPECT_EQ(trim(book[0].name), "SHIP7");
    }
}

TEST_F(AddressBooks, GroupMmsiKeepsItsLeadingZero) {
    d.open("M1|GID");
    const EditorState& e = h.state().editor;
    // EDIT on the empty book edits its empty first entry, from the same start as ADD.
    h.press(KEY_SOFT2);
    EXPECT_EQ(e.value, "0--------");
    h.press(KEY_CLEAR);
    ASSERT_EQ(h.path(), "M1|GIDA");

    h.press(KEY_SOFT1);
    EXPECT_EQ(e.value, "0--------");
    EXPECT_EQ(e.cursor, 2);
    EXPECT_TRUE(h.has_text("Group ID")) << "the editor's title is the book's";
    EXPECT_TRUE(h.has_text("MMSI"));
    // The left arrow does not reach the "0".
    d.type("4");
    d.press_field(kFieldLeftArrow);
    h.press(KEY_ENT);
    h.press(KEY_ENT);
    EXPECT_EQ(e.cursor, 2);
    d.type("12345678");
    EXPECT_EQ(e.value, "012345678");
    d.finish();
    EXPECT_TRUE(h.has_text("NAME"));
    d.type("FLEET");
    d.finish();
    EXPECT_EQ(groups()[0], (AddressEntry{"012345678", "FLEET    "}));

    // EDIT keeps the fixed "0" as well.
    h.press(KEY_SOFT2);
    EXPECT_EQ(e.value, "012345678");
    EXPECT_EQ(e.charTemplate, "099999999");
    EXPECT_EQ(e.cursor, 2);
}

TEST_F(AddressBooks, EditChangesTheEntryUnderTheCursorAndKeepsTheTailOfALongName) {
    individuals()[0] = AddressEntry{"211000001", "ALPHA"};
    individuals()[1] = AddressEntry{"211000002", "LONGSHIPNAME123"};
    d.open("M1|IID");
    d.keys(kDown);
    h.press(KEY_SOFT2);
    EXPECT_EQ(h.state().editor.value, "211000002");
    d.type("3");
    d.finish();
    EXPECT_EQ(h.state().editor.value, "LONGSHIPNAME123");
    d.type("BA");
    d.finish();
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(individuals()[0], (AddressEntry{"211000001", "ALPHA"}));
    EXPECT_EQ(individuals()[1], (AddressEntry{"311000002", "BANGSHIPNAME123"}));
    EXPECT_EQ(d.rows(), (Rows{"ALPHA", "BANGSHIPNAME123", "", "", ""}));
}

TEST_F(AddressBooks, BackLeavesTheStepsWithoutStoring) {
    fill(individuals(), {"ALPHA"});
    d.open("M1|IID");
    h.press(KEY_SOFT1);
    d.type("2");
    h.press(KEY_SOFT2);  // from the MMSI step back to the list
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(d.rows(), (Rows{"ALPHA", "", "", "", ""}));

    h.press(KEY_SOFT2);  // EDIT
    d.finish();
    d.type("Z");
    h.press(KEY_SOFT1);  // EXIT in the name step
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(individuals()[0], (AddressEntry{"211111100", "ALPHA"}));
}

TEST_F(AddressBooks, AddIntoAFullBookChangesNothing) {
    std::vector<std::string> names;
    for (int i = 0; i < kAddressEntries; ++i)
        names.push_back("SHIP" + zero_pad(i, 2));
    fill(individuals(), names);
    d.open("M1|IID");
    const AddressBook before = individuals();
    d.add("999999999", "NEW");
    EXPECT_EQ(h.path(), "M1|IIDA");
    EXPECT_EQ(individuals(), before);
    EXPECT_EQ(d.rows(), (Rows{"SHIP00", "SHIP01", "SHIP02", "SHIP03", "SHIP04"}));
}

// The seventieth entry is the last one there is room for: ADD stores it, DOWN reaches it and
// stops there.
TEST_F(AddressBooks, TheSeventiethEntryIsStoredAndReachedAndIsTheLast) {
    std::vector<std::string> names;
    for (int i = 0; i < kAddressEntries - 1; ++i)
        names.push_back("SHIP" + zero_pad(i, 2));
    fill(individuals(), names);
    d.open("M1|IID");
    d.add("999999999", "ZULU");
    EXPECT_EQ(individuals()[kAddressEntries - 1], (AddressEntry{"999999999", "ZULU     "}));

    d.keys(times(kDown, kAddressEntries + 5));
    EXPECT_EQ(d.rows(), (Rows{"SHIP65", "SHIP66", "SHIP67", "SHIP68", "ZULU"}));
    EXPECT_EQ(d.cursor_row(), 5);
    h.press(KEY_SOFT2);  // EDIT
    EXPECT_EQ(h.state().editor.value, "999999999") << "the entry under the cursor";
}

// Books kept on the controller are written with the configuration at close and read at the
// next start.
TEST_F(AddressBooks, EditedBooksComeBackAfterARestart) {
    fill(individuals(), {"OLD"});
    d.open("M1|IID");
    d.add("211000001", "ZULU");
    d.add("211000002", "ALPHA");
    d.keys(kDown);
    h.press(KEY_SOFT3);  // DEL on OLD, then OK
    h.press(KEY_SOFT1);
    ASSERT_EQ(d.rows(), (Rows{"ALPHA", "ZULU", "", "", ""}));
    d.open("M1|GID");
    d.add("12345678", "FLEET");

    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "address_books_Kolvra_1.ini";
    IniFile written;
    write_close_config(written, h.station, WindowPlaces{});
    ASSERT_TRUE(written.save(file));

    IniFile read;
    read.load(file);
    std::filesystem::remove(file);
    HeadlessController restarted;
    read_start_config(read, restarted.station);
    EXPECT_EQ(restarted.station.settings.individualBook, individuals());
    EXPECT_EQ(restarted.station.settings.groupBook, groups());

    restarted.activate();
    BookDriver again(restarted);
    again.open("M1|IID");
    EXPECT_EQ(again.rows(), (Rows{"ALPHA", "ZULU", "", "", ""}));
    again.open("M1|GID");
    EXPECT_EQ(again.rows(), (Rows{"FLEET", "", "", "", ""}));
    EXPECT_EQ(restarted.station.settings.groupBook[0].mmsi, "012345678");
}

}  // namespace
}  // namespace brelvan
