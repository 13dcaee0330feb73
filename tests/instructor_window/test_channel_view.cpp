// The channel view over a real exchange file: the rows decoded with the class list's names, a
// damaged record, the filters through their combo boxes, the distress colour, the alarm once
// for distress calls that arrive (never for those in the file at opening or paged back),
// paging back with "Ältere Rufe laden", the view file, and that the view writes nothing into
// the exchange folder.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "common/test_application.h"
#include "instructor_window/channel_view.h"
#include "instructor_window/exchange_fixture.h"
#include "station/clock.h"

namespace brelvan {
namespace {

// Runs a ChannelView against records appended to a temporary exchange file, or to an in-memory
// source whose reads a test can stop midway. The usual path is append, poll() to start a read,
// settle() until its rows are in the model, and then a look at the model, the widgets or the
// alarm's count. Reads run beside the window's thread, so rows looked at before settle() may still
// be the old ones. What a file holds when it is first seen and what is paged back counts as
// history; what later polls find added counts as arrived, and only that may ring the alarm.
constexpr const char* kAnna = "211111110";
constexpr const char* kBen = "211222220";
constexpr const char* kCoast = "002111240";

// Records in memory whose reads can be held, as a folder on a network share that stalls: a held
// refresh() waits until the source is released (a bounded while; then it notes that nobody
// released it and goes on).
class HeldSource final : public RecordSource {
  public:
    // Added bytes stay out of sight until the next refresh() moves size_, so a record added
    // between two polls belongs to the later one.
    void add(const EtherRecord& call) {
        const EtherBytes b = encode_ether(call);
        const std::lock_guard lock(mutex_);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    // Takes effect at the next refresh(); size() and read_at() are not held.
    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        const std::lock_guard lock(mutex_);
        held_ = false;
        // Wakes all waiters because refresh() and wait_held() share this one condition variable;
        // each checks its own predicate again.
        changed_.notify_all();
    }
    // Waits (bounded) until a read is inside the held refresh().
    bool wait_held() {
        std::unique_lock lock(mutex_);
        // Returns at once if a read is already waiting, since the predicate is tested before the
        // first wait. False means that no read came within 20 seconds.
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return waiting_; });
    }
    bool unreleased() const {
        const std::lock_guard lock(mutex_);
        return unreleased_;
    }
    int refreshes() const {
        const std::lock_guard lock(mutex_);
        return refreshes_;
    }

    int refresh() override {
        std::unique_lock lock(mutex_);
        // Counted before the hold, so a read that is still stalled is already in refreshes().
        ++refreshes_;
        if (held_) {
            // Set under the mutex before the notify, so wait_held() sees it whether it began to
            // wait earlier or comes later.
            waiting_ = true;
            changed_.notify_all();
            // wait_for gives up the mutex while it waits, so add(), release() and the getters
            // still work during a hold. After 20 seconds it goes on by itself, and a test that
            // blocks the releasing thread ends with unreleased_ set instead of hanging.
            if (!changed_.wait_for(lock, std::chrono::seconds(20), [this] { return !held_; }))
                unreleased_ = true;
            waiting_ = false;
        }
        // Taken after the hold, so bytes added while the read was stalled are part of it.
        size_ = bytes_.size();
        return 0;
    }
    std::uint64_t size() const override {
        const std::lock_guard lock(mutex_);
        return size_;
    }
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        const std::lock_guard lock(mutex_);
        // Needed before the subtraction below, which is unsigned: with size_ 100 and offset 120 it
        // would wrap to a huge number and the copy would run past the buffer.
        if (offset >= size_) return 0;
        // A read near the end is cut short. With size_ 100, offset 90 and room for 32 bytes, 10
        // are copied and 10 is returned.
        const std::size_t n = std::min<std::size_t>(bytes.size(), size_ - offset);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), n, bytes.begin());
        return n;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t> bytes_;
    // The length as of the last refresh(), so it may lag behind bytes_ but never exceeds it, as
    // bytes_ only grows.
    std::size_t size_ = 0;
    bool held_ = false;
    bool waiting_ = false;
    bool unreleased_ = false;
    int refreshes_ = 0;
};

// Each test makes its own view after filling the exchange file, so it decides which records are
// history. The view gets the class list, clock and alarm from here, and as a local of the test it
// is gone before them.
class ChannelViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        classList.add({kCoast, "Küstenfunk", ""});
        classList.add({kAnna, "Anna", "1"});
        classList.add({kBen, "Ben", "2"});
    }
    QString cell(const ChannelModel& m, int row, int column) const {
        // data() without a role asks for the display text, which is what the table shows.
        return m.data(m.index(row, column)).toString();
    }

    ExchangeFolder ether;
    // The fraction .5 is half a day, which gives the 12:00:00 expected in the Time column. The
    // clock moves only when it is told to, so the text is exact.
    FakeClock clock{46000.5};  // noon
    ClassList classList;
    CountingAlarm alarm;
};

TEST_F(ChannelViewTest, RowsAreDecodedWithTheClassListsNamesAndADamagedRecordIsShownAsSuch) {
    ether.append(individual(kAnna, kBen));
    EtherBytes broken = encode_ether(individual(kBen, kAnna));
    broken[31] = 77;  // a category outside the table
    // The raw bytes are appended rather than a record, so the damage reaches the file as it is.
    ether.append(broken);
    ether.append(distress(kBen));
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    const ChannelModel& m = view.model();
    ASSERT_EQ(m.rowCount(), 3);

    EXPECT_EQ(cell(m, 0, ChannelModel::From), "211111110 Anna");
    EXPECT_EQ(cell(m, 0, ChannelModel::To), "211222220 Ben");
    EXPECT_EQ(cell(m, 0, ChannelModel::Type), "individual");
    EXPECT_EQ(cell(m, 0, ChannelModel::Category), "Routine");
    EXPECT_EQ(cell(m, 0, ChannelModel::Channel), "72");
    EXPECT_EQ(cell(m, 0, ChannelModel::Time), "") << "in the file before the view opened";

    EXPECT_EQ(cell(m, 1, ChannelModel::Type), "beschädigt");
    EXPECT_FALSE(cell(m, 1, ChannelModel::Category).isEmpty()) << "what is wrong";
    // A damaged record has no position to show, so this column carries its bytes in hex.
    EXPECT_EQ(cell(m, 1, ChannelModel::Position), QString::fromStdString(hex_of(broken)));

    EXPECT_EQ(cell(m, 2, ChannelModel::From), "211222220 Ben");
    EXPECT_EQ(cell(m, 2, ChannelModel::To), "All Ships");
    EXPECT_EQ(cell(m, 2, ChannelModel::Type), "distress");
    EXPECT_EQ(cell(m, 2, ChannelModel::Nature), "Fire,Explosion");

    // A class list opened later names the rows already read.
    classList.add({"244556670", "Cleo", "3"});
    ether.append(individual("244556670", kAnna));
    view.poll();
    settle(view.model());
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(cell(m, 3, ChannelModel::From), "244556670 Cleo");
    EXPECT_EQ(cell(m, 3, ChannelModel::Time), "12:00:00") << "the time it was read";
}

TEST_F(ChannelViewTest, DistressCallsStandOutInRedWithReadableText) {
    CallForm relay;
    relay.call = "distress_relay";
    relay.from = kCoast;
    relay.distressMmsi = kBen;
    relay.nature = "sinking";
    CallForm ack;
    ack.call = "distress_ack";
    ack.from = kCoast;
    ack.distressMmsi = kBen;
    // The cases are appended in this order, so row r of the model is cases[r]; the loop below
    // relies on that.
    const struct {
        const char* name;
        EtherRecord call;
        bool red;
    } cases[] = {
        {"individual", individual(kAnna, kBen), false},
        {"distress", distress(kBen), true},
        {"distress relay", call_of(relay), true},
        {"distress acknowledgement", call_of(ack), true},
    };
    for (const auto& c : cases)
        ether.append(c.call);
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    const ChannelModel& m = view.model();
    ASSERT_EQ(m.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(cases[r].name);
        const QVariant background = m.data(m.index(r, ChannelModel::Type), Qt::BackgroundRole);
        const QVariant text = m.data(m.index(r, ChannelModel::Type), Qt::ForegroundRole);
        if (!cases[r].red) {
            // An invalid variant means that the model names no colour and the table keeps its
            // usual one.
            EXPECT_FALSE(background.isValid());
            continue;
        }
        const QColor b = background.value<QColor>();
        const QColor t = text.value<QColor>();
        // Red must be more than twice the green. A dark red of 160, 20, 20 passes with 160 > 40,
        // while an orange with red 200 and green 120 fails, as 200 is not above 240.
        EXPECT_GT(b.red(), 2 * b.green()) << "red";
        // Lightness runs from 0 to 255. White text has 255 and a red of 160, 0, 0 has 80, a
        // distance of 175.
        EXPECT_GT(t.lightness() - b.lightness(), 100) << "light text on the dark red";
    }
}

TEST_F(ChannelViewTest, TheAlarmSoundsOnceForDistressCallsThatArriveOnly) {
    ether.append(distress(kBen));  // in the file before: no alarm
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    EXPECT_EQ(alarm.rings, 0);

    ether.append(individual(kAnna, kBen));
    view.poll();
    settle(view.model());
    EXPECT_EQ(alarm.rings, 0) << "no distress call";

    // Two distress calls with another call between them go into one poll, so a ring for each
    // distress call would give 2 instead of 1.
    ether.append(distress(kAnna));
    ether.append(individual(kAnna, kBen));
    ether.append(distress(kBen));
    view.poll();
    settle(view.model());
    EXPECT_EQ(alarm.rings, 1) << "once for the calls of one poll";
    view.poll();
    settle(view.model());
    // rings is a running total, so staying at 1 means that this poll added none.
    EXPECT_EQ(alarm.rings, 1) << "nothing new";
}

TEST_F(ChannelViewTest, AFileThatAppearsLaterIsReadFromItsEndWithoutAnAlarm) {
    std::filesystem::remove(ether.file);
    ChannelView view(clock, classList, &alarm);
    QSignalSpy arrived(&view.model(), &ChannelModel::calls_arrived);
    view.open_folder(ether.qpath());
    settle(view.model());
    // A poll while there is still no file must do no harm and must not count as having seen the
    // file.
    view.poll();
    settle(view.model());
    ether.append(distress(kBen));  // written before the view first sees the file
    view.poll();
    settle(view.model());
    ASSERT_EQ(view.model().rowCount(), 1);
    EXPECT_EQ(alarm.rings, 0);
    EXPECT_EQ(arrived.count(), 0) << "not a call that arrived";
    // The same kind of call again, but now the view knows the file, so this one counts as arrived
    // and rings.
    ether.append(distress(kAnna));
    view.poll();
    settle(view.model());
    EXPECT_EQ(alarm.rings, 1);
    EXPECT_EQ(arrived.count(), 1);
}

TEST_F(ChannelViewTest, PagingBackReadsTheWholeFileWithoutAnAlarm) {
    // Two full blocks and 10 more: the view opens with one block, the first page back makes it
    // two, and the second brings only the 10 that remain.
    const std::size_t total = 2 * ChannelLog::kBlockRecords + 10;
    // Put first so that it is read only by the last page back, where a wrongly rung alarm would
    // show.
    ether.append(distress(kBen));  // the file's first record
    for (std::size_t i = 1; i < total; ++i)
        ether.append(individual(kAnna, kBen));
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    const ChannelModel& m = view.model();
    EXPECT_EQ(m.rowCount(), static_cast<int>(ChannelLog::kBlockRecords)) << "opens at the end";
    ASSERT_TRUE(view.older_button()->isEnabled());

    view.older_button()->click();

    settle(view.model());
    EXPECT_EQ(m.rowCount(), static_cast<int>(2 * ChannelLog::kBlockRecords));
    view.older_button()->click();
    settle(view.model());
    ASSERT_EQ(m.rowCount(), static_cast<int>(total));
    // index is the record's place in the file, so 0 in the first row proves that paging reached
    // the beginning.
    EXPECT_EQ(m.row_at(0)->index, 0u);
    EXPECT_EQ(cell(m, 0, ChannelModel::Type), "distress");
    EXPECT_FALSE(view.older_button()->isEnabled()) << "at the file's start";
    EXPECT_EQ(alarm.rings, 0) << "a distress call paged back has not arrived";
}

TEST_F(ChannelViewTest, ScrollingToTheTopPagesBack) {
    for (std::size_t i = 0; i < ChannelLog::kBlockRecords + 5; ++i)
        ether.append(individual(kAnna, kBen));
    ChannelView view(clock, classList, &alarm);
    view.resize(600, 300);
    // The scroll bar has a range only once the table is shown and laid out, hence the fixed size
    // and the processEvents() below.
    view.show();
    view.open_folder(ether.qpath());
    settle(view.model());
    QCoreApplication::processEvents();
    ASSERT_EQ(view.model().rowCount(), static_cast<int>(ChannelLog::kBlockRecords));
    QScrollBar* bar = view.table()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "opens at the end";
    // Moves the bar as a user's action would; reaching the top is what asks for the older block.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();  // the page back it asks for
    settle(view.model());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.model().rowCount(), static_cast<int>(ChannelLog::kBlockRecords + 5));
    // The 5 older rows go in above. A bar still at its minimum would mean that the view had jumped
    // to them.
    EXPECT_GT(bar->value(), bar->minimum()) << "the rows seen before stay in view";
}

TEST_F(ChannelViewTest, TheCombosFilterByStationAndByCallType) {
    ether.append(individual(kAnna, kBen));
    ether.append(individual(kBen, kCoast));
    ether.append(distress(kBen));
    CallForm test;
    test.call = "test";
    test.from = kAnna;
    test.to = kCoast;
    ether.append(call_of(test));
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    const ChannelModel& m = view.model();
    QComboBox* station = view.station_filter();
    QComboBox* kind = view.kind_filter();

    // The rows are indexes in the file. A station matches as sender or as addressee: kBen is
    // addressed in 0 and sends 1 and 2, kCoast is only addressed. The last case is empty because
    // the one distress call, row 2, comes from kBen.
    const struct {
        const char* station;  // nullptr: every station
        const char* kind;     // nullptr: every kind
        std::vector<std::uint64_t> rows;
    } cases[] = {
        {nullptr, nullptr, {0, 1, 2, 3}}, {kAnna, nullptr, {0, 3}},
        {kBen, nullptr, {0, 1, 2}},       {kCoast, nullptr, {1, 3}},
        {nullptr, "individual", {0, 1}},  {nullptr, "distress", {2}},
        {kBen, "individual", {0, 1}},     {kAnna, "distress", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.station ? c.station : "all") + " " + (c.kind ? c.kind : "all"));
        // Looked up by the item's data, the bare number, because the visible text also carries the
        // name. Entry 0 stands for all, and findData gives -1 for a station that is not listed,
        // which the check below catches.
        const int s = c.station ? station->findData(QString::fromLatin1(c.station)) : 0;
        const int k = c.kind ? kind->findText(QString::fromLatin1(c.kind)) : 0;
        ASSERT_GE(s, 0);
        ASSERT_GE(k, 0);
        // Both filters stay in force together. Setting one after the other passes through a
        // mixture of the old and new case, so the rows are read only after both are set.
        station->setCurrentIndex(s);
        kind->setCurrentIndex(k);
        std::vector<std::uint64_t> shown;
        for (int r = 0; r < m.rowCount(); ++r)
            shown.push_back(m.row_at(r)->index);
        EXPECT_EQ(shown, c.rows);
    }
    EXPECT_EQ(station->itemText(station->findData(QString::fromLatin1(kAnna))), "211111110 Anna");
}

TEST_F(ChannelViewTest, TheStationsHeardShowNameLastCallAndLastResult) {
    ether.append(individual(kAnna, kBen));
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    ether.append(distress(kAnna));
    view.poll();
    settle(view.model());
    view.set_last_result(kAnna, QStringLiteral("bestanden 5/5"));
    const QTableWidget* heard = view.heard_table();
    // kBen is only called, so he has no row. The distress call has also replaced the earlier
    // individual call as kAnna's last.
    ASSERT_EQ(heard->rowCount(), 1) << "only senders are stations heard";
    EXPECT_EQ(heard->item(0, 0)->text(), kAnna);
    EXPECT_EQ(heard->item(0, 1)->text(), "Anna");
    EXPECT_EQ(heard->item(0, 2)->text(), "12:00:00 distress");
    EXPECT_EQ(heard->item(0, 3)->text(), "bestanden 5/5");
}

TEST_F(ChannelViewTest, NewCallsAreHandedOnAndTheViewFileFollowsTheRows) {
    // The view file lies next to the exchange folder, not in it.
    const std::filesystem::path viewFile =
        ether.folder.path().parent_path() / (ether.folder.path().filename().string() + ".view");
    // The variable is set only around the view's construction and removed straight after, so views
    // made later in the same process do not write to this file.
    qputenv("BRELVAN_INSTRUCTOR_VIEW_FILE", QByteArray::fromStdString(viewFile.string()));
    ether.append(individual(kAnna, kBen));
    ChannelView view(clock, classList, &alarm);
    qunsetenv("BRELVAN_INSTRUCTOR_VIEW_FILE");
    QSignalSpy arrived(&view.model(), &ChannelModel::calls_arrived);
    view.open_folder(ether.qpath());
    settle(view.model());
    EXPECT_EQ(arrived.count(), 0);
    // A record of zero bytes does not decode; it gets a row, but it is left out of the calls
    // handed on.
    ether.append(EtherBytes{});
    ether.append(distress(kBen));
    view.poll();
    settle(view.model());
    ASSERT_EQ(arrived.count(), 1);
    const auto calls = arrived.at(0).at(0).value<std::vector<EtherRecord>>();
    ASSERT_EQ(calls.size(), 1u) << "the damaged record is not handed on";
    EXPECT_EQ(calls[0].sender, kBen);

    const std::vector<char> bytes = file_bytes(viewFile);
    const QStringList lines = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Removed before the lines are checked, so a failed check on them leaves no file behind.
    std::filesystem::remove(viewFile);
    ASSERT_EQ(lines.size(), 3);
    // A line starts with the record's index, and the columns follow, parted by bars. The damaged
    // record keeps its index 1, so the distress call after it is 2.
    EXPECT_TRUE(lines[0].startsWith("0 | 211111110 Anna | 211222220 Ben | individual | Routine"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("1 | ") && lines[1].contains("beschädigt"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2 | 211222220 Ben | All Ships | distress"))
        << lines[2].toStdString();
}

TEST_F(ChannelViewTest, TheViewWritesNothingIntoTheExchangeFolder) {
    ether.append(individual(kAnna, kBen));
    const std::vector<char> before = file_bytes(ether.file);
    {
        // The block destroys the view before the folder is looked at, so anything written on
        // closing would be found too.
        ChannelView view(clock, classList, &alarm);
        view.open_folder(ether.qpath());
        settle(view.model());
        view.poll();
        settle(view.model());
        view.page_back();
        settle(view.model());
        view.kind_filter()->setCurrentIndex(2);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ether.folder.path()))
        names.push_back(entry.path().filename().string());
    // Comparing the whole list also catches a lock, temporary or settings file left beside the
    // exchange file.
    EXPECT_EQ(names, std::vector<std::string>{"AETER.DAT"});
    EXPECT_EQ(file_bytes(ether.file), before);

    // A folder without an exchange file: the view waits for one and makes none.
    std::filesystem::remove(ether.file);
    ChannelView view(clock, classList, &alarm);
    view.open_folder(ether.qpath());
    settle(view.model());
    view.poll();
    settle(view.model());
    EXPECT_FALSE(std::filesystem::exists(ether.file));
    EXPECT_EQ(view.model().rowCount(), 0);
}

TEST_F(ChannelViewTest, AStalledReadLeavesTheWindowFreeAndItsRowsComeOnceItGoesOn) {
    auto source = std::make_shared<HeldSource>();
    source->add(individual(kAnna, kBen));
    ChannelView view(clock, classList, &alarm);
    view.open_source(source, QStringLiteral("held"));
    settle(view.model());
    ASSERT_EQ(view.model().rowCount(), 1);

    source->add(distress(kBen));
    // Held only after the opening read has been settled; otherwise that read would be the one to
    // stall.
    source->hold();
    // Polled on the model itself because its result tells whether a read was started: true here,
    // false for the second call while the first is still out.
    ASSERT_TRUE(view.model().poll());
    ASSERT_TRUE(source->wait_held()) << "the read is out";
    EXPECT_FALSE(view.model().poll()) << "a tick while the read is out is left out";
    // The window's own event loop goes on meanwhile: its timer is what lets the read go on.
    int rowsWhileHeld = -1;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Runs on the window's thread while the read is stalled, so it records that the loop is
        // alive and that the new row is not in yet.
        rowsWhileHeld = view.model().rowCount();
        source->release();
    });
    // Connected after the lambda, and slots run in the order of connection, so once the spy has
    // counted the signal the release has already happened.
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(0);
    ASSERT_TRUE(fired.wait(20000));
    EXPECT_EQ(rowsWhileHeld, 1);
    settle(view.model());
    EXPECT_FALSE(source->unreleased()) << "the read held the window's thread";
    ASSERT_EQ(view.model().rowCount(), 2);
    EXPECT_EQ(cell(view.model(), 1, ChannelModel::Type), "distress");
    EXPECT_EQ(alarm.rings, 1);
    // One refresh for the open and one for the accepted poll. Had the refused tick been queued,
    // there would be 3.
    EXPECT_EQ(source->refreshes(), 2) << "the open and one poll: the tick left out is not queued";
}

TEST_F(ChannelViewTest, AReadOutWhenAnotherSourceIsChosenOrTheViewClosesIsDropped) {
    auto source = std::make_shared<HeldSource>();
    source->add(individual(kAnna, kBen));
    // The folder has one record from kBen, the held source one from kAnna, so the sender in row 0
    // tells which source a row came from.
    ether.append(individual(kBen, kCoast));
    {
        ChannelView view(clock, classList, &alarm);
        view.open_source(source, QStringLiteral("held"));
        settle(view.model());
        source->add(distress(kAnna));
        source->hold();
        ASSERT_TRUE(view.model().poll());
        ASSERT_TRUE(source->wait_held());
        view.open_folder(ether.qpath());  // while the read of the source is out
        // Released only after the switch, so the old read is sure to finish when the view has
        // already moved on to the folder.
        source->release();
        settle(view.model());
        ASSERT_EQ(view.model().rowCount(), 1) << "the folder's rows only";
        EXPECT_EQ(cell(view.model(), 0, ChannelModel::From), "211222220 Ben");
        EXPECT_EQ(alarm.rings, 0) << "the distress call of the source let go is not shown";
        // The stations heard are checked as well as the rows: kAnna would appear here if the
        // dropped read had still reached the log.
        ASSERT_EQ(view.model().log()->heard().size(), 1u);
        EXPECT_EQ(view.model().log()->heard().begin()->first, kBen);

        // Closed with a read out: its rows go nowhere.
        view.open_source(source, QStringLiteral("held"));
        // On this second opening the distress call from kAnna is already in the source, so it is
        // history and does not ring.
        settle(view.model());
        source->add(distress(kBen));
        source->hold();
        ASSERT_TRUE(view.model().poll());
        ASSERT_TRUE(source->wait_held());
        // The read may finish before, during or after the view's destruction at the end of this
        // block; its distress call must not ring in any of these cases.
        source->release();
    }
    // Both held reads were let go by release(), not by the 20 second limit, so neither the switch
    // nor the closing had blocked this thread.
    EXPECT_FALSE(source->unreleased());
    EXPECT_EQ(alarm.rings, 0);
}

}  // namespace
}  // namespace brelvan
