// The step-through view on a short recorded session and a fake clock: the picture at each
// moment is the screen the trainee saw then, play follows the clock, pause holds, the slider
// jumps, and a journal that cannot be replayed is told.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "instructor_window/replay_view.h"
#include "tools/screen_script/debrief_report.h"
#include "tools/support/recorded_session.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Three screens a second apart: the channel, the menu, DSC CALLS; then back to the channel.
constexpr const char* kSession = "wait 1\nMENU\nwait 1\nENT\nwait 1\nSOFT1\nwait 1\n";

QImage same_format(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

class ReplayViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session_ = record_session(kSession, temp_.path());
        ASSERT_EQ(session_.refusedLines, 0);
        ASSERT_GE(session_.screens.size(), 4u);
    }
    // The view with the session's journal loaded, waited for.
    void load(ReplayView& view, const fs::path& journal) {
        QSignalSpy ready(&view, &ReplayView::frames_ready);
        view.load_journal(journal);
        ASSERT_TRUE(ready.wait(60000));
        ASSERT_TRUE(view.ready());
    }
    QString time_shown(ReplayView& view) { return view.findChild<QLabel*>("ReplayTime")->text(); }

    QApplication& app_ = test_application();
    TempFolder temp_;
    FakeClock clock_{46377.5};
    RecordedSession session_;
};

TEST_F(ReplayViewTest, ThePictureAtEachMomentIsTheScreenTheTraineeSawThen) {
    ReplayView view(clock_);
    load(view, session_.journal);
    EXPECT_EQ(view.length_ms(), session_.events.back().tMs);
    QImage previous;
    for (const RecordedScreen& screen : session_.screens) {
        SCOPED_TRACE(screen.path);
        view.seek(screen.tMs);
        ASSERT_FALSE(view.picture().isNull());
        if (screen.drawnAtStep) {
            EXPECT_TRUE(same_format(view.picture()) == same_format(screen.picture));
        }
        // The screens differ, and so do their pictures.
        EXPECT_FALSE(same_format(view.picture()) == previous);
        previous = same_format(view.picture());
    }
    // Between two screens: still the earlier one.
    view.seek(session_.screens[1].tMs + 500);
    EXPECT_TRUE(same_format(view.picture()) == same_format(session_.screens[1].picture));

    // Shown three times as large, each LCD pixel a block of 3 x 3 of its colour.
    const QPixmap shown = view.findChild<QLabel*>("ReplayPicture")->pixmap();
    ASSERT_EQ(shown.size(), view.picture().size() * 3);
    const QImage big = same_format(shown.toImage());
    const QImage lcd = same_format(view.picture());
    for (int y = 0; y < lcd.height(); y += 7)
        for (int x = 0; x < lcd.width(); x += 5)
            for (int d = 0; d < 9; ++d)
                ASSERT_EQ(big.pixel(3 * x + d % 3, 3 * y + d / 3), lcd.pixel(x, y))
                    << x << "," << y;
}

TEST_F(ReplayViewTest, PlayFollowsTheClockPauseHoldsAndTheSliderJumps) {
    ReplayView view(clock_);
    load(view, session_.journal);
    QSlider* slider = view.findChild<QSlider*>("ReplaySlider");
    EXPECT_EQ(view.position_ms(), 0);
    EXPECT_EQ(slider->maximum(), view.length_ms());
    const QImage start = same_format(view.picture());

    view.findChild<QPushButton*>("PlayButton")->click();
    EXPECT_TRUE(view.playing());
    clock_.advance_seconds(1.25);
    view.advance();
    EXPECT_EQ(view.position_ms(), 1250);
    EXPECT_EQ(slider->value(), 1250);
    EXPECT_EQ(time_shown(view).toStdString(),
              session_time_text(1250) + " / " + session_time_text(view.length_ms()));
    EXPECT_FALSE(same_format(view.picture()) == start);  // the menu came at 1 s

    view.findChild<QPushButton*>("PauseButton")->click();
    EXPECT_FALSE(view.playing());
    clock_.advance_seconds(2);
    view.advance();
    EXPECT_EQ(view.position_ms(), 1250);

    // Played on from where it stood, not from where the clock went meanwhile.
    view.play();
    clock_.advance_seconds(0.5);
    view.advance();
    EXPECT_EQ(view.position_ms(), 1750);
    view.pause();

    // The slider jumps, back and forth.
    for (const RecordedScreen& screen : {session_.screens[2], session_.screens[0]}) {
        slider->setValue(static_cast<int>(screen.tMs));
        EXPECT_EQ(view.position_ms(), screen.tMs);
        EXPECT_TRUE(same_format(view.picture()) == same_format(screen.picture)) << screen.path;
    }

    // At the end it stops by itself.
    view.play();
    clock_.advance_seconds(3600);
    view.advance();
    EXPECT_EQ(view.position_ms(), view.length_ms());
    EXPECT_FALSE(view.playing());
}

TEST_F(ReplayViewTest, AJournalThatCannotBeReplayedIsToldAndNothingPlays) {
    const fs::path damaged = temp_.path() / "kaputt.jsonl";
    std::ofstream(damaged) << "\x01\x02 nichts\n";
    ReplayView view(clock_);
    load(view, damaged);
    EXPECT_EQ(view.frame_count(), 0u);
    EXPECT_TRUE(
        view.findChild<QLabel*>("ReplayStatus")->text().contains("keine lesbaren Ereignisse"));
    view.play();
    EXPECT_FALSE(view.playing());
    EXPECT_TRUE(view.picture().isNull());
}

TEST_F(ReplayViewTest, AReplayGivenUpForAnotherNeverShowsUp) {
    const fs::path damaged = temp_.path() / "kaputt.jsonl";
    std::ofstream(damaged) << "kein Journal\n";
    ReplayView view(clock_);
    QSignalSpy ready(&view, &ReplayView::frames_ready);
    view.load_journal(session_.journal);
    view.load_journal(damaged);
    EXPECT_FALSE(view.ready());
    ASSERT_TRUE(ready.wait(60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(view.frame_count(), 0u);
    EXPECT_TRUE(view.findChild<QLabel*>("ReplayStatus")->text().contains("keine lesbaren"));

    // Gone while a replay is computed: the thread is stopped with the view.
    auto leaving = std::make_unique<ReplayView>(clock_);
    leaving->load_journal(session_.journal);
    EXPECT_FALSE(leaving->ready());
    leaving.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 1);
}

}  // namespace
}  // namespace brelvan
