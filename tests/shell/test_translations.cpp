// The windows in English as well as German: the language rule and its key in the
// configuration, every text of the real windows in both languages, access keys unique within
// each menu in both, the switch in the settings dialog at once and after a restart, and the
// exercises' own texts in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ether/simulated_stations.h"
#include "panel/qt/qt_lcd_surface.h"
#include "shell/failed_save.h"
#include "shell/program_language.h"
#include "shell/settings_values.h"
#include "shell/shell_exercise.h"
#include "shell/support/program_test.h"
#include "shell/tfrm_einstellungen.h"
#include "shell/tfrm_ergebnis.h"
#include "shell/tfrm_info.h"
#include "shell/tfrm_reset.h"
#include "shell/tfrm_tastatur.h"
#include "shell/tfrm_text.h"
#include "shell/tfrm_uebung.h"
#include "station/ini_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// ---- the rule and the key ----

struct CodeCase {
    // What the user chose in the settings. Automatic leaves the decision to the desktop's
    // languages, the other two override them.
    LanguageChoice choice;
    // The desktop's languages in order of preference, in whatever spelling the system uses.
    QStringList desktop;
    const char* code;
};

class LanguageRule : public ::testing::TestWithParam<CodeCase> {};

// The rule is tested as a function of its two inputs, so the result does not depend on the
// language of the machine the test runs on.
TEST_P(LanguageRule, GermanForAGermanDesktopEnglishOtherwiseAndAChoiceWins) {
    EXPECT_EQ(language_code(GetParam().choice, GetParam().desktop),
              QString::fromLatin1(GetParam().code));
}

// The first desktop language decides: {"en-GB", "de-DE"} gives English although German follows.
// Case and the separator after "de" do not matter, so "DE-at" and "de_CH.UTF-8" are German, but
// "dev" merely begins with the same letters and gives English. An empty list gives English too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRule,
    ::testing::Values(CodeCase{LanguageChoice::Automatic, {"de-DE"}, "de"},
                      CodeCase{LanguageChoice::Automatic, {"de"}, "de"},
                      CodeCase{LanguageChoice::Automatic, {"de_CH.UTF-8"}, "de"},
                      CodeCase{LanguageChoice::Automatic, {"DE-at", "en"}, "de"},
                      CodeCase{LanguageChoice::Automatic, {"en-GB", "de-DE"}, "en"},
                      CodeCase{LanguageChoice::Automatic, {"dev"}, "en"},
                      CodeCase{LanguageChoice::Automatic, {"C"}, "en"},
                      CodeCase{LanguageChoice::Automatic, {}, "en"},
                      CodeCase{LanguageChoice::German, {"en-US"}, "de"},
                      CodeCase{LanguageChoice::English, {"de-DE"}, "en"}));

struct KeyCase {
    // The text of the configuration itself, which parse() takes directly, not the name of a file.
    const char* file;
    LanguageChoice choice;
};

class LanguageKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LanguageKey, IsReadFromTheComputerSection) {
    IniFile config;
    config.parse(GetParam().file);
    EXPECT_EQ(read_language_choice(config), GetParam().choice);
}

// Section and key are found in any case, as "[computer]" with "language=en" shows. A missing key,
// "auto" and an unknown value such as "fr" all give Automatic, and the same key in another section
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageKey,
    ::testing::Values(KeyCase{"", LanguageChoice::Automatic},
                      KeyCase{"[Computer]\r\nAeterPath=/x/\r\n", LanguageChoice::Automatic},
                      KeyCase{"[Computer]\r\nLANGUAGE=de\r\n", LanguageChoice::German},
                      KeyCase{"[computer]\r\nlanguage=en\r\n", LanguageChoice::English},
                      KeyCase{"[Computer]\r\nLANGUAGE=auto\r\n", LanguageChoice::Automatic},
                      KeyCase{"[Computer]\r\nLANGUAGE=fr\r\n", LanguageChoice::Automatic},
                      KeyCase{"[CONTROLLER]\r\nLANGUAGE=en\r\n", LanguageChoice::Automatic}));

// A plain TEST that does not use the fixture of the same name. GoogleTest lists the parameterised
// cases under the prefix "Files/", so the two do not clash.
TEST(LanguageKey, EveryChoiceIsReadBackAsWritten) {
    for (LanguageChoice choice :
         {LanguageChoice::Automatic, LanguageChoice::German, LanguageChoice::English}) {
        IniFile config;
        write_language_choice(config, choice);
        EXPECT_EQ(read_language_choice(config), choice);
    }
}

// ---- the real windows ----

// Texts the same in both languages: words both use, the program's name and version, and the
// set's own English names of the calls in the simulated stations' menus.
const QSet<QString> kSameInBoth{"OK",
                                "MMSI",
                                "Reset",
                                "Controller",
                                "Computer",
                                "Deutsch",
                                "English",
                                "Brelvan-Sim",
                                QString::fromLatin1(kProgramName),
                                QString::fromLatin1(kProgramVersion),
                                "&Individual Call",
                                "&Routine",
                                "&Safety",
                                "&Urgency",
                                "&All Ships Call",
                                "&Distress",
                                "&Undesignated",
                                "&Cancel Distress",
                                "&Test",
                                "&Individual Acknowledge",
                                "&Able to comply",
                                "&Unable to comply",
                                "&Propose New Channel",
                                "&Distress Acknowledge"};

struct Text {
    // The window and widget or menu path the text came from, used in failure messages.
    QString where;
    QString text;
};

// Blank texts are dropped. The lists of two languages are later compared entry by entry, so a text
// that is blank in one language alone shifts the rest and shows up as a difference in size.
void add(std::vector<Text>& texts, const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) texts.push_back({where, text});
}

// Goes depth first: an entry's own text comes before those of its submenu. The order follows the
// menu and not the wording, so it is the same in both languages.
void collect_menu(std::vector<Text>& texts, const QString& where, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        add(texts, where, action->text());
        if (action->menu() != nullptr)
            collect_menu(texts, where + " > " + action->text(), action->menu()->actions());
    }
}

// Every text a trainee reads in the window and its children.
std::vector<Text> window_texts(QWidget& window) {
    std::vector<Text> texts;
    const QString name = window.objectName();
    add(texts, name + " title", window.windowTitle());
    // findChildren searches at all depths and also returns dialogs whose parent is this window.
    // Their texts can therefore appear a second time, which does no harm as it happens in both
    // languages.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString where = name + "/" + w->objectName() + " " + w->metaObject()->className();
        if (auto* label = qobject_cast<QLabel*>(w)) add(texts, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(texts, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(texts, where, group->title());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) add(texts, where, sub->windowTitle());
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, where, tabs->tabText(i));
        }
        // Takes all entries of the list, not just the one shown, so that a choice nobody has
        // selected is checked too.
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                add(texts, where, box->itemText(i));
        }
        if (auto* bar = qobject_cast<QMenuBar*>(w)) collect_menu(texts, where, bar->actions());
    }
    return texts;
}

// The access keys of each menu in turn: none may repeat within a menu.
void expect_unique_access_keys(const QString& where, const QList<QAction*>& actions) {
    // The set belongs to this one call, and the recursion starts a new one for each submenu: a key
    // may return in another menu but not within the same one.
    std::set<QChar> keys;
    for (QAction* action : actions) {
        const QString text = action->text();
        // Looks for the first "&" that marks an access key. A doubled "&&" stands for a plain
        // ampersand, so the search goes on two characters later: in "A && &B" it passes the pair
        // at 2 and 3 and finds the key B behind the sign at 5. A lone "&" at the end marks
        // nothing.
        for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
             i = text.indexOf('&', i + 2)) {
            if (text.at(i + 1) == '&') continue;
            // Compared in lower case, since Qt does not tell the cases of an access key apart:
            // "&Calls" and "Exer&cises" in one menu would collide.
            EXPECT_TRUE(keys.insert(text.at(i + 1).toLower()).second)
                << where.toStdString() << ": the access key of " << text.toStdString()
                << " repeats";
            break;
        }
        if (action->menu() != nullptr)
            expect_unique_access_keys(where + " > " + text, action->menu()->actions());
    }
}

// An exercise with both languages: the keys ending in _en hold the English texts beside the German
// ones.
const std::string kExercise = R"(title = "Kanal 16"
title_en = "Channel 16"
level = "SRC"
time_limit = "2m"
briefing = "Wählen Sie Kanal 16."
briefing_en = "Choose channel 16."

[station]
mmsi = "211999990"
channel = 72

[[expect]]
id = "kanal16"
feedback = "Kanal 16 wurde nicht gewählt."
feedback_en = "Channel 16 was not chosen."
state = { channel = 16 }
)";

// The same without any English text.
const std::string kGermanOnlyExercise = R"(title = "Nur deutsch"
level = "SRC"
time_limit = "2m"
briefing = "Nur die deutsche Aufgabe."

[station]
mmsi = "211999990"

[[expect]]
id = "kanal16"
feedback = "Kanal 16 wurde nicht gewählt."
state = { channel = 16 }
)";

// Runs the real program on a library of two exercises, one with English texts and one without, and
// lets a test change the language while the windows are open.
class TranslatedWindowsTest : public ProgramTest {
  protected:
    // The library is written here, before a test calls start(), so the started copy finds both
    // exercises. The fixture is handed the address of the language member, so the copy and the
    // test work on the same object.
    TranslatedWindowsTest() {
        exerciseLibrary_ = data_folder() / "library";
        write_file(exerciseLibrary_ / "kanal.toml", kExercise);
        write_file(exerciseLibrary_ / "nurdeutsch.toml", kGermanOnlyExercise);
        language_ = &language;
    }
    // Puts German back whatever language the test ended with, so that the next test does not begin
    // in English.
    ~TranslatedWindowsTest() override { language.apply(LanguageChoice::German); }

    // The language applied as the settings dialog does, and its windows told.
    void switch_to(LanguageChoice choice) {
        language.apply(choice);
        // Installing or removing a translator only posts the LanguageChange events. They are
        // delivered here at once, and the second call runs what they set off in turn, so that the
        // caller can read the new texts straight away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QApplication::processEvents();
    }

    static const ListedExercise& listed(RunningCopy& copy, const std::string& name) {
        for (const ExerciseGroup& group : copy.windows->exercises.groups()) {
            for (const ListedExercise& l : group.exercises) {
                if (l.file.filename() == name) return l;
            }
        }
        // Records a failure without leaving the function, which must still return a reference. The
        // static empty entry outlives the call, and as it has no exercise, show_exercise_windows()
        // stops at its check.
        ADD_FAILURE() << name << " is not listed";
        static const ListedExercise none;
        return none;
    }

    // Every window of the copy with its texts, the exercise's windows showing kExercise.
    std::vector<Text> all_texts(RunningCopy& copy) {
        ProgramWindows& w = *copy.windows;
        // Builds the exercise menu in the language now in force, before the main window's menus
        // are read.
        w.exercises.fill_menu();
        std::vector<Text> texts;
        // The keyboard help is not taken from the copy's windows but made anew on each call, thus
        // in the current language. It lives on the stack and goes before its parent, so the main
        // window does not delete it again.
        Tfrm_tastatur help(&w.mainWindow);
        help.setObjectName("frm_tastatur");
        // The order of this list is part of the result: both languages must yield the same texts
        // at the same index.
        for (QWidget* window : std::vector<QWidget*>{
                 &w.mainWindow, &w.settings, &w.reset, &w.info, &w.textWindow, &help,
                 &w.exercises.briefing_dialog(), &w.exercises.result_dialog()}) {
            for (Text& t : window_texts(*window))
                texts.push_back(std::move(t));
        }
        // Left at its defaults, this result stands for an end at which nothing was saved. The
        // second one below has its configuration saved, which gives the other wording of the
        // message.
        ShutdownResult nothingSaved;
        add(texts, "failed save", failed_save_message(nothingSaved, "/data"));
        ShutdownResult logsLost;
        logsLost.configurationSaved = true;
        add(texts, "failed save, logs", failed_save_message(logsLost, "/data"));
        add(texts, "two copies", two_copies_message());
        // The message is a constant in the source language, so it is looked up here in the
        // translation context of the settings dialog.
        add(texts, "MMSI refusal",
            QCoreApplication::translate("brelvan::Tfrm_Einstellungen", kIncompleteMmsiMessage));
        // The quit question is modal and blocks its caller. The first function is therefore run on
        // the open dialog, while the second one opens it.
        with_modal_dialog(
            [&texts](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                add(texts, "quit question title", box->windowTitle());
                add(texts, "quit question", box->text());
                for (QAbstractButton* button : box->buttons())
                    add(texts, "quit question button", button->text());
                // Answering No closes the question and keeps the program running, as the same copy
                // is read again in the other language.
                box->button(QMessageBox::No)->click();
            },
            [&w] { w.mainWindow.ask_to_quit(); });
        return texts;
    }

    // The exercise's windows on kExercise, with a result that missed its criterion.
    void show_exercise_windows(RunningCopy& copy, const std::string& file) {
        ShellExercise& exercises = copy.windows->exercises;
        const ListedExercise& l = listed(copy, file);
        // An ASSERT leaves only this helper, not the test that called it. It guards the uses of
        // the exercise below.
        ASSERT_TRUE(l.exercise.has_value());
        // The two callbacks do nothing: the briefing is only to be shown, not acted upon.
        exercises.briefing_dialog().brief(
            l, [] {}, [] {});
        // A result made by hand instead of running the exercise: one criterion, not marked as
        // passed, with the feedback of the exercise in both languages.
        Assessment missed;
        missed.total = 1;
        CriterionResult criterion;
        criterion.id = "kanal16";
        criterion.feedback = l.exercise->criteria.at(0).feedback;
        criterion.feedbackEn = l.exercise->criteria.at(0).feedbackEn;
        missed.criteria.push_back(criterion);
        exercises.result_dialog().show_result(*l.exercise, missed, QString(), QString());
    }

    // Shared by the tests and the copies they start, so it outlives a single copy and a restart
    // has to set it anew.
    ProgramLanguage language;
};

// Reads all texts of one running copy twice, in German and in English, and compares them pairwise.
// A text that stays the same must be on the list of those meant to; a text on that list must not
// change.
TEST_F(TranslatedWindowsTest, EveryTextInEnglishDiffersFromTheGermanWhereTheGermanIsGerman) {
    auto copy = start();
    show_exercise_windows(*copy, "kanal.toml");
    switch_to(LanguageChoice::German);
    const std::vector<Text> german = all_texts(*copy);
    switch_to(LanguageChoice::English);
    const std::vector<Text> english = all_texts(*copy);

    // Data, not the windows' own texts: the caption (name and MMSI) and the title of an
    // exercise file without English texts.
    QSet<QString> same = kSameInBoth;
    same << copy->main().windowTitle() << "Nur deutsch";
    // Fatal on purpose: the loop below uses one index for both lists, which is valid only if they
    // are equally long.
    ASSERT_EQ(german.size(), english.size());
    // A few texts of each window, that the walk does reach them.
    QStringList found;
    for (const Text& t : german)
        found << t.text;
    // Samples from different windows. Without them the comparison would also pass if the walk
    // missed a whole window. A sample may be part of a longer text, as "Funkkanal" is, hence the
    // search with filter().
    for (const char* text :
         {"MMSI", "Controller-Version", "Differenz UTC zur Systemzeit des Computers", "Sprache",
          "Automatisch", "Individual-ID", "Abbruch", "Klartextausgabe", "Programm beenden",
          "Routine &mit unerlaubten Kanal", "Übung abbre&chen", "Tastatur und Bedienung",
          "Ergebnis der Übung", "Vorführen", "Funkkanal"}) {
        EXPECT_TRUE(found.contains(QString::fromUtf8(text)) ||
                    found.filter(QString::fromUtf8(text)).size() > 0)
            << text;
    }
    for (std::size_t i = 0; i < german.size(); ++i) {
        if (same.contains(german[i].text)) {
            EXPECT_EQ(english[i].text, german[i].text) << german[i].where.toStdString();
            continue;
        }
        EXPECT_NE(english[i].text, german[i].text)
            << german[i].where.toStdString() << ": " << german[i].text.toStdString();
    }
}

TEST_F(TranslatedWindowsTest, NoAccessKeyRepeatsWithinAMenuInEitherLanguage) {
    auto copy = start();
    for (LanguageChoice choice : {LanguageChoice::German, LanguageChoice::English}) {
        // Access keys sit in the translated texts themselves, so a menu free of repeats in German
        // can still have one in English.
        switch_to(choice);
        copy->windows->exercises.fill_menu();
        expect_unique_access_keys(language.code(), copy->main().menuBar()->actions());
    }
}

TEST_F(TranslatedWindowsTest, TheMenuBarInEnglish) {
    auto copy = start();
    switch_to(LanguageChoice::English);
    EXPECT_EQ(texts_of(copy->main().menuBar()->actions()),
              (QStringList{"Quit", "&Calls", "&Answers", "&Settings", "Window", "&Tools",
                           "Exe&rcises", "&Help"}));
    QMenu* calls = menu_named(copy->main().menuBar(), "&Calls");
    ASSERT_NE(calls, nullptr);
    // The first entry of "Calls" is the submenu with the individual calls.
    QMenu* individual = menu_named(copy->main().menuBar(), "&Calls")->actions().at(0)->menu();
    ASSERT_NE(individual, nullptr);
    EXPECT_TRUE(texts_of(individual->actions()).contains("Routine on a &forbidden channel"));
}

TEST_F(TranslatedWindowsTest, TheSettingsDialogSwitchesTheOpenWindowsAtOnceAndARestartKeepsIt) {
    auto copy = start();
    Tfrm_main& main = copy->main();
    // German is applied without being stored, so the dialog still shows "Automatisch" below, and
    // the later change to English is visible in the windows.
    switch_to(LanguageChoice::German);
    with_modal_dialog(
        [](QWidget* modal) {
            auto* box = modal->findChild<QComboBox*>("LanguageBox");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->currentText(), "Automatisch");
            // The list holds Automatic, German and English in this order, so 2 is English and 1,
            // used further down, is German.
            box->setCurrentIndex(2);  // English
            modal->findChild<QPushButton*>("OkButton")->click();
        },
        [&main] { main.show_settings(); });
    // Here the dialog has applied the language, not switch_to(), so the posted events are
    // delivered in the same way before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(texts_of(main.menuBar()->actions()).first(), "Quit");
    EXPECT_EQ(copy->windows->textWindow.windowTitle(), "Plain-text output");
    // The frame around the text window carries a title of its own, which has to follow the change
    // as well as that of the window inside.
    EXPECT_EQ(main.text_sub_window()->windowTitle(), "Plain-text output");
    EXPECT_TRUE(main.channel_state_text().startsWith("Radio channel"))
        << main.channel_state_text().toStdString();
    EXPECT_EQ(copy->windows->settings.windowTitle(), "Settings");
    IniFile stored;
    stored.load(config_path());
    // Read while the program is still running: the choice is stored with the OK button and not
    // just at the end.
    EXPECT_EQ(stored.get("Computer", "LANGUAGE"), std::optional<std::string>("en"));

    // A restart: the language as the program's start applies it, from the configuration.
    copy->main().close();
    copy.reset();
    // Goes back to German first, so that English after the restart can only come from the stored
    // key and not from the language still in force.
    switch_to(LanguageChoice::German);
    language.apply(stored_language_choice(config_path().string()));
    auto again = start();
    EXPECT_EQ(texts_of(again->main().menuBar()->actions()).first(), "Quit");
    EXPECT_EQ(again->windows->reset.windowTitle(), "Reset");
    EXPECT_EQ(again->windows->info.windowTitle(), "About");

    // And back to German with "Deutsch", at once.
    Tfrm_main& second = again->main();
    with_modal_dialog(
        [](QWidget* modal) {
            auto* box = modal->findChild<QComboBox*>("LanguageBox");
            ASSERT_NE(box, nullptr);
            // The dialog shows the stored choice after the restart, which proves that it was read
            // and not merely applied.
            EXPECT_EQ(box->currentText(), "English");
            box->setCurrentIndex(1);
            modal->findChild<QPushButton*>("OkButton")->click();
        },
        [&second] { second.show_settings(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(texts_of(second.menuBar()->actions()).first(), "Beenden");
    EXPECT_EQ(again->windows->textWindow.windowTitle(), "Klartextausgabe");
}

// OK without a change must not write the key: a written one would turn the absent default into an
// entry of the file.
TEST_F(TranslatedWindowsTest, AnUnchangedChoiceLeavesTheConfigurationAsItWas) {
    auto copy = start();
    Tfrm_main& main = copy->main();
    with_modal_dialog([](QWidget* modal) { modal->findChild<QPushButton*>("OkButton")->click(); },
                      [&main] { main.show_settings(); });
    IniFile stored;
    stored.load(config_path());
    EXPECT_FALSE(stored.get("Computer", "LANGUAGE").has_value());
}

struct ExerciseCase {
    const char* file;
    // The language switched to before the exercise is shown. The texts below are what must then
    // appear, which is German for an exercise without English texts.
    LanguageChoice language;
    const char* title;
    const char* briefing;
    const char* feedback;
};

// Takes the program from TranslatedWindowsTest and adds the parameter through WithParamInterface,
// as that fixture is not a parameterised one itself.
class ExerciseTexts : public TranslatedWindowsTest,
                      public ::testing::WithParamInterface<ExerciseCase> {};

TEST_P(ExerciseTexts, AreTheFilesTextsInTheLanguageShownGermanWhereItHasNoEnglish) {
    const ExerciseCase& c = GetParam();
    auto copy = start();
    switch_to(c.language);
    show_exercise_windows(*copy, c.file);
    ShellExercise& exercises = copy->windows->exercises;
    EXPECT_EQ(exercises.briefing_dialog().findChild<QLabel*>("TitleLabel")->text(),
              QString::fromUtf8(c.title));
    EXPECT_EQ(exercises.briefing_dialog().briefing_text(), QString::fromUtf8(c.briefing));
    EXPECT_EQ(exercises.result_dialog().findChild<QLabel*>("TitleLabel")->text(),
              QString::fromUtf8(c.title));
    // Row 0 is the single criterion of the result made by hand, and column 3 holds its feedback.
    EXPECT_EQ(exercises.result_dialog().criteria()->item(0, 3)->text(),
              QString::fromUtf8(c.feedback));
    QStringList titles;
    // The exercises stand in submenus, one level below the menu. Entries without a submenu are
    // passed over. No fill_menu() is called here, so the titles must be right as the program
    // itself left them.
    for (QAction* group : exercises.menu()->actions()) {
        if (group->menu() != nullptr) titles << texts_of(group->menu()->actions());
    }
    EXPECT_TRUE(titles.contains(QString::fromUtf8(c.title))) << titles.join("|").toStdString();
}

// The third case is the fallback: English is in force, but the file has no English texts, so
// title, briefing and feedback stay German instead of being empty.
INSTANTIATE_TEST_SUITE_P(
    Files, ExerciseTexts,
    ::testing::Values(ExerciseCase{"kanal.toml", LanguageChoice::English, "Channel 16",
                                   "Choose channel 16.", "Channel 16 was not chosen."},
                      ExerciseCase{"kanal.toml", LanguageChoice::German, "Kanal 16",
                                   "Wählen Sie Kanal 16.", "Kanal 16 wurde nicht gewählt."},
                      ExerciseCase{"nurdeutsch.toml", LanguageChoice::English, "Nur deutsch",
                                   "Nur die deutsche Aufgabe.", "Kanal 16 wurde nicht gewählt."}));

TEST_F(TranslatedWindowsTest, AnOpenBriefingFollowsTheSwitch) {
    auto copy = start();
    switch_to(LanguageChoice::German);
    show_exercise_windows(*copy, "kanal.toml");
    Tfrm_uebung& briefing = copy->windows->exercises.briefing_dialog();
    EXPECT_EQ(briefing.briefing_text(), QString::fromUtf8("Wählen Sie Kanal 16."));
    // The briefing is not opened again after the switch: the dialog must keep what it needs to
    // show its exercise in the other language.
    switch_to(LanguageChoice::English);
    EXPECT_EQ(briefing.briefing_text(), "Choose channel 16.");
    EXPECT_EQ(briefing.start_button()->text(), "Start");
}

// German brings Qt's own German texts for its standard buttons and dialogs, English leaves
// them in Qt's English.
TEST_F(TranslatedWindowsTest, QtsOwnTextsFollowTheLanguage) {
    const QString qtGerman =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // Qt's own German catalogue is a separate file that need not be installed. Without it the test
    // is skipped, as its absence says nothing about the program.
    if (!QFileInfo::exists(qtGerman)) GTEST_SKIP() << "no " << qtGerman.toStdString();
    switch_to(LanguageChoice::German);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    switch_to(LanguageChoice::English);
    // With no translation in force, translate() returns the source text, which is Qt's English.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// The table's captions that the translation knows: a caption added to the table without its
// English text would show German in English.
TEST_F(TranslatedWindowsTest, EveryTextOfTheSimulatedStationsTableHasItsEnglishText) {
    // A translator of the test's own, loaded but not installed, so that it answers from the
    // English catalogue alone, whatever language the program is in.
    QTranslator english;
    ASSERT_TRUE(english.load(":/i18n/brelvan_en.qm"));
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        for (std::string_view text : {item.submenu, item.caption}) {
            // An item may lack a submenu or a caption, and an empty text needs no translation.
            if (text.empty()) continue;
            // The view need not end in a zero byte, so its length is passed along. The lookup
            // takes its source text as UTF-8, hence the way over QString.
            const QString german = QString::fromLatin1(text.data(), qsizetype(text.size()));
            // Unlike QCoreApplication::translate(), the translator returns an empty string for a
            // text it does not know, and that is what reveals the missing entry.
            EXPECT_FALSE(
                english.translate("brelvan::SimulatedStationMenus", german.toUtf8().constData())
                    .isEmpty())
                << german.toStdString();
        }
    }
    for (std::string_view version : kControllerVersionTexts) {
        // The version lines are looked up as the complete line that version_line() builds,
        // converted from code page 1252, not as the bare version text of the table.
        const QString line = cp1252_to_qstring(version_line(version));
        EXPECT_FALSE(
            english.translate("brelvan::Tfrm_Einstellungen", line.toUtf8().constData()).isEmpty())
            << line.toStdString();
    }
}

}  // namespace
}  // namespace brelvan
