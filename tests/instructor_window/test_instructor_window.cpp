// The instructor's window: its tabs and menus (access keys unique in each menu), further pages,
// the class list read with its problems' line numbers, edited in its dialog, saved through the
// safe replace (a write-protected file stays as it is), the folder and file remembered in the
// settings, the compose dialog's default sender, and a call sent showing in the view.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <set>

#include "common/test_application.h"
#include "instructor_window/channel_view.h"
#include "instructor_window/class_list_csv.h"
#include "instructor_window/class_list_dialog.h"
#include "instructor_window/compose_dialog.h"
#include "instructor_window/exchange_fixture.h"
#include "instructor_window/instructor_window.h"
#include "station/clock.h"

namespace brelvan {
namespace {

// The window works on a settings file in a temporary folder and on a clock the test holds, so
// neither the user's own settings nor the time of day enters into the results.
class InstructorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        settings = std::make_unique<QSettings>(
            QString::fromStdString((files.path() / "instructor.ini").string()),
            QSettings::IniFormat);
        // Comes after the settings are made, because make_window hands their raw pointer to the
        // window.
        window = make_window();
    }
    // The window receives plain pointers to the clock and the settings, so both must live as long
    // as it does.
    std::unique_ptr<InstructorWindow> make_window() {
        InstructorWindowParts parts;
        parts.clock = &clock;
        // Steady time stands still at zero, so by this source no time passes during a test.
        parts.steadyMs = [] { return std::int64_t{0}; };
        parts.settings = settings.get();
        return std::make_unique<InstructorWindow>(std::move(parts));
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (files.path() / name).string();
        // Binary mode keeps the line ends as the test wrote them. The stream is a temporary that
        // closes at the end of this statement, so the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TempFolder files;
    ExchangeFolder ether;
    FakeClock clock{46000.25};
    std::unique_ptr<QSettings> settings;
    // Declared last so that it is destroyed first, while the clock, the settings and the folders
    // it was given still exist.
    std::unique_ptr<InstructorWindow> window;
};

TEST_F(InstructorWindowTest, TabsMenusAndTheirAccessKeys) {
    QTabWidget* tabs = window->tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Kanal");
    EXPECT_EQ(tabs->tabText(1), "Szenario");
    auto* page = new QLabel(QStringLiteral("Ergebnisse"));
    // The label is made without a parent. As a page of the tab widget it belongs to that widget,
    // so the test does not delete it.
    window->add_page(page, QStringLiteral("Kurs"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->widget(2), page);
    EXPECT_EQ(tabs->tabText(2), "Kurs");

    std::map<QString, QStringList> menus;
    // Keys must differ within the menu bar, and separately within each menu, which is why the
    // inner set starts afresh. "&speichern" under Datei and "&senden" under Funk may both use s.
    std::set<QChar> menuKeys;
    for (QAction* m : window->menuBar()->actions()) {
        const qsizetype amp = m->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << m->text().toStdString();
        // insert() reports false in second when the key was already there.
        EXPECT_TRUE(menuKeys.insert(m->text().at(amp + 1).toLower()).second)
            << m->text().toStdString();
        std::set<QChar> keys;
        for (QAction* a : m->menu()->actions()) {
            // A separator has no text and would fail the demand for an access key.
            if (a->isSeparator()) continue;
            menus[m->text()] << a->text();
            const qsizetype at = a->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(at, 0) << a->text().toStdString() << " has no access key";
            EXPECT_TRUE(keys.insert(a->text().at(at + 1).toLower()).second)
                << a->text().toStdString() << " shares its access key";
        }
    }
    // The lists are compared with their order, so moving an entry fails here as well. A menu that
    // is missing gives an empty list and a plain mismatch.
    EXPECT_EQ(menus[QStringLiteral("&Datei")],
              (QStringList{"&Austauschordner wählen…", "Klassenliste ö&ffnen…",
                           "Klassenliste b&earbeiten…", "Klassenliste &speichern…", "&Beenden"}));
    EXPECT_EQ(menus[QStringLiteral("&Funk")], QStringList{"Ruf &senden…"});
}

TEST_F(InstructorWindowTest, AClassListIsReadWithTheLineNumbersOfItsProblems) {
    const std::string path = write("class.csv",
                                   "mmsi,name,seat\n002111240,Küstenfunk,\n21111111,Kurz,1\n"
                                   "211111110,Anna,2\n");
    QString problems;
    ASSERT_TRUE(window->open_class_list(QString::fromStdString(path), &problems));
    EXPECT_TRUE(problems.contains(QStringLiteral("Zeile 3"))) << problems.toStdString();
    EXPECT_EQ(window->class_list().stations().size(), 2u);
    // Found from the list itself: 002111240 is the one entry with the 00 of a coast station.
    EXPECT_EQ(window->coast_station(), "002111240");

    // A bad row costs that row, but a missing header refuses the whole file, even though its
    // single row is well formed.
    const std::string headless = write("no-header.csv", "211111110,Anna,2\n");
    EXPECT_FALSE(window->open_class_list(QString::fromStdString(headless), &problems));
    EXPECT_EQ(window->class_list().stations().size(), 2u) << "the list before stays";
    EXPECT_FALSE(window->open_class_list(QString::fromStdString(path + ".missing"), &problems));
    EXPECT_FALSE(problems.isEmpty());
}

TEST_F(InstructorWindowTest, TheClassListIsSavedAsCsvAndReadBackTheSame) {
    ClassList list;
    list.add({"002111240", "Küstenfunk", ""});
    // The comma and the quotes would break the row apart unless the field is quoted on writing,
    // and the line break in Ben's seat tests the same for a row that runs over two lines.
    list.add({"211111110", "Anna, \"die Erste\"", "1"});
    list.add({"211222220", "Ben", "Reihe 2\nlinks"});
    window->set_class_list(list);
    const std::string path = (files.path() / "saved.csv").string();
    ASSERT_TRUE(window->save_class_list(QString::fromStdString(path)));
    ClassList back;
    // Opened in binary so that the carriage returns reach the check of the header's line end
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Read by a separate ClassList and not by the window, so the result depends on the file and
    // not on what the window still holds.
    ASSERT_TRUE(back.read(text));
    EXPECT_TRUE(back.problems().empty());
    // Guards the loop, which indexes three stations.
    ASSERT_EQ(back.stations().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.stations()[i].mmsi, list.stations()[i].mmsi);
        EXPECT_EQ(back.stations()[i].name, list.stations()[i].name);
        EXPECT_EQ(back.stations()[i].seat, list.stations()[i].seat);
    }
    EXPECT_TRUE(text.starts_with("mmsi,name,seat\r\n"));
}

TEST_F(InstructorWindowTest, AWriteProtectedClassListIsNotOverwritten) {
    // Mode 0444 takes away write permission on the file but not on its folder. A rename over the
    // file needs just the folder's, so replacing it that way would not be stopped by the mode
    // alone.
    const std::string path = write("protected.csv", "mmsi,name,seat\n");
    ::chmod(path.c_str(), 0444);
    ClassList list;
    list.add({"211111110", "Anna", "1"});
    window->set_class_list(list);
    QString error;
    EXPECT_FALSE(window->save_class_list(QString::fromStdString(path), &error));
    EXPECT_FALSE(error.isEmpty());
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the default iterator, which marks the end of the stream. The old
    // header, still there by itself, shows that nothing of the new list was written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mmsi,name,seat\n");
}

TEST_F(InstructorWindowTest, TheFolderAndTheClassListFileAreRemembered) {
    const std::string path = write("class.csv", "mmsi,name,seat\n211111110,Anna,1\n");
    window->set_exchange_folder(ether.qpath());
    ASSERT_TRUE(window->open_class_list(QString::fromStdString(path)));
    // QSettings holds changes back for a while; sync() writes them out before a second object
    // opens the same file.
    settings->sync();
    QSettings again(settings->fileName(), QSettings::IniFormat);
    // The key names are part of what is kept between runs: under another name, a folder remembered
    // earlier would no longer be found.
    EXPECT_EQ(again.value("exchangeFolder").toString(), ether.qpath());
    EXPECT_EQ(again.value("classList").toString(), QString::fromStdString(path));
}

TEST_F(InstructorWindowTest, TheClassListDialogTakesNineDigitMmsisOnlyOnce) {
    const struct {
        const char* name;
        std::vector<const char*> mmsis;
        bool ok;
    } cases[] = {
        {"trainees and a coast station", {"211111110", "002111240"}, true},
        {"eight digits", {"211111110", "21111111"}, false},
        {"a letter", {"21111111O"}, false},
        {"ten digits", {"2111111100"}, false},
        {"twice", {"211111110", "211111110"}, false},
        {"an empty row", {""}, false},
        {"no rows", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The braces matter: with round brackets this line would declare a function named d
        // instead of a dialog.
        ClassListDialog d{ClassList()};
        QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        for (const char* m : c.mmsis) {
            d.add_row();
            // A new row is added at the end, so its index is the count less one.
            const int r = d.table()->rowCount() - 1;
            // QTableWidget::item returns null for a cell without an item, so add_row has to have
            // created the items before this.
            d.table()->item(r, 0)->setText(QString::fromLatin1(m));
            // Every row gets a name, which leaves the MMSI as the thing being judged.
            d.table()->item(r, 1)->setText(QStringLiteral("Name"));
        }
        EXPECT_EQ(ok->isEnabled(), c.ok);
        // Message and button must agree: a refused list says why, and an accepted one, including a
        // list with no rows, says nothing.
        EXPECT_EQ(d.message().isEmpty(), c.ok) << d.message().toStdString();
    }
}

TEST_F(InstructorWindowTest, TheClassListDialogEditsAddsAndRemoves) {
    ClassList list;
    list.add({"211111110", "Anna", "1"});
    list.add({"211222220", "Ben", "2"});
    window->set_class_list(list);
    ClassListDialog d(window->class_list());
    ASSERT_EQ(d.table()->rowCount(), 2);
    d.table()->item(0, 1)->setText(QStringLiteral("Anna B."));
    // remove_current_row goes by the current cell, so Ben's row has to be made current first.
    d.table()->setCurrentCell(1, 0);
    d.remove_current_row();
    d.add_row();
    // With Ben gone the table had one row, so the added row takes index 1 again and this fills the
    // new station, not his old entry.
    d.table()->item(1, 0)->setText(QStringLiteral("002111240"));
    d.table()->item(1, 1)->setText(QStringLiteral("Küstenfunk"));
    ASSERT_TRUE(d.valid());
    // The edits are handed to the window here, and its coast station must then follow the new
    // list, which had none before.
    window->set_class_list(d.list());
    const auto& s = window->class_list().stations();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].name, "Anna B.");
    EXPECT_EQ(s[1].mmsi, "002111240");
    EXPECT_EQ(window->coast_station(), "002111240");
}

TEST_F(InstructorWindowTest, ACallSentFromTheDialogShowsInTheView) {
    ClassList list;
    list.add({"002111240", "Küstenfunk", ""});
    list.add({"211111110", "Anna", "1"});
    // The list and the folder are set before the dialog is opened, so that it has a default sender
    // and a place to append to.
    window->set_class_list(list);
    window->set_exchange_folder(ether.qpath());
    CallForm f;
    f.call = "individual";
    f.to = "211111110";
    f.channel = "72";
    // The call returns while the dialog is open, which lets the test press its button.
    ComposeDialog* d = window->open_compose_dialog(f);
    EXPECT_EQ(d->form().from, "002111240") << "the course's coast station by default";
    QTest::mouseClick(d->send_button(), Qt::LeftButton);
    const ChannelModel& m = window->channel_view()->model();
    settle(m);  // the view's reader, not its next poll
    ASSERT_EQ(m.rowCount(), 1) << "shown without waiting for the next poll";
    // The record carries numbers; the names beside them come from the class list, for the sender
    // and the destination alike.
    EXPECT_EQ(m.data(m.index(0, ChannelModel::From)).toString(), "002111240 Küstenfunk");
    EXPECT_EQ(m.data(m.index(0, ChannelModel::To)).toString(), "211111110 Anna");
}

}  // namespace
}  // namespace brelvan
