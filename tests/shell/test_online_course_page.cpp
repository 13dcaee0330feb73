// The settings dialog's tab for the online course speaks the language installed, at once when
// it changes: a translator of the test's own marks every text it translates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

#include "common/test_application.h"
#include "shell/online_course_page.h"
#include "station/config_file.h"

namespace brelvan {
namespace {

const QString kMark = QStringLiteral("EN: ");

// Every text of the page, marked; nothing else.
class MarkingTranslator final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QString::fromLatin1(context) != QStringLiteral("brelvan::OnlineCoursePage")) return {};
        return kMark + QString::fromUtf8(source);
    }
};

class OnlineCoursePageLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { test_application(); }
    void TearDown() override {
        QCoreApplication::removeTranslator(&translator_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    void switch_language() {
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator_));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QApplication::processEvents();
    }
    MarkingTranslator translator_;
};

QStringList label_texts(const OnlineCoursePage& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

TEST_F(OnlineCoursePageLanguageTest, EveryTextChangesAtOnceWhenTheLanguageChanges) {
    OnlineCoursePage page;
    EtherKeys keys;
    keys.password = "geheim";
    keys.passwordKept = true;
    page.load(keys);
    page.test_button()->click();  // no broker named: a result of the page's own
    const QString before = page.test_result()->text();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(before.startsWith(kMark));
    const QStringList germanLabels = label_texts(page);
    // The note, six field names, the password warning and the test's result at least.
    ASSERT_GE(germanLabels.size(), 9);

    switch_language();
    const QStringList labels = label_texts(page);
    EXPECT_EQ(labels.size(), germanLabels.size());
    for (const QString& text : labels) {
        EXPECT_TRUE(text.startsWith(kMark)) << text.toStdString();
    }
    EXPECT_EQ(page.test_button()->text(), kMark + QStringLiteral("Verbindung testen"));
    EXPECT_EQ(page.test_result()->text(), kMark + before);
    EXPECT_TRUE(page.findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))
                    ->placeholderText()
                    .startsWith(kMark));
}

}  // namespace
}  // namespace brelvan
