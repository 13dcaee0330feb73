// The illustrated guide: a window of its own with the guide's pages (HTML from the resources
// under :/guide/<language>/), their links, and back, forward and the contents page. The pages
// are in German and English; the window shows the language it is given, by default the one
// of the desktop's locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace brelvan {

// "de" for a German locale, "en" for every other.
QString guide_language_for(const QLocale& locale);

// The contents page of a language ("de" or "en"; anything else is taken as "en").
QUrl guide_index_url(const QString& language);

class GuideWindow : public QWidget {
    Q_OBJECT

  public:
    explicit GuideWindow(QWidget* parent = nullptr);

    // Shows the guide in "de" or "en" (anything else: "en"): the same page in that language,
    // or its contents page before any page was shown. The history of the other language is
    // dropped, so back and forward stay within one language.
    void set_language(const QString& language);
    QString language() const { return language_; }

    // The contents page of the current language.
    void show_index();

    QTextBrowser* browser() const { return Browser; }

  private:
    void retitle();
    void set_button_texts();

    QString language_;
    QTextBrowser* Browser = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QToolButton* HomeButton = nullptr;
};

}  // namespace brelvan
