// The settings dialog "Einstellungen" and the reset dialog, driven through their widgets on a
// running copy of the program: what they show, what OK, Abort, Reset and Abbruch do to the
// station, the controller and the configuration file, and what the next start reads back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "controller/controller.h"
#include "panel/core/writers.h"
#include "shell/settings_values.h"
#include "shell/support/program_test.h"
#include "shell/tfrm_einstellungen.h"
#include "shell/tfrm_reset.h"
#include "station/config_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// The name must match the object name set in the dialog, and the class must fit as well. A miss is
// reported as a failed expectation and null is returned, so the test function itself is not left
// here.
template <class W>
W* child(QWidget* dialog, const char* name) {
    W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The button's handlers run before click() returns. A button that opens a modal dialog therefore
// keeps this call waiting until that dialog has ended, which is why such clicks are handed to
// with_modal_dialog.
void click(QWidget* dialog, const char* button) {
    if (auto* b = child<QPushButton>(dialog, button)) b->click();
}

class SettingsDialogTest : public ProgramTest {
  protected:
    // "&Einstellungen" with the dialog handled by `use` (which ends it with OK or Abort).
    void settings(RunningCopy& copy, const std::function<void(QWidget*)>& use) {
        with_modal_dialog(use, [&] { copy.main().show_settings(); });
    }
    // Inside the settings dialog: "Reset", with the reset dialog handled by `use`.
    static void reset(QWidget* settingsDialog, const std::function<void(QWidget*)>& use) {
        // Meant to be called from a handler given to settings(), while the settings dialog is
        // still open. That dialog stays open afterwards, and the handler still has to end it.
        with_modal_dialog(use, [&] { click(settingsDialog, "ResetButton"); });
    }

    // Reads the file afresh on each call, so the checks see what has reached the disk and not what
    // the program holds in memory.
    IniFile stored() const {
        IniFile file;
        file.load(config_path());
        return file;
    }

    // Ticks until the keys queued (the start-up's keyless ones too) have been taken.
    static void tick(RunningCopy& copy) {
        // At least one tick is made even with an empty queue, since callers also use this to have
        // the display drawn again.
        Controller& controller = copy.windows->controller;
        do {
            controller.SessionTimerTimer();
        } while (!controller.state().keyBuffer.empty());
    }
};

TEST(SettingsValues, VersionLinesAndTheMaskedMmsi) {
    // The stored text ends in "#n", which the shown line leaves out. The \xF6 is an o with two
    // dots as a single Latin-1 byte.
    EXPECT_EQ(version_line(kControllerVersionTexts[4]),
              "323 gelieferte Version, bei Individual Call Routine/Safety/Urgency m\xF6gl.");
    const int listed[] = {5, 4, 6, 1, 2, 3};  // the version of each line, top to bottom
    for (int line = 0; line < 6; ++line) {
        EXPECT_EQ(version_of(kControllerVersionTexts[static_cast<std::size_t>(line)]),
                  listed[line]);
        EXPECT_EQ(version_index(listed[line]), line);
    }
    // A version that no line stands for gives -1.
    EXPECT_EQ(version_index(7), -1);

    // The entry field has nine places and shows each blank as an underscore: five digits and four
    // blanks become "21123____".
    EXPECT_EQ(mmsi_for_entry("21123    "), QStringLiteral("21123____"));
    // A character that is no digit leaves a gap in its own place, and a short number is filled up
    // to nine: three places from the text and six more underscores.
    EXPECT_EQ(mmsi_for_entry("2x1"), QStringLiteral("2_1______"));
    // On the way back a gap becomes a blank and the digits behind it do not move up, so a number
    // with a hole cannot pass for a shorter whole one.
    EXPECT_EQ(mmsi_from_entry(QStringLiteral("21_23____")), "21 23    ");
    EXPECT_EQ(mmsi_from_entry(QStringLiteral("211234560")), "211234560");
}

TEST_F(SettingsDialogTest, TheDialogShowsTheStationsValues) {
    // Written before the start, because the program takes its settings from the file when it
    // starts. No COLOR is given, so the dialog must show the standard yellow.
    write_file(config_path(),
               "[Computer]\r\nAeterPath=/srv/ether/\r\n"
               "[CONTROLLER]\r\nMMSI=211555550\r\nVersion=2\r\nUTC=-3\r\nGPS=Ja\r\n"
               "KEYBEEP=Nein\r\nOTHERBEEP=Ja\r\n");
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen"));
        auto* pages = child<QTabWidget>(dialog, "Pages");
        // An ASSERT ends only the function it stands in, here the handler and not the whole test.
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("Controller"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("Computer"));
        EXPECT_EQ(pages->tabText(2), QStringLiteral("Online-Kurs"));
        EXPECT_EQ(pages->currentIndex(), 0);

        auto* version = child<QComboBox>(dialog, "VersionBox");
        ASSERT_NE(version, nullptr);
        ASSERT_EQ(version->count(), 6);
        // Version=2 in the file belongs to the fifth line of the list, index 4.
        EXPECT_EQ(version->currentText(),
                  QString::fromUtf8("323 gelieferte Version, bei Individual Call "
                                    "Routine/Safety/Urgency mögl."));
        // The six lines in their order, each without its "#n"; the chosen line's n is the
        // version taken over.
        const char* lines[] = {
            "423 gem. Handbuch M423",
            "423 gelieferte Version, bei Indiviual Call u. Group Call nur Routine mögl",
            "423 Prüfungsversion des XAV mit DISTRESS RELAY",
            "323 gem. Handbuch M323",
            "323 gelieferte Version, bei Individual Call Routine/Safety/Urgency mögl.",
            "323 Prüfungsversion des XMOV mit DISTRESS RELAY"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(version->itemText(i), QString::fromUtf8(lines[i])) << i;

        // displayText() is what the user sees in the field, including any signs the field puts in
        // for empty places.
        EXPECT_EQ(child<QLineEdit>(dialog, "MMSIEdit")->displayText(), QStringLiteral("211555550"));
        auto* utc = child<QSpinBox>(dialog, "UtcSpin");
        EXPECT_EQ(utc->value(), -3);
        EXPECT_EQ(utc->minimum(), -23);
        EXPECT_EQ(utc->maximum(), 23);
        EXPECT_TRUE(child<QCheckBox>(dialog, "GpsBox")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dialog, "YellowButton")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "KeyBeepBox")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(dialog, "SignalBox")->isChecked());
        EXPECT_EQ(child<QLineEdit>(dialog, "ExchangeEdit")->text(), QStringLiteral("/srv/ether/"));
        auto* config = child<QLineEdit>(dialog, "ConfigEdit");
        EXPECT_TRUE(config->isReadOnly());
        EXPECT_EQ(config->text(), QString::fromStdString(config_path().string()));
        // The tool tip repeats the whole path, which can be longer than the field is wide.
        EXPECT_EQ(config->toolTip(), config->text());

        // The page is no setting: it is remembered although the dialog is ended with Abort.
        pages->setCurrentIndex(1);
        click(dialog, "AbortButton");
    });
    // The dialog opens again where it was left.
    settings(*copy, [&](QWidget* dialog) {
        EXPECT_EQ(child<QTabWidget>(dialog, "Pages")->currentIndex(), 1);
        click(dialog, "AbortButton");
    });
}

TEST_F(SettingsDialogTest, WhiteTakesEffectAndIsStoredAtOnce) {
    auto copy = start({"/EXTRAS"});
    ASSERT_FALSE(copy->main().black_white());
    settings(*copy, [&](QWidget* dialog) {
        // A real click, unlike setChecked(), also sends the button's clicked signal, as it would
        // for a user.
        child<QRadioButton>(dialog, "WhiteButton")->click();
        child<QSpinBox>(dialog, "UtcSpin")->setValue(2);
        child<QCheckBox>(dialog, "SignalBox")->setChecked(false);
        click(dialog, "OkButton");
    });
    EXPECT_TRUE(copy->main().black_white());
    EXPECT_EQ(copy->station.settings.displayColour, 1);
    EXPECT_EQ(copy->windows->lcd.background(), kWhite);
    // The display is drawn again by the controller's tick, so the pixel can be judged only after
    // one; the background colour itself has already changed.
    tick(*copy);
    EXPECT_EQ(copy->windows->surface.image().pixel(199, 80), qRgb(255, 255, 255));
    // Taking over a new colour must not shut the program down.
    EXPECT_FALSE(copy->main().shut_down_done());
    const IniFile file = stored();
    EXPECT_EQ(file.get("CONTROLLER", "COLOR"), "1");
    EXPECT_EQ(file.get("CONTROLLER", "UTC"), "2");
    EXPECT_EQ(file.get("CONTROLLER", "OTHERBEEP"), "Nein");
    // Nothing touched the key beep, so it is stored with its standard value; the exchange folder
    // is likewise written without having been changed.
    EXPECT_EQ(file.get("CONTROLLER", "KEYBEEP"), "Ja");
    EXPECT_TRUE(file.get("Computer", "AeterPath").has_value());

    // And back: "gelb" unticks S/W.
    settings(*copy, [&](QWidget* dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "WhiteButton")->isChecked());
        child<QRadioButton>(dialog, "YellowButton")->click();
        click(dialog, "OkButton");
    });
    EXPECT_FALSE(copy->main().black_white());
    EXPECT_EQ(copy->windows->lcd.background(), kYellow);
    EXPECT_EQ(stored().get("CONTROLLER", "COLOR"), "0");
}

TEST_F(SettingsDialogTest, AbortTakesNothingOver) {
    write_file(config_path(), "[CONTROLLER]\r\nMMSI=211555550\r\n");
    auto copy = start();
    // Read after the start, so that anything the start itself writes does not count as a change
    // made by the dialog.
    const std::string before = read_file(config_path());
    settings(*copy, [&](QWidget* dialog) {
        auto* mmsi = child<QLineEdit>(dialog, "MMSIEdit");
        mmsi->clear();
        // Typed key by key, so the digits pass through the field's own input rules as a user's
        // would.
        QTest::keyClicks(mmsi, "244000000");
        child<QComboBox>(dialog, "VersionBox")->setCurrentIndex(3);
        child<QRadioButton>(dialog, "WhiteButton")->click();
        click(dialog, "AbortButton");
    });
    EXPECT_EQ(copy->station.ownMmsi, "211555550");
    EXPECT_EQ(copy->station.settings.controllerVersion, 6);
    EXPECT_EQ(copy->station.settings.displayColour, 0);
    EXPECT_EQ(read_file(config_path()), before);
    EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra4   211555550"));
}

// A blank or partly filled MMSI would change the station's number to one nobody can call:
// OK says so and keeps the dialog open, with nothing taken over.
TEST_F(SettingsDialogTest, ABlankOrPartlyFilledMmsiIsRefusedAndTheDialogStaysOpen) {
    write_file(config_path(), "[CONTROLLER]\r\nMMSI=211555550\r\n");
    auto copy = start();
    // Nothing at all; the five digits 21123, once the x and the dash are turned away; and eight
    // digits, just one short.
    for (const char* typed : {"", "21x1-23", "21112345"}) {
        SCOPED_TRACE(std::string("typed: ") + typed);
        settings(*copy, [&](QWidget* dialog) {
            auto* mmsi = child<QLineEdit>(dialog, "MMSIEdit");
            mmsi->clear();
            // The typed digits go in at the cursor. From the first place on they fill the field
            // without a gap in front.
            mmsi->setCursorPosition(0);
            QTest::keyClicks(mmsi, typed);  // only digits are taken
            // Changed along with the number, to show that a refused OK takes over nothing at all
            // and not merely leaves the MMSI out.
            child<QCheckBox>(dialog, "GpsBox")->setChecked(true);
            QString told;
            // The refusal is a modal box opened by the OK button, so the click does not return
            // until the handler has read the text and closed the box. Only then can the text be
            // compared.
            with_modal_dialog(
                [&](QWidget* refusal) {
                    EXPECT_EQ(refusal->objectName(), QStringLiteral("MmsiRefusal"));
                    if (auto* box = qobject_cast<QMessageBox*>(refusal)) told = box->text();
                    refusal->close();
                },
                [&] { click(dialog, "OkButton"); });
            EXPECT_EQ(told, QString::fromUtf8(kIncompleteMmsiMessage));
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
            // The refused OK has not ended the dialog, so the handler has to end it, or
            // show_settings() would not come back.
            click(dialog, "AbortButton");
        });
        EXPECT_EQ(copy->station.ownMmsi, "211555550");
        EXPECT_FALSE(copy->station.settings.gpsPresent) << "nothing was taken over";
        EXPECT_EQ(stored().get("CONTROLLER", "MMSI"), "211555550");
        EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra4   211555550"));
    }
    // Nine digits are taken.
    settings(*copy, [&](QWidget* dialog) {
        auto* mmsi = child<QLineEdit>(dialog, "MMSIEdit");
        mmsi->clear();
        mmsi->setCursorPosition(0);
        QTest::keyClicks(mmsi, "211234560");
        click(dialog, "OkButton");
    });
    EXPECT_EQ(copy->station.ownMmsi, "211234560");
    EXPECT_EQ(stored().get("CONTROLLER", "MMSI"), "211234560");
}

// Nine places are not enough, all of them must be digits: nine blanks fail and so does a number
// filled up with blanks. Leading zeros count as digits, and ten digits are too many.
TEST(SettingsValues, OnlyNineDigitsAreACompleteMmsi) {
    EXPECT_TRUE(complete_mmsi("211234560"));
    EXPECT_TRUE(complete_mmsi("002112345"));
    EXPECT_FALSE(complete_mmsi("         "));
    EXPECT_FALSE(complete_mmsi("21123    "));
    EXPECT_FALSE(complete_mmsi("2112345600"));
    EXPECT_FALSE(complete_mmsi(""));
}

TEST_F(SettingsDialogTest, ANewMmsiAndVersionReachTheControllerAtOnceAndStay) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    settings(*copy, [&](QWidget* dialog) {
        auto* mmsi = child<QLineEdit>(dialog, "MMSIEdit");
        mmsi->clear();
        QTest::keyClicks(mmsi, "244123450");
        child<QComboBox>(dialog, "VersionBox")->setCurrentIndex(4);  // version 2
        click(dialog, "OkButton");
    });
    EXPECT_EQ(copy->station.settings.controllerVersion, 2);
    // The title follows both values: versions 2 and 3 show Kolvra3 in these tests, version 6 shows
    // Kolvra4.
    EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra3   244123450"));

    // DSC CALLS of version 2 has no Distress Relay (version 6 began with it).
    controller.path().set("M0");
    // The tick lets the controller build the menu for the path just set; before it, the menu view
    // can still be that of the earlier path.
    tick(*copy);
    EXPECT_EQ(menu_item(controller.state().menuView.items, 0), "Individual Call>");

    // Returning to the controller window reads the stored MMSI again: it is the new one.
    QMdiArea* frame = copy->main().frame();
    // Going to another window and back is what makes the controller window active anew. The second
    // window exists only for this.
    QWidget otherWindow;
    QMdiSubWindow* other = frame->addSubWindow(&otherWindow);
    other->show();
    frame->setActiveSubWindow(copy->main().controller_sub_window());
    EXPECT_EQ(copy->station.ownMmsi, "244123450");
    EXPECT_EQ(copy->main().windowTitle(), QStringLiteral("Kolvra3   244123450"));
    // The order matters: the widget lives on the stack and must leave its sub-window first,
    // because deleting the sub-window would delete a widget still inside it. Qt leaves the emptied
    // sub-window to the caller, hence the delete.
    frame->removeSubWindow(&otherWindow);
    delete other;
}

TEST_F(SettingsDialogTest, TheExchangeFolderFromDurchsuchenOrTyped) {
    const fs::path folder = temp_.path() / "ether";
    fs::create_directories(folder);
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        child<QTabWidget>(dialog, "Pages")->setCurrentIndex(1);
        with_modal_dialog(
            [&](QWidget* chooserWidget) {
                auto* chooser = qobject_cast<QFileDialog*>(chooserWidget);
                ASSERT_NE(chooser, nullptr);
                EXPECT_EQ(chooser->defaultSuffix(), QStringLiteral("dat"));
                EXPECT_EQ(chooser->nameFilters().size(), 2);
                // Only the folder has been created, not this file. The dialog must accept a file
                // that does not exist yet, and of the path only the folder is kept, with a
                // separator at its end.
                chooser->selectFile(QString::fromStdString((folder / "AETER.DAT").string()));
                // QFileDialog makes accept() protected, while it is public in QDialog. The call is
                // virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(chooser)->accept();  // as its Open button does
            },
            [&] { click(dialog, "BrowseButton"); });
        EXPECT_EQ(child<QLineEdit>(dialog, "ExchangeEdit")->text(),
                  QString::fromStdString(folder.string() + "/"));
        click(dialog, "OkButton");
    });
    EXPECT_EQ(copy->station.exchangeDirectory, folder.string() + "/");
    EXPECT_EQ(stored().get("Computer", "AeterPath"), folder.string() + "/");

    // A typed folder gets its final separator; an empty one is the standard folder.
    for (const auto& [typed, expected] :
         {std::pair{folder.string(), folder.string() + "/"},
          std::pair{std::string(), (app_data() / "Brelvan-Sim").string() + "/"}}) {
        // Both passes use the same running copy, so the empty text has to replace the folder set
        // in the first pass and not leave it standing.
        settings(*copy, [&](QWidget* dialog) {
            child<QLineEdit>(dialog, "ExchangeEdit")->setText(QString::fromStdString(typed));
            click(dialog, "OkButton");
        });
        EXPECT_EQ(copy->station.exchangeDirectory, expected) << typed;
    }
}

TEST_F(SettingsDialogTest, TheNoiseFollowsTheSignalTonesWhileItIsMeantToBeAudible) {
    write_file(config_path(), "[CONTROLLER]\r\nSQL=1\r\n");
    auto copy = start();
    RecordingSoundPlayer& noise = copy->sounds.player(SoundId::Noise);
    // SQL=1 in the file is what sets the mark; without it the checks below would have no noise to
    // follow.
    ASSERT_EQ(copy->sounds.sounds.noise_mark(), 1);
    // The start may already have used the player, so the test counts from here and expects exactly
    // one more stop, and later one more play.
    const int stops = noise.stops;
    settings(*copy, [&](QWidget* dialog) {
        child<QCheckBox>(dialog, "SignalBox")->setChecked(false);
        click(dialog, "OkButton");
    });
    EXPECT_EQ(noise.stops, stops + 1);
    const int plays = noise.plays;
    settings(*copy, [&](QWidget* dialog) {
        child<QCheckBox>(dialog, "SignalBox")->setChecked(true);
        click(dialog, "OkButton");
    });
    EXPECT_EQ(noise.plays, plays + 1);

    // Without the mark the noise is left alone.
    copy->sounds.sounds.set_noise_mark(0);
    settings(*copy, [&](QWidget* dialog) { click(dialog, "AbortButton"); });
    EXPECT_EQ(noise.plays, plays + 1);
}

// ---- the reset dialog ----

struct Filled {
    // Puts one recognisable entry into each book and each log and moves the options away from what
    // a reset leaves. It can be run again on the same station; the checks look at entry 0, where
    // the newest call stands.
    static void into(Station& station) {
        station.settings.individualBook[0] = {"211000010", "ALPHA"};
        station.settings.groupBook[0] = {"021100000", "FLEET"};
        CallLogEntry call;
        call.call.sender = "244000010";
        call.call.destination = station.ownMmsi;
        // Left unread, so that the envelope shows and a reset that marks the call as read can be
        // noticed.
        call.read = 0;
        insert_log_entry(station.otherRxLog, call);
        insert_log_entry(station.distressRxLog, call);
        CallLogEntry sent;
        sent.call.sender = station.ownMmsi;
        sent.call.destination = "244000010";
        insert_log_entry(station.txLog, sent);
        station.settings.channelGroup = GROUP_ATIS;
        station.settings.utcOffset = -130;
        // A reset makes the channel a favourite again, so it must start as none.
        station.settings.favourite[4] = false;
    }
};

TEST_F(SettingsDialogTest, ResetWithOnlyReceivedCallsEmptiesBothReceivedLogs) {
    auto copy = start();
    Station& station = copy->station;
    Filled::into(station);
    // The unread envelope shows in the second half of every second.
    const QPoint envelope(162, 7);
    // Moves the clock into the half second in which the envelope shows. It is not moved again in
    // this test, so when the envelope is missing later, that comes from the reset and not from the
    // blinking.
    copy->clock.advance_seconds(0.6);
    tick(*copy);
    ASSERT_EQ(copy->windows->surface.image().pixel(envelope), qRgb(0, 0, 0));
    settings(*copy, [&](QWidget* dialog) {
        reset(dialog, [&](QWidget* resetDialog) {
            EXPECT_EQ(resetDialog->windowTitle(), QStringLiteral("Reset"));
            EXPECT_FALSE(resetDialog->windowFlags() & Qt::WindowCloseButtonHint);
            auto* received = child<QCheckBox>(resetDialog, "ReceivedCallsBox");
            EXPECT_EQ(received->text(), QStringLiteral("Received Calls"));
            // The keyboard starts on the first box when the dialog opens.
            EXPECT_EQ(resetDialog->focusWidget(), child<QCheckBox>(resetDialog, "IndividualIdBox"));
            received->setChecked(true);
            click(resetDialog, "ResetButton");
        });
        click(dialog, "AbortButton");  // the reset stands whatever the settings dialog does
    });
    for (const CallLog* log : {&station.otherRxLog, &station.distressRxLog}) {
        // Every entry is checked, also those never used: the whole log has to end up empty and
        // read.
        for (const CallLogEntry& entry : *log) {
            EXPECT_TRUE(entry.call.sender.empty());
            EXPECT_TRUE(entry.call.destination.empty());
            EXPECT_EQ(entry.read, 1);
        }
    }
    EXPECT_EQ(station.txLog[0].call.destination, "244000010");
    EXPECT_EQ(station.settings.individualBook[0].name, "ALPHA");
    EXPECT_EQ(station.settings.groupBook[0].name, "FLEET");
    EXPECT_EQ(station.settings.channelGroup, GROUP_ATIS);

    // The display still shows the old picture until the controller has had its tick.
    tick(*copy);
    EXPECT_EQ(copy->windows->surface.image().pixel(envelope), qRgb(255, 255, 0))
        << "the unread envelope is gone";
}

TEST_F(SettingsDialogTest, ResetActsOnEachTickedBoxAndAbbruchOnNone) {
    struct Case {
        const char* box;
        std::function<void(const Station&)> check;
    };
    const Case cases[] = {
        {"IndividualIdBox",
         [](const Station& s) {
             EXPECT_TRUE(s.settings.individualBook[0].mmsi.empty());
             EXPECT_EQ(s.settings.groupBook[0].name, "FLEET") << "the group book stays";
         }},
        {"GroupIdBox",
         [](const Station& s) {
             EXPECT_TRUE(s.settings.groupBook[0].mmsi.empty());
             EXPECT_EQ(s.settings.individualBook[0].name, "ALPHA");
         }},
        {"TransmittedCallsBox",
         [](const Station& s) {
             EXPECT_TRUE(s.txLog[0].call.destination.empty());
             EXPECT_FALSE(s.otherRxLog[0].call.sender.empty());
         }},
        {"ControllerOptionsBox",
         [](const Station& s) {
             EXPECT_EQ(s.settings.channelGroup, GROUP_DSC);
             EXPECT_EQ(s.settings.utcOffset, 0);
             EXPECT_TRUE(s.settings.favourite[4]);
             EXPECT_EQ(s.settings.individualBook[0].name, "ALPHA");
         }},
    };
    auto copy = start();
    for (const Case& c : cases) {
        // Each case clears something, and the same copy goes on to the next one, so the station is
        // filled again every time.
        Filled::into(copy->station);
        copy->windows->controller.texts().stationCount = 3;
        settings(*copy, [&](QWidget* dialog) {
            reset(dialog, [&](QWidget* resetDialog) {
                // From the second case on this also shows that the box ticked the time before has
                // not been remembered.
                for (QCheckBox* box : resetDialog->findChildren<QCheckBox*>())
                    EXPECT_FALSE(box->isChecked()) << "every showing starts clear";
                child<QCheckBox>(resetDialog, c.box)->setChecked(true);
                click(resetDialog, "ResetButton");
            });
            // Ended with OK this time: the settings dialog then takes over its own values, and the
            // reset must still stand afterwards.
            click(dialog, "OkButton");
        });
        c.check(copy->station);
        // The count is held by the controller, and the case's check is given only the station, so
        // it is looked at here.
        if (std::string(c.box) == "ControllerOptionsBox") {
            EXPECT_EQ(copy->windows->controller.texts().stationCount, 0);
        }
    }

    Filled::into(copy->station);
    settings(*copy, [&](QWidget* dialog) {
        reset(dialog, [&](QWidget* resetDialog) {
            // All boxes are ticked, so if Abbruch did act on any of them, one of the checks below
            // could show it.
            for (QCheckBox* box : resetDialog->findChildren<QCheckBox*>())
                box->setChecked(true);
            click(resetDialog, "AbortButton");
        });
        click(dialog, "AbortButton");
    });
    EXPECT_EQ(copy->station.settings.individualBook[0].name, "ALPHA");
    EXPECT_FALSE(copy->station.otherRxLog[0].call.sender.empty());
    EXPECT_EQ(copy->station.settings.utcOffset, -130);
}

// ---- what the next start reads back ----

TEST_F(SettingsDialogTest, EverySettingChangedHereSurvivesARestart) {
    // The folder is not created here; a typed path is stored as it is, apart from the separator
    // added at its end.
    const fs::path folder = temp_.path() / "shared";
    auto copy = start({"/EXTRAS"});
    settings(*copy, [&](QWidget* dialog) {
        auto* mmsi = child<QLineEdit>(dialog, "MMSIEdit");
        mmsi->clear();
        QTest::keyClicks(mmsi, "244123450");
        child<QComboBox>(dialog, "VersionBox")->setCurrentIndex(5);  // version 3
        child<QSpinBox>(dialog, "UtcSpin")->setValue(-7);
        child<QCheckBox>(dialog, "GpsBox")->setChecked(true);
        child<QRadioButton>(dialog, "WhiteButton")->click();
        child<QCheckBox>(dialog, "SignalBox")->setChecked(false);
        child<QLineEdit>(dialog, "ExchangeEdit")->setText(QString::fromStdString(folder.string()));
        click(dialog, "OkButton");
    });
    // The controller's own settings, as its menus leave them.
    StationSettings& s = copy->station.settings;
    // These are set straight in the running station, past dialog and menus. The next start can
    // know them only if the program has written them to the file by then.
    s.backlight = 3;
    s.displayContrast = 8;
    // Not the same setting as the dialog's UTC box: the -7 chosen there arrives in utcDifference,
    // and this -130 stays in utcOffset. Both must come back, neither in place of the other.
    s.utcOffset = -130;
    s.noiseCancelRx = 3;
    s.noiseCancelTx = 1;
    s.watchMode = 1;
    s.channelGroup = GROUP_INT;
    // The key beep through the controller's KEY BEEP list: written at once.
    Controller& controller = copy->windows->controller;
    controller.path().set("M3|KEYBEEP");
    tick(*copy);
    // The list stands on the present choice, so one step down reaches "off" and ENT takes it.
    controller.put_buffer(KEY_DOWN);
    controller.put_buffer(KEY_ENT);
    EXPECT_FALSE(s.keyBeep);
    // The section is spelt differently here than in the other checks, and both spellings are
    // expected to find it.
    EXPECT_EQ(stored().get("Controller", "KEYBEEP"), "Nein");
    copy->main().close();
    // Ends the first copy completely before the second one reads the file. The references s and
    // controller point into it and must not be used after this.
    copy.reset();

    // A second copy on the same configuration file, which is all it shares with the first one;
    // each value below must therefore have come through that file.
    auto next = start();
    const Station& again = next->station;
    EXPECT_EQ(again.ownMmsi, "244123450");
    EXPECT_EQ(again.settings.controllerVersion, 3);
    EXPECT_EQ(again.settings.utcDifference, -7);
    EXPECT_TRUE(again.settings.gpsPresent);
    EXPECT_EQ(again.settings.displayColour, 1);
    EXPECT_FALSE(again.settings.otherBeeps);
    EXPECT_FALSE(again.settings.keyBeep);
    EXPECT_EQ(again.exchangeDirectory, folder.string() + "/");
    EXPECT_EQ(again.settings.backlight, 3);
    EXPECT_EQ(again.settings.displayContrast, 8);
    EXPECT_EQ(again.settings.utcOffset, -130);
    EXPECT_EQ(again.settings.noiseCancelRx, 3);
    EXPECT_EQ(again.settings.noiseCancelTx, 1);
    EXPECT_EQ(again.settings.watchMode, 1);
    EXPECT_EQ(again.settings.channelGroup, GROUP_INT);
    EXPECT_EQ(next->main().windowTitle(), QStringLiteral("Kolvra3   244123450"));
    EXPECT_TRUE(next->main().black_white());
}

}  // namespace
}  // namespace brelvan
