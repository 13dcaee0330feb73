// The instructor's window in English as well as German: every text of its menus, tabs (the
// course results' among them), buttons, tables, of the compose and class-list dialogs and of
// the replay differs between the two languages
// (but for a few words both use), access keys stay unique within each menu and dialog in
// both, and the compose dialog's messages beside the fields are shown in the window's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/test_application.h"
#include "exercise/call_kind.h"
#include "instructor/class_list.h"
#include "instructor_window/class_list_dialog.h"
#include "instructor_window/compose_dialog.h"
#include "instructor_window/exchange_fixture.h"
#include "instructor_window/field_messages.h"
#include "instructor_window/instructor_window.h"
#include "instructor_window/replay_view.h"
#include "instructor_window/results_dialog.h"
#include "instructor_window/results_page.h"
#include "shell/program_language.h"
#include "station/clock.h"

// QStrings readable in the test's messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace brelvan {
namespace {

// Words the two languages share: the set's own English names of the answers, the MMSI, words
// spelt alike, and the way a position is written.
const QSet<QString> kSameInBoth{
    "MMSI", "Name",           "Position",         "S&tation:", "&Start",     "&Pause",
    "OK",   "Able to comply", "Unable to comply", "54 10.5 N", "010 50.2 E", "Pause"};

// A value rather than a text: an exercise file's word for a kind of call, or a station of the
// class list (its MMSI and name).
bool is_value(const QString& text) {
    static const QSet<QString> kinds = [] {
        QSet<QString> words;
        for (const QString& w : QString::fromStdString(call_kind_words()).split(QLatin1Char(',')))
            words.insert(w.trimmed());
        return words;
    }();
    if (kinds.contains(text)) return true;
    return text.size() >= 9 &&
           text.left(9).toStdString().find_first_not_of("0123456789") == std::string::npos;
}

struct Shown {
    QString where;
    QString text;
};

void add(std::vector<Shown>& texts, const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) texts.push_back({where, text});
}

void add_menu(std::vector<Shown>& texts, const QString& where, const QList<QAction*>& actions) {
    for (qsizetype i = 0; i < actions.size(); ++i) {
        add(texts, where, actions[i]->text());
        if (actions[i]->menu() != nullptr)
            add_menu(texts, where + " > " + QString::number(i), actions[i]->menu()->actions());
    }
}

// Every text the instructor reads in a window and its children, in the order the widgets
// were made (the same in both languages).
std::vector<Shown> texts_of(QWidget& top) {
    std::vector<Shown> texts;
    add(texts, QStringLiteral("title"), top.windowTitle());
    for (QWidget* w : top.findChildren<QWidget*>()) {
        const QString where = w->objectName() + " " + w->metaObject()->className();
        if (auto* label = qobject_cast<QLabel*>(w)) add(texts, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(texts, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(texts, where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) add(texts, where, edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, where, tabs->tabText(i));
        }
        // The items that stand for a value show the value itself, the same in both
        // languages; the others are texts.
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i) {
                const QString item = box->itemText(i);
                if (item != box->itemData(i).toString() && !is_value(item)) add(texts, where, item);
            }
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(texts, where, view->model()->headerData(c, Qt::Horizontal).toString());
        }
        if (auto* bar = qobject_cast<QMenuBar*>(w)) add_menu(texts, where, bar->actions());
    }
    return texts;
}

bool has_letters(const QString& text) {
    for (QChar c : text) {
        if (c.isLetter()) return true;
    }
    return false;
}

// The access key of a text ("&Datei": 'd'), or none.
std::optional<QChar> access_key(const QString& text) {
    for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
         i = text.indexOf('&', i + 2)) {
        if (text.at(i + 1) != '&') return text.at(i + 1).toLower();
    }
    return std::nullopt;
}

void expect_unique_keys(const QString& where, const QStringList& texts) {
    std::map<QChar, QString> seen;
    for (const QString& text : texts) {
        const std::optional<QChar> key = access_key(text);
        if (!key) continue;
        const auto [at, added] = seen.emplace(*key, text);
        EXPECT_TRUE(added) << where.toStdString() << ": " << text.toStdString() << " and "
                           << at->second.toStdString() << " share the access key";
    }
}

// Each menu of the bar on its own, and the bar's titles with the buttons, labels and tabs of
// the window (they all answer Alt+key at once).
void expect_unique_keys_in_menus(const QString& where, const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions) {
        texts << action->text();
        if (action->menu() != nullptr)
            expect_unique_keys_in_menus(where + " > " + action->text(), action->menu()->actions());
    }
    expect_unique_keys(where, texts);
}

QStringList keyed_texts_of(QWidget& top) {
    QStringList texts;
    for (QWidget* w : top.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* title : bar->actions())
                texts << title->text();
        }
    }
    return texts;
}

ClassList course() {
    ClassList list;
    list.add({"002111240", "Brelvan Radio", ""});
    list.add({"211111110", "Anna", "1"});
    return list;
}

// The instructor's window, its compose and class-list dialogs, made in one language.
class InstructorInLanguage {
  public:
    explicit InstructorInLanguage(LanguageChoice choice) {
        test_application();
        language_.apply(choice);
        settings_ = std::make_unique<QSettings>(
            QString::fromStdString((files_.path() / "instructor.ini").string()),
            QSettings::IniFormat);
        InstructorWindowParts parts;
        parts.clock = &clock_;
        parts.steadyMs = [] { return std::int64_t{0}; };
        parts.settings = settings_.get();
        window = std::make_unique<InstructorWindow>(std::move(parts));
        window->set_class_list(course());
        // The course results' tab as the program adds it, over a database of the test's own.
        window->add_page(
            new ResultsPage(clock_, ether_.folder.path(), files_.path() / "Kurs.sqlite"),
            QCoreApplication::translate("InstructorWindow", "Ergebnisse"));
        replay = std::make_unique<ReplayView>(clock_);
        result = std::make_unique<ResultDialog>(clock_, std::vector<StoredResult>{attempt()},
                                                files_.path());
        compose = std::make_unique<ComposeDialog>(window->class_list(), window->coast_station(),
                                                  ether_.qpath());
        classList = std::make_unique<ClassListDialog>(window->class_list());
    }

    // The language's translators stay installed while the windows live.
    ProgramLanguage language_;
    TempFolder files_;
    ExchangeFolder ether_;
    FakeClock clock_{46000.25};
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<InstructorWindow> window;
    std::unique_ptr<ComposeDialog> compose;
    std::unique_ptr<ClassListDialog> classList;
    std::unique_ptr<ReplayView> replay;
    std::unique_ptr<ResultDialog> result;

  private:
    // One attempt of a trainee's: one criterion met, one essential one missed.
    static StoredResult attempt() {
        StoredResult stored;
        stored.sourceFile = "anna.json";
        ResultFile& r = stored.result;
        r.exercise = "einzelruf";
        r.title = "Einzelruf";
        r.mmsi = "211111110";
        r.started = "2026-12-21T10:00:00";
        r.score = "1/2";
        r.points = 1;
        r.total = 2;
        r.criteria = {{"called", true, true, 61000, "ok"}, {"channel", false, true, {}, "72"}};
        return stored;
    }
};

struct Walked {
    std::vector<Shown> window, compose, classList, replay, result;
};

Walked walk(LanguageChoice choice) {
    InstructorInLanguage in(choice);
    EXPECT_EQ(in.language_.code(), choice == LanguageChoice::English ? "en" : "de");
    return {texts_of(*in.window), texts_of(*in.compose), texts_of(*in.classList),
            texts_of(*in.replay), texts_of(*in.result)};
}

void expect_translated(const char* part, const std::vector<Shown>& german,
                       const std::vector<Shown>& english) {
    ASSERT_EQ(german.size(), english.size()) << part << ": the same widgets in both languages";
    ASSERT_FALSE(german.empty()) << part;
    for (std::size_t i = 0; i < german.size(); ++i) {
        const QString& de = german[i].text;
        const QString& en = english[i].text;
        SCOPED_TRACE(std::string(part) + " " + german[i].where.toStdString() + ": " +
                     de.toStdString());
        EXPECT_EQ(german[i].where, english[i].where);
        if (kSameInBoth.contains(de) || !has_letters(de)) {
            EXPECT_EQ(en, de) << "a word both languages share";
        } else {
            EXPECT_NE(en, de) << "no English text";
        }
    }
}

TEST(InstructorLanguages, EveryTextOfTheWindowAndItsDialogsIsEnglishInEnglish) {
    const Walked german = walk(LanguageChoice::German);
    const Walked english = walk(LanguageChoice::English);
    expect_translated("window", german.window, english.window);
    expect_translated("compose", german.compose, english.compose);
    expect_translated("class list", german.classList, english.classList);
    expect_translated("replay", german.replay, english.replay);
    expect_translated("result", german.result, english.result);
}

TEST(InstructorLanguages, TheGermanTextsAreTheSourceTexts) {
    InstructorInLanguage in(LanguageChoice::German);
    EXPECT_EQ(in.window->windowTitle(), "Brelvan-Sim Ausbilder");
    EXPECT_EQ(in.window->tabs()->tabText(0), "Kanal");
    EXPECT_EQ(in.window->menuBar()->actions().at(0)->text(), "&Datei");
    EXPECT_EQ(in.compose->windowTitle(), "Ruf senden");
}

class AccessKeys : public ::testing::TestWithParam<LanguageChoice> {};

TEST_P(AccessKeys, AreUniqueWithinEachMenuAndDialog) {
    InstructorInLanguage in(GetParam());
    expect_unique_keys_in_menus(QStringLiteral("menu bar"), in.window->menuBar()->actions());
    expect_unique_keys(QStringLiteral("window"), keyed_texts_of(*in.window));
    expect_unique_keys(QStringLiteral("compose"), keyed_texts_of(*in.compose));
    expect_unique_keys(QStringLiteral("class list"), keyed_texts_of(*in.classList));
    // The walk finds the keys it checks.
    EXPECT_GE(keyed_texts_of(*in.compose).filter(QStringLiteral("&")).size(), 13);
    EXPECT_GE(in.window->menuBar()->actions().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessKeys,
                         ::testing::Values(LanguageChoice::German, LanguageChoice::English),
                         [](const ::testing::TestParamInfo<LanguageChoice>& c) {
                             return std::string(c.param == LanguageChoice::English ? "English"
                                                                                   : "German");
                         });

// ---- the messages beside the compose dialog's fields ----

struct MessageCase {
    const char* name;
    LanguageChoice language;
    CallForm form;
    std::string field;
    QString shown;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ComposeMessage, IsShownInTheWindowsLanguage) {
    InstructorInLanguage in(GetParam().language);
    in.compose->prefill(GetParam().form);
    EXPECT_EQ(in.compose->message_of(GetParam().field), GetParam().shown);
    EXPECT_FALSE(in.compose->send_button()->isEnabled());
}

CallForm form_of(const char* call, const char* to, const char* channel) {
    CallForm f;
    f.call = call;
    f.to = to;
    f.channel = channel;
    return f;
}

CallForm with_latitude_only() {
    CallForm f;
    f.call = "distress";
    f.lat = "54 10.5 N";
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeMessage,
    ::testing::Values(
        MessageCase{"GermanBadMmsi", LanguageChoice::German, form_of("individual", "12345", "72"),
                    "to", "\"12345\" ist keine MMSI aus neun Ziffern"},
        MessageCase{"EnglishBadMmsi", LanguageChoice::English, form_of("individual", "12345", "72"),
                    "to", "\"12345\" is not an MMSI of nine digits"},
        MessageCase{
            "GermanChannel", LanguageChoice::German, form_of("individual", "211111110", "99"),
            "channel",
            QString::fromUtf8("\"99\" steht nicht in der Kanaltabelle (Schiff-Schiff-Kanäle "
                              "als 1xx, z. B. 108 für Schiff-Schiff 08; 0: keine Angabe)")},
        MessageCase{"GermanPositionWithoutTime", LanguageChoice::German, with_latitude_only(),
                    "time",
                    QString::fromUtf8("fehlt: eine Position braucht Breite, Länge und Zeit")},
        MessageCase{"EnglishPositionWithoutTime", LanguageChoice::English, with_latitude_only(),
                    "lon", "missing: a position needs lat, lon and time"}),
    [](const ::testing::TestParamInfo<MessageCase>& c) { return std::string(c.param.name); });

// The values are filled in at once: a value holding "%2" stays as it was typed.
TEST(ComposeMessage, AValueLookingLikeAPlaceholderIsShownAsTyped) {
    test_application();
    const FieldError e{"category", "", "\"%1\" is none of %2", {"%2", "routine, safety"}};
    EXPECT_EQ(shown_field_message(e), "\"%2\" ist keiner von routine, safety");
}

// Each message the core gives has its German text, and its English translation is the core's
// own text, placeholders and all.
TEST(ComposeMessage, EveryCoreMessageHasItsGermanAndEnglishText) {
    test_application();
    ASSERT_FALSE(field_message_patterns().empty());
    for (const LanguageChoice language : {LanguageChoice::German, LanguageChoice::English}) {
        ProgramLanguage shown;
        shown.apply(language);
        for (const std::string_view pattern : field_message_patterns()) {
            SCOPED_TRACE(std::string(pattern));
            const QString core = QString::fromUtf8(pattern.data(), pattern.size());
            const QString german = QString::fromUtf8(german_field_message(pattern));
            ASSERT_FALSE(german.isEmpty()) << "no German text";
            EXPECT_NE(german, core);
            const bool two = core.contains(QStringLiteral("%2"));
            const bool one = core.contains(QStringLiteral("%1"));
            const std::vector<std::string> args = two   ? std::vector<std::string>{"A", "B"}
                                                  : one ? std::vector<std::string>{"A"}
                                                        : std::vector<std::string>{};
            const auto filled = [&](const QString& text) {
                return two ? text.arg("A", "B") : one ? text.arg("A") : text;
            };
            const FieldError e{"x", "", std::string(pattern), args};
            EXPECT_EQ(shown_field_message(e),
                      filled(language == LanguageChoice::English ? core : german));
        }
    }
}

// A message the table does not know is shown as the core gives it.
TEST(ComposeMessage, AnUnknownMessageIsShownAsTheCoreGivesIt) {
    const FieldError e{"to", "something new", "something %1", {"new"}};
    EXPECT_EQ(shown_field_message(e), "something new");
}

}  // namespace
}  // namespace brelvan
