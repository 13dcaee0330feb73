/*
 * Shows the guide's HTML pages from the Qt resources in a text browser with back, forward and
 * contents buttons. language_ is the shared state: it picks the folder the pages come from and the
 * words on the buttons and in the title. A link, a button or set_language() changes the browser's
 * source, and the browser's signals then enable the buttons and renew the title. A page has the
 * same file name in both languages, which is how a change of language finds it again.
 */
#include "guide/qt/guide_window.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace brelvan {
namespace {

const QString kGuideRoot = QStringLiteral("qrc:/guide/");

// Only the exact text "de" gives German; "DE" or an empty text gives "en". language_ and the index
// URLs therefore hold one of these two.
QString known_language(const QString& language) {
    return language == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en");
}

// The pointers lead to string literals, so a returned copy stays valid. The text is turned into a
// QString with fromUtf8 because of the umlaut in it.
struct WindowTexts {
    const char* title;
    const char* back;
    const char* forward;
    const char* home;
};

// The window's own words are the guide's, in the guide's language.
WindowTexts texts_of(const QString& language) {
    if (language == QLatin1String("de")) return {"Anleitung", "Zurück", "Vor", "Inhalt"};
    return {"Guide", "Back", "Forward", "Contents"};
}

// The page's file name when the URL is a page of the guide ("panel.html"), else empty.
QString guide_page_of(const QUrl& url) {
    // "qrc:/guide/de/panel.html" leaves "de/panel.html" after the root; the slash is at 2 and the
    // page is "panel.html". A fragment such as "#knob" stays on the name and so survives a change
    // of language.
    const QString text = url.toString();
    if (!text.startsWith(kGuideRoot)) return {};
    const QString rest = text.mid(kGuideRoot.size());  // "<language>/<page>"
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0) return {};
    return rest.mid(slash + 1);
}

}  // namespace

QString guide_language_for(const QLocale& locale) {
    return locale.language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
}

QUrl guide_index_url(const QString& language) {
    return QUrl(kGuideRoot + known_language(language) + QStringLiteral("/index.html"));
}

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("GuideWindow"));
    language_ = guide_language_for(QLocale());

    BackButton = new QToolButton(this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setArrowType(Qt::LeftArrow);
    BackButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ForwardButton = new QToolButton(this);
    ForwardButton->setObjectName(QStringLiteral("ForwardButton"));
    ForwardButton->setArrowType(Qt::RightArrow);
    ForwardButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    HomeButton = new QToolButton(this);
    HomeButton->setObjectName(QStringLiteral("HomeButton"));
    // There is no history yet; from the first page on, the browser's signals set both states.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("GuideBrowser"));
    // The browser follows links within the guide itself, but does not hand web addresses to the
    // desktop.
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackButton);
    buttons->addWidget(ForwardButton);
    buttons->addWidget(HomeButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);

    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(HomeButton, &QToolButton::clicked, this, &GuideWindow::show_index);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &GuideWindow::retitle);

    set_button_texts();
    resize(900, 680);
    // Comes after the connections, so that loading the first page already reaches retitle().
    show_index();
}

void GuideWindow::set_language(const QString& language) {
    const QString wanted = known_language(language);
    const QString page = guide_page_of(Browser->source());
    // With the language unchanged and a page open, the page and its history are left alone.
    const bool same = wanted == language_ && !page.isEmpty();
    language_ = wanted;
    set_button_texts();
    if (same) return;
    Browser->setSource(page.isEmpty() ? guide_index_url(language_)
                                      : QUrl(kGuideRoot + language_ + QLatin1Char('/') + page));
    // Must follow setSource(), which puts the page of the other language into the history.
    Browser->clearHistory();
    retitle();
}

void GuideWindow::show_index() {
    Browser->setSource(guide_index_url(language_));
}

// A page titled "Panel" gives "Guide – Panel" in English; a page without a title leaves the
// guide's name alone.
void GuideWindow::retitle() {
    const QString name = QString::fromUtf8(texts_of(language_).title);
    const QString page = Browser->documentTitle();
    setWindowTitle(page.isEmpty() ? name : name + QStringLiteral(" \u2013 ") + page);
}

void GuideWindow::set_button_texts() {
    const WindowTexts texts = texts_of(language_);
    BackButton->setText(QString::fromUtf8(texts.back));
    ForwardButton->setText(QString::fromUtf8(texts.forward));
    HomeButton->setText(QString::fromUtf8(texts.home));
}

}  // namespace brelvan
