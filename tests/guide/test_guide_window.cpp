// The guide's window: the contents page of its language, links that lead to the page they
// name, back, forward and the contents, and the change of language.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <memory>
#include <string>

#include "common/test_application.h"
#include "guide/qt/guide_window.h"
#include "guide/support/link_click.h"

namespace brelvan {
namespace {

// Drives a guide window the way a user does, by clicking link text and tool buttons, and checks
// the browser's address, the window title and the buttons after each step. The window tests share
// a fixture that builds and shows a new window for each test, so no history or language carries
// over. A new window starts in the default locale's language, so tests that expect particular
// texts call set_language first. Two groups need no window: they map a locale to a language code,
// and a language code to its contents page.
QUrl page_url(const char* language, const char* page) {
    return QUrl(QStringLiteral("qrc:/guide/%1/%2")
                    .arg(QString::fromLatin1(language), QString::fromLatin1(page)));
}

class GuideWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This comes before the window because Qt aborts when a widget is constructed without an
        // application object.
        test_application();
        window_ = std::make_unique<GuideWindow>();
        // click_link_text turns a text position into a point of the viewport, so the page has to
        // be laid out at its shown size.
        window_->show();
    }
    // Looks the button up by its object name among all descendants of the window. The result is
    // null when no button has that name.
    QToolButton* button(const char* name) const {
        return window_->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    std::unique_ptr<GuideWindow> window_;
};

// A locale name as QLocale reads it, and the language code expected for it.
struct LocaleCase {
    const char* locale;
    const char* language;
};

class GuideLanguageOfLocale : public ::testing::TestWithParam<LocaleCase> {};

// The territory plays no part: de_AT gives "de" just as de_DE does, while fr_FR gives "en".
TEST_P(GuideLanguageOfLocale, GermanForGermanLocalesEnglishForAllOthers) {
    EXPECT_EQ(guide_language_for(QLocale(QString::fromLatin1(GetParam().locale))),
              QString::fromLatin1(GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(Locales, GuideLanguageOfLocale,
                         ::testing::Values(LocaleCase{"de_DE", "de"}, LocaleCase{"de_AT", "de"},
                                           LocaleCase{"de_CH", "de"}, LocaleCase{"en_GB", "en"},
                                           LocaleCase{"en_US", "en"}, LocaleCase{"fr_FR", "en"},
                                           LocaleCase{"nl_NL", "en"}, LocaleCase{"C", "en"}),
                         [](const ::testing::TestParamInfo<LocaleCase>& param) {
                             // A test name may hold only letters, digits and underscores, and the
                             // locale names already fit: de_AT is used unchanged.
                             return std::string(param.param.locale);
                         });

// The expected addresses are put together by page_url, so guide_index_url is not checked against
// itself. For "fr" the result is qrc:/guide/en/index.html.
TEST(GuideIndex, AnUnknownLanguageIsEnglish) {
    EXPECT_EQ(guide_index_url(QStringLiteral("de")), page_url("de", "index.html"));
    EXPECT_EQ(guide_index_url(QStringLiteral("en")), page_url("en", "index.html"));
    EXPECT_EQ(guide_index_url(QStringLiteral("fr")), page_url("en", "index.html"));
}

// The expected language is computed from the default locale instead of being fixed, so the test
// holds on a German desktop and on any other.
TEST_F(GuideWindowTest, ItOpensOnTheContentsOfTheDesktopsLanguage) {
    const QString language = guide_language_for(QLocale());
    EXPECT_EQ(window_->language(), language);
    EXPECT_EQ(window_->browser()->source(), guide_index_url(language));
    // The address alone does not show that the page was loaded, so the document must have content
    // too.
    EXPECT_FALSE(window_->browser()->document()->isEmpty());
}

// The link texts and titles hold umlauts and dashes, so the test reads them as UTF-8. The language
// and page names are plain ASCII and go through page_url as Latin-1.
struct LinkCase {
    const char* language;
    const char* text;  // the link's text on the contents page
    const char* page;
    const char* title;  // the window's title on that page
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one GuideWindowTest already has.
class GuideLinks : public GuideWindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GuideLinks, ALinkOfTheContentsLeadsToThePageItNames) {
    const LinkCase& link = GetParam();
    window_->set_language(QString::fromLatin1(link.language));
    // The link's text exists only on the contents page of its own language, so a wrong start page
    // stops the test here, before the click.
    ASSERT_EQ(window_->browser()->source(), page_url(link.language, "index.html"));
    ASSERT_TRUE(click_link_text(*window_->browser(), QString::fromUtf8(link.text)));
    EXPECT_EQ(window_->browser()->source(), page_url(link.language, link.page));
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(link.title));
}

// Seven topics in each of the two languages. Each title is the word for the guide, a dash and the
// link's text, so a changed page heading or link text has to be changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Contents, GuideLinks,
    ::testing::Values(
        LinkCase{"de", "Das Bedienteil", "panel.html", "Anleitung – Das Bedienteil"},
        LinkCase{"de", "Ein- und Ausschalten", "power.html", "Anleitung – Ein- und Ausschalten"},
        LinkCase{"de", "Einen Kanal wählen", "channel.html", "Anleitung – Einen Kanal wählen"},
        LinkCase{"de", "Einen Einzelruf senden", "individual_call.html",
                 "Anleitung – Einen Einzelruf senden"},
        LinkCase{"de", "Einen Anruf beantworten", "answer_call.html",
                 "Anleitung – Einen Anruf beantworten"},
        LinkCase{"de", "Notalarm und Widerruf", "distress.html",
                 "Anleitung – Notalarm und Widerruf"},
        LinkCase{"de", "Mit den Übungen arbeiten", "exercises.html",
                 "Anleitung – Mit den Übungen arbeiten"},
        LinkCase{"en", "The front panel", "panel.html", "Guide – The front panel"},
        LinkCase{"en", "Switching on and off", "power.html", "Guide – Switching on and off"},
        LinkCase{"en", "Choosing a channel", "channel.html", "Guide – Choosing a channel"},
        LinkCase{"en", "Sending an individual call", "individual_call.html",
                 "Guide – Sending an individual call"},
        LinkCase{"en", "Answering a call", "answer_call.html", "Guide – Answering a call"},
        LinkCase{"en", "Distress alert and cancel", "distress.html",
                 "Guide – Distress alert and cancel"},
        LinkCase{"en", "Working with the exercises", "exercises.html",
                 "Guide – Working with the exercises"}),
    [](const ::testing::TestParamInfo<LinkCase>& param) {
        // The dot may not stand in a test name, so the file ending is cut off. The language in
        // front keeps the two sets apart: panel.html gives de_panel and en_panel.
        std::string page = param.param.page;
        return std::string(param.param.language) + "_" + page.substr(0, page.find('.'));
    });

TEST_F(GuideWindowTest, BackForwardAndContentsMoveThroughTheHistory) {
    window_->set_language(QStringLiteral("en"));
    QToolButton* back = button("BackButton");
    QToolButton* forward = button("ForwardButton");
    QToolButton* home = button("HomeButton");
    ASSERT_TRUE(back && forward && home);
    // Choosing the language leaves no step to go back to, whether or not the desktop was already
    // English.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    ASSERT_TRUE(click_link_text(*window_->browser(), QStringLiteral("The front panel")));
    // This link is clicked on the front panel page, not on the contents, so that page must carry
    // the same text as a link. The history is now index, panel, power.
    ASSERT_TRUE(click_link_text(*window_->browser(), QStringLiteral("Switching on and off")));
    EXPECT_EQ(window_->browser()->source(), page_url("en", "power.html"));
    EXPECT_TRUE(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window_->browser()->source(), page_url("en", "panel.html"));
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(window_->browser()->source(), page_url("en", "power.html"));
    EXPECT_FALSE(forward->isEnabled());
    // Home opens the contents as a new step of the history. That is why Back then returns to
    // power.html; a jump to the start of the history would leave Back with nowhere to go.
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_EQ(window_->browser()->source(), page_url("en", "index.html"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window_->browser()->source(), page_url("en", "power.html"));
}

TEST_F(GuideWindowTest, ALanguageChangeKeepsThePageAndTheButtonsSpeakIt) {
    // Starting in German makes the later change to English a real one on every desktop.
    window_->set_language(QStringLiteral("de"));
    EXPECT_EQ(button("BackButton")->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(button("HomeButton")->text(), QStringLiteral("Inhalt"));
    ASSERT_TRUE(click_link_text(*window_->browser(), QStringLiteral("Notalarm und Widerruf")));
    // There must be a step to go back to now, or the disabled Back button after the change of
    // language would prove nothing.
    ASSERT_TRUE(button("BackButton")->isEnabled());

    window_->set_language(QStringLiteral("en"));
    EXPECT_EQ(window_->language(), QStringLiteral("en"));
    // Only the language folder of the address changes: de/distress.html becomes en/distress.html.
    EXPECT_EQ(window_->browser()->source(), page_url("en", "distress.html"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Guide – Distress alert and cancel"));
    EXPECT_EQ(button("BackButton")->text(), QStringLiteral("Back"));
    EXPECT_EQ(button("ForwardButton")->text(), QStringLiteral("Forward"));
    EXPECT_EQ(button("HomeButton")->text(), QStringLiteral("Contents"));
    // Back would lead into the other language's pages: the history starts anew.
    EXPECT_FALSE(button("BackButton")->isEnabled());

    window_->set_language(QStringLiteral("en"));  // the same again: nothing moves
    EXPECT_EQ(window_->browser()->source(), page_url("en", "distress.html"));
    window_->set_language(QStringLiteral("xx"));  // unknown: English
    EXPECT_EQ(window_->language(), QStringLiteral("en"));
}

}  // namespace
}  // namespace brelvan
