// The main window's "&Rufe" and "&Antworten" menus: their items and access keys, and what
// choosing an item (with the mouse's QAction or with the keyboard alone) leaves in the
// station and the exchange file, up to the reception the next poll shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <set>

#include "shell/support/program_test.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// The tests run a started copy of the program and look up its actions by the path of visible
// captions. They trigger an action or press its keys, then look at the station before and after
// one explicit poll. The two looks tell the two routes apart: a routine individual call only adds
// a record to AETER.DAT and reaches the station with the poll, whereas an answer or an urgency
// call sets callPending at once. In both cases the poll is what puts RECEIVE on the controller.
// SetUp has to find both menus first, since the tests work through those pointers.
QString shown(const QString& caption) {
    return QString(caption).remove(QLatin1Char('&'));
}

// The captions as the menu shows them, a submenu followed by its items in brackets.
QStringList tree_of(const QMenu& menu) {
    // The recursion turns each submenu into one string, so "Distress" with its two items becomes
    // the single entry "Distress [Undesignated, Cancel Distress]" and a whole menu compares as a
    // flat list.
    QStringList texts;
    for (const QAction* a : menu.actions()) {
        QString text = shown(a->text());
        if (a->menu() != nullptr) text += " [" + tree_of(*a->menu()).join(", ") + "]";
        texts << text;
    }
    return texts;
}

// Every item of a menu and of its submenus has an access key of its own within its menu.
void expect_access_keys(const QMenu& menu) {
    // The set is local to one call, so a submenu may reuse a letter of its parent menu; only items
    // shown side by side must differ.
    std::set<int> keys;
    for (const QAction* a : menu.actions()) {
        // Qt returns Alt plus the letter after the '&', such as Alt+X for "E&xtras", and an empty
        // sequence when the text has no '&'.
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        EXPECT_FALSE(key.isEmpty()) << a->text().toStdString() << " has no access key";
        // The second member of insert's result is false when the key was already in the set, which
        // is how a shared letter shows up.
        EXPECT_TRUE(keys.insert(key[0].toCombined()).second)
            << a->text().toStdString() << " shares its access key";
        if (a->menu() != nullptr) expect_access_keys(*a->menu());
    }
}

class SimulatedStationMenuTest : public ProgramTest {
  protected:
    void SetUp() override {
        copy_ = start();
        // The individual call is addressed to this number, and the ether test expects it back as
        // the destination, so it must be set before an item is triggered.
        copy_->station.ownMmsi = "211000010";
        calls_ = menu_named(copy_->main().menuBar(), QStringLiteral("&Rufe"));
        answers_ = menu_named(copy_->main().menuBar(), QStringLiteral("&Antworten"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(calls_ && answers_);
    }

    // The item at that path of shown captions below a menu.
    static QAction* item(QMenu* menu, const QStringList& path) {
        // An empty path yields null, as does a caption that is not found. Callers assert on the
        // result before they trigger it.
        QAction* found = nullptr;
        for (const QString& caption : path) {
            if (menu == nullptr) return nullptr;
            found = nullptr;
            for (QAction* a : menu->actions()) {
                // There is no break, so if two items had the same caption the last one would be
                // taken.
                if (shown(a->text()) == caption) found = a;
            }
            if (found == nullptr) return nullptr;
            // This is null for an item without a submenu, so a path that goes on below such an
            // item ends in null at the next round.
            menu = found->menu();
        }
        return found;
    }

    void poll() { copy_->windows->ether.poll_ether(); }
    std::string path() const { return copy_->windows->controller.path().text(); }
    fs::path dat() const { return data_folder() / "AETER.DAT"; }

    std::unique_ptr<RunningCopy> copy_;
    // These point to menus in the menu bar of copy_ and are not owned here, so they are of use
    // only while copy_ lives.
    QMenu* calls_ = nullptr;
    QMenu* answers_ = nullptr;
};

TEST_F(SimulatedStationMenuTest, TheMenusStandAfterBeendenWithEveryItemAndItsAccessKey) {
    // The menu bar is compared with its '&' signs, which fixes the access keys too; the trees
    // below are compared without them.
    EXPECT_EQ(texts_of(copy_->main().menuBar()->actions()),
              (QStringList{"Beenden", "&Rufe", "&Antworten", "&Einstellungen", "Fenster", "E&xtras",
                           "Ü&bungen", "&Hilfe"}));
    EXPECT_EQ(tree_of(*calls_),
              (QStringList{"Individual Call [Routine, Safety, Urgency, Routine mit unerlaubten "
                           "Kanal]",
                           "All Ships Call [Safety]", "Distress [Undesignated, Cancel Distress]",
                           "Test"}));
    EXPECT_EQ(tree_of(*answers_),
              (QStringList{"Individual Acknowledge [Able to comply, Unable to comply, Propose "
                           "New Channel]",
                           "Test", "Distress Acknowledge"}));
    expect_access_keys(*calls_);
    expect_access_keys(*answers_);
}

TEST_F(SimulatedStationMenuTest, AnEtherCallIsAppendedAndTheNextPollRings) {
    QAction* routine = item(calls_, {"Individual Call", "Routine"});
    ASSERT_NE(routine, nullptr);
    routine->trigger();
    // Exactly one record lies in the file and nothing is pending yet: the station learns of the
    // call only through the poll.
    ASSERT_EQ(fs::file_size(dat()), kEtherRecordSize);
    EXPECT_FALSE(copy_->station.callPending);
    poll();
    EXPECT_EQ(path(), "RECEIVE");
    const EtherRecord& logged = copy_->station.otherRxLog[0].call;
    EXPECT_EQ(logged.destination, "211000010");
    EXPECT_EQ(logged.category, CATEGORY_ROUTINE);
    EXPECT_EQ(copy_->station.otherRxLog[0].read, 0);
}

TEST_F(SimulatedStationMenuTest, AnAnswerGoesStraightIntoTheIncomingCall) {
    QAction* able = item(answers_, {"Individual Acknowledge", "Able to comply"});
    ASSERT_NE(able, nullptr);
    able->trigger();
    EXPECT_FALSE(copy_->station.callPending) << "no call of the trainee's to answer yet";

    // The answer is built from the newest sent call with the roles swapped: its destination
    // 211333330 comes back as the sender, and channel 108 comes back as 8.
    CallLogEntry sent;
    sent.call.destination = "211333330";
    sent.call.sender = "211000010";
    sent.call.callType = CALL_INDIVIDUAL;
    sent.call.category = CATEGORY_ROUTINE;
    sent.call.channel = 108;
    copy_->station.txLog[0] = sent;
    able->trigger();
    ASSERT_TRUE(copy_->station.callPending);
    // The file must exist, because file_size throws otherwise, and its zero length shows that the
    // answer did not pass through it.
    EXPECT_EQ(fs::file_size(dat()), 0u);
    poll();
    EXPECT_EQ(path(), "RECEIVE");
    const EtherRecord& logged = copy_->station.otherRxLog[0].call;
    EXPECT_EQ(logged.sender, "211333330");
    EXPECT_EQ(logged.acknowledgement, 1);
    EXPECT_EQ(logged.comply, 1);
    EXPECT_EQ(logged.channel, 8);
}

TEST_F(SimulatedStationMenuTest, OutsideGroupDscTheDistressItemDoesNothing) {
    copy_->station.settings.channelGroup = GROUP_INT;
    QAction* distress = item(calls_, {"Distress", "Undesignated"});
    ASSERT_NE(distress, nullptr);
    distress->trigger();
    EXPECT_FALSE(copy_->station.callPending);
    // The poll shows that nothing was left waiting in the exchange file either, which callPending
    // alone would not reveal.
    poll();
    EXPECT_EQ(path(), "");
    EXPECT_FALSE(copy_->station.distressRxLog[0].is_used());
}

TEST_F(SimulatedStationMenuTest, TheKeyboardAloneReachesAnItem) {
    // In the controller window, where the trainee's keys go: Alt+R opens "&Rufe", I its
    // "Individual Call" submenu, U chooses "Urgency".
    copy_->main().activateWindow();
    // The click is sent to the controller window and not to the main window that owns the menu
    // bar, so the test also covers the way the key takes between them.
    QTest::keyClick(&copy_->windows->controllerWindow, Qt::Key_R, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_EQ(popup, calls_) << "Alt+R did not open the calls menu";
    QTest::keyClick(popup, Qt::Key_I);
    QWidget* submenu = QApplication::activePopupWidget();
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu, calls_) << "I did not open the Individual Call submenu";
    QTest::keyClick(submenu, Qt::Key_U);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
    // Unlike the routine call, the urgency call is pending before any poll and lies in
    // incomingCall.
    ASSERT_TRUE(copy_->station.callPending);
    EXPECT_EQ(copy_->station.incomingCall.category, CATEGORY_URGENCY);
    poll();
    EXPECT_EQ(path(), "RECEIVE");
}

}  // namespace
}  // namespace brelvan
