// "&Hilfe" > "&Anleitung": the guide's one window, opened from the menu on its contents page,
// raised again when it is opened once more; a link of its contents leads to the page it names.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTextBrowser>

#include "guide/qt/guide_window.h"
#include "guide/support/link_click.h"
#include "shell/program_language.h"
#include "shell/support/program_test.h"

namespace brelvan {
namespace {

class GuideMenuTest : public ProgramTest {
  protected:
    // Compares the full text with its ampersand, so a changed access key counts as not found.
    // Gives nullptr if the menu or the entry is missing, which the tests assert on before they
    // trigger it.
    QAction* guide_action(RunningCopy& copy) {
        QMenu* hilfe = menu_named(copy.main().menuBar(), QStringLiteral("&Hilfe"));
        if (hilfe == nullptr) return nullptr;
        for (QAction* action : hilfe->actions()) {
            if (action->text() == QStringLiteral("&Anleitung")) return action;
        }
        return nullptr;
    }
};

TEST_F(GuideMenuTest, TheAccessKeysOfTheHelpMenuAreUnique) {
    auto copy = start();
    QMenu* hilfe = menu_named(copy->main().menuBar(), QStringLiteral("&Hilfe"));
    ASSERT_NE(hilfe, nullptr);
    QSet<QChar> keys;
    for (const QAction* action : hilfe->actions()) {
        const QString text = action->text();
        // The access key is the character after the ampersand: "&Anleitung" has it at 0 and gives
        // 'a'. Entries without one, or with nothing after it, are passed over. Lower case is used
        // because access keys do not distinguish case.
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= text.size()) continue;
        const QChar key = text.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << text.toStdString();
        keys.insert(key);
    }
    // Also keeps the test from passing on a menu in which the loop found no keys at all.
    EXPECT_TRUE(keys.contains(QLatin1Char('a')));
}

TEST_F(GuideMenuTest, TheMenuOpensOneWindowOnTheContentsAndALinkLeadsToItsPage) {
    auto copy = start();
    QAction* action = guide_action(*copy);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(copy->main().findChild<GuideWindow*>(), nullptr) << "made before it is asked for";

    action->trigger();
    // The search goes through the children of the main window, so finding the guide here also
    // shows that the main window owns it.
    GuideWindow* guide = copy->main().findChild<GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(copy->main().guide_window(), guide);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->isWindow()) << "a window of its own, beside the panel";
    // The guide speaks the language the windows are shown in.
    const QString language = shown_language();
    EXPECT_EQ(guide->browser()->source(), guide_index_url(language));

    // The link's text depends on the language, but the page behind it has the same file name in
    // both language folders.
    const QString link = language == QLatin1String("de") ? QStringLiteral("Das Bedienteil")
                                                         : QStringLiteral("The front panel");
    ASSERT_TRUE(click_link_text(*guide->browser(), link));
    EXPECT_EQ(guide->browser()->source(),
              QUrl(QStringLiteral("qrc:/guide/%1/panel.html").arg(language)));

    // Opened again, closed or minimised meanwhile: the same window, shown on the page it had.
    guide->close();
    // Closing must only hide the window. If it were deleted, the pointer used below would dangle
    // and the guide would lose its page.
    ASSERT_FALSE(guide->isVisible());
    action->trigger();
    EXPECT_EQ(copy->main().findChildren<GuideWindow*>().size(), 1);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->browser()->source(),
              QUrl(QStringLiteral("qrc:/guide/%1/panel.html").arg(language)));
    // A minimised window still counts as visible in Qt, so this case needs the check of
    // isMinimized.
    guide->showMinimized();
    action->trigger();
    EXPECT_FALSE(guide->isMinimized());
    EXPECT_EQ(copy->main().findChildren<GuideWindow*>().size(), 1);
}

TEST_F(GuideMenuTest, AnOpenGuideFollowsTheProgramsLanguage) {
    auto copy = start();
    QAction* action = guide_action(*copy);
    ASSERT_NE(action, nullptr);
    ProgramLanguage language;
    // Sets the language explicitly, so the German link text below fits whatever language the
    // program started in.
    language.apply(LanguageChoice::German);
    action->trigger();
    GuideWindow* guide = copy->main().guide_window();
    ASSERT_NE(guide, nullptr);
    // Leaves the contents page first; otherwise a guide that jumped back to its contents on a
    // change of language would go unnoticed.
    ASSERT_TRUE(click_link_text(*guide->browser(), QStringLiteral("Das Bedienteil")));
    language.apply(LanguageChoice::English);
    // Qt posts the language change to the windows, and no event loop runs here to deliver it.
    // Without this call the guide would still show the old page when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(guide->browser()->source(), QUrl(QStringLiteral("qrc:/guide/en/panel.html")));
    // The way back shows that the page is carried over in both directions, not just from German to
    // English.
    language.apply(LanguageChoice::German);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(guide->browser()->source(), QUrl(QStringLiteral("qrc:/guide/de/panel.html")));
}

}  // namespace
}  // namespace brelvan
