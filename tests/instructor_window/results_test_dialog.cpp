// A trainee's result opened from the results page: the attempts with their criteria, and the
// debrief page made from the run's journal (beside the result, or chosen) in the dialog's
// browser; a journal that cannot be read is told.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "instructor/support/course_results.h"
#include "instructor_window/results_dialog.h"
#include "instructor_window/results_page.h"
#include "tools/support/recorded_session.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// The trainee sets the distress alert off without choosing its nature.
constexpr const char* kDistressSession = "MENU\nENT\nSOFT1\nwait 2\nhold DISTRESS 5\nwait 4\n";

// Opens one trainee's result through a real ResultsPage and examines the dialog it brings up.
// SetUp writes two attempts at the same exercise before a page exists; open_dialog then imports
// them and opens the result, waiting for a signal after each step. The tests go on to check the
// attempts, the double-click that leads to the dialog, and the debrief with a readable journal or
// an unreadable one. Journals have to be in place before the dialog opens if it is to find them by
// itself.
class ResultDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Made up front, as the page is given a database path inside this folder.
        fs::create_directories(temp_.path() / "kurs");
        ResultSketch first;
        first.started = "2026-12-21T10:00:00";
        // One of two criteria is met here and both in the later attempt, so the verdicts and rows
        // of the two can be told apart.
        first.criteria = {true, false};
        ResultSketch second;
        second.started = "2026-12-21T11:00:00";
        second.criteria = {true, true};
        write_result(exchange(), "erster.json", result_json(first));
        write_result(exchange(), "zweiter.json", result_json(second));
    }
    fs::path exchange() const { return temp_.path() / "ether"; }
    fs::path results() const { return exchange() / "Ergebnisse"; }

    // The page imports the folder and opens Anna's individual call.
    ResultDialog* open_dialog() {
        // Kept in a member so that the page, through which the dialog is reached, is still alive
        // when the test uses the returned pointer.
        page_ = std::make_unique<ResultsPage>(clock_, exchange(),
                                              temp_.path() / "kurs" / kCourseDbFileName);
        // The spy is connected before the import starts, so its end cannot be missed.
        QSignalSpy imported(page_.get(), &ResultsPage::import_finished);
        page_->start_import();
        EXPECT_TRUE(imported.wait(30000));
        QSignalSpy opened(page_.get(), &ResultsPage::result_opened);
        page_->open_result("211456780", "einzelruf");
        EXPECT_TRUE(opened.wait(30000));
        return page_->result_dialog();
    }
    // The debrief asked for and waited for; whether a page came.
    static bool debrief(ResultDialog& dialog) {
        // wait() counts only signals that come while it is waiting, so this relies on
        // debrief_shown arriving later through the event loop and not from within open_debrief.
        QSignalSpy shown(&dialog, &ResultDialog::debrief_shown);
        dialog.open_debrief();
        EXPECT_TRUE(shown.wait(60000));
        // The signal comes on failure too; its first argument tells whether a page was made. The
        // isEmpty test guards front() after a timeout.
        return !shown.isEmpty() && shown.front().front().toBool();
    }

    // Declared first, since no widget may be made before the application object exists.
    QApplication& app_ = test_application();
    TempFolder temp_;
    FakeClock clock_{46377.4375};
    // Declared last, so it is destroyed first, before the clock it was given and the folder its
    // database lies in.
    std::unique_ptr<ResultsPage> page_;
};

TEST_F(ResultDialogTest, ShowsEachAttemptWithItsCriteria) {
    ResultDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    const QComboBox* attempts = dialog->findChild<QComboBox*>("AttemptBox");
    ASSERT_EQ(attempts->count(), 2);
    // Attempts are listed by age, 10:00 at index 0 and 11:00 at index 1, and the later one is
    // selected on opening.
    EXPECT_EQ(attempts->currentIndex(), 1);  // the newest first

    struct Attempt {
        int index;
        const char* verdict;
        std::vector<std::vector<const char*>> rows;  // criterion, met, essential, when, feedback
    };
    // Going from attempt 1 back to attempt 0 shows that the rows are replaced. An unmet criterion
    // has a dash for its time and carries feedback; a met one has a time and no feedback.
    const Attempt cases[] = {
        {1,
         "Bestanden – 2/2 Kriterien erfüllt",
         {{"k1", "ja", "ja", "00:04.2", ""}, {"k2", "ja", "ja", "00:05.2", ""}}},
        {0,
         "Nicht bestanden – 1/2 Kriterien erfüllt",
         {{"k1", "ja", "ja", "00:04.2", ""}, {"k2", "nein", "ja", "–", "Kanal 70 wählen"}}},
    };
    for (const Attempt& c : cases) {
        SCOPED_TRACE(c.index);
        dialog->show_attempt(c.index);
        EXPECT_EQ(dialog->findChild<QLabel*>("ResultVerdict")->text(), c.verdict);
        const QTableWidget* table = dialog->criteria_table();
        // Must hold before the loop below, which indexes the expected rows by the table's row
        // number.
        ASSERT_EQ(table->rowCount(), static_cast<int>(c.rows.size()));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(table->item(row, column)->text(), c.rows[row][column])
                    << row << "," << column;
    }
    // No journal lies beside these results.
    EXPECT_FALSE(dialog->findChild<QPushButton*>("DebriefButton")->isEnabled());
    EXPECT_TRUE(dialog->message().contains("kein Journal"));
}

TEST_F(ResultDialogTest, ADoubleClickOnARowOpensThatTraineesResult) {
    ResultsPage page(clock_, exchange(), temp_.path() / "kurs" / kCourseDbFileName);
    // Has to be connected before show(), which sets the import going.
    QSignalSpy imported(&page, &ResultsPage::import_finished);
    page.resize(900, 700);
    page.show();  // imports by itself
    ASSERT_TRUE(imported.wait(30000));
    for (const char* table : {"TraineeTable", "ExerciseTable"}) {
        SCOPED_TRACE(table);
        QTableView* view = page.findChild<QTableView*>(table);
        // Two attempts at one exercise by one trainee fold into a single row in either table.
        ASSERT_EQ(view->model()->rowCount(), 1);
        // A fresh spy per table, so the second round cannot be satisfied by the first round's
        // signal.
        QSignalSpy opened(&page, &ResultsPage::result_opened);
        // visualRect answers in viewport coordinates, which is why the clicks below go to the
        // viewport and not to the view itself.
        const QRect cell = view->visualRect(view->model()->index(0, 1));
        ASSERT_TRUE(cell.isValid());
        // As a mouse does it: a click, then the second press as a double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(opened.wait(30000));
        const ResultDialog* dialog = page.result_dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Ergebnis 211456780 – einzelruf");
        EXPECT_EQ(dialog->criteria_table()->rowCount(), 2);
    }
}

TEST_F(ResultDialogTest, TheJournalBesideTheResultGivesTheDebriefPageWithItsPictures) {
    fs::create_directories(temp_.path() / "daten");
    const RecordedSession session =
        record_session(kDistressSession, temp_.path() / "daten", "notalarm_ohne_art");
    // The journal shares its stem with zweiter.json, the attempt selected on opening, and is
    // copied before the dialog is opened so that it is found without set_journal.
    fs::copy_file(session.journal, results() / "zweiter.jsonl");
    ResultDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->journal(), results() / "zweiter.jsonl");
    ASSERT_TRUE(dialog->findChild<QPushButton*>("DebriefButton")->isEnabled());
    // A child widget counts as visible only while its window is shown, so the check on the browser
    // below needs this.
    dialog->show();
    ASSERT_TRUE(debrief(*dialog)) << dialog->message().toStdString();

    const QTextBrowser* browser = dialog->browser();
    EXPECT_TRUE(browser->isVisible());
    const QString text = browser->toPlainText();
    // Judged by the library's exercise of the journal's id.
    EXPECT_TRUE(text.contains("Nachbesprechung: Notalarm ohne Angabe der Art der Not"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Bildschirme"));
    // Every screen's picture is there as an image the browser could load.
    int images = 0;
    // Pictures sit in the document as text fragments with an image format. Asking the document for
    // each one's resource by name gives a null value if it could not be loaded.
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            ++images;
            const QVariant image = document->resource(QTextDocument::ImageResource,
                                                      QUrl(format.toImageFormat().name()));
            EXPECT_FALSE(image.isNull()) << "picture " << images << " not loaded";
        }
    }
    // A lower bound, because the page may hold pictures besides those of the recorded screens.
    EXPECT_GE(images, static_cast<int>(session.screens.size()));
}

TEST_F(ResultDialogTest, AJournalThatCannotBeReadIsToldClearly) {
    // A folder with a journal's name: the path exists, yet it cannot be read as a file.
    fs::create_directories(temp_.path() / "ordner.jsonl");
    // Both lines are turned down, the first for not being JSON and the second for not being an
    // event, which gives the 2 in the expected message.
    std::ofstream(temp_.path() / "fremd.jsonl") << "kein Journal\n{\"nicht\": 1}\n";
    struct Case {
        fs::path journal;
        const char* told;
    };
    const Case cases[] = {
        {temp_.path() / "fehlt.jsonl", "lässt sich nicht lesen: "},
        {temp_.path() / "ordner.jsonl", "lässt sich nicht lesen: "},
        {temp_.path() / "fremd.jsonl", "enthält keine lesbaren Ereignisse (2 Zeilen abgelehnt)"},
    };
    ResultDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal.string());
        // The same dialog serves all cases, so each new journal must replace the message of the
        // one before.
        dialog->set_journal(c.journal);
        EXPECT_FALSE(debrief(*dialog));
        EXPECT_TRUE(dialog->message().startsWith(
            QString("Das Journal „%1“ ").arg(QString::fromStdString(c.journal.string()))))
            << dialog->message().toStdString();
        EXPECT_TRUE(dialog->message().contains(c.told)) << dialog->message().toStdString();
        EXPECT_FALSE(dialog->browser()->isVisible());
        // The button stays usable after a failure, so the debrief can be asked for again.
        EXPECT_TRUE(dialog->findChild<QPushButton*>("DebriefButton")->isEnabled());
    }
}

}  // namespace
}  // namespace brelvan
