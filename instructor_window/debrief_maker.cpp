/*
 * Turns a journal into an HTML debrief page on a worker thread and reports the outcome through
 * finished(). make() starts the thread, the worker checks the journal and builds the page, and
 * done() runs back on the maker's thread to clean up. A non-null thread_ is what marks the maker
 * as busy, and it is touched on the maker's thread alone, so it needs no lock.
 */
#include "instructor_window/debrief_maker.h"

#include <QCoreApplication>
#include <QThread>
#include <cstring>

#include "journal/journal_reader.h"
#include "tools/screen_script/debrief_report.h"

namespace brelvan {

// The read error is tested first, since a journal that could not be read has no events to count
// either. With error 0, no events and 12 refused lines, the second message names the 12.
QString journal_problem(const std::filesystem::path& journal, int error, std::size_t events,
                        int refusedLines) {
    const QString name = QString::fromStdString(journal.string());
    if (error != 0) {
        return QCoreApplication::translate("brelvan::DebriefMaker",
                                           "Das Journal „%1“ lässt sich nicht lesen: %2")
            .arg(name, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (events == 0) {
        return QCoreApplication::translate(
                   "brelvan::DebriefMaker",
                   "Das Journal „%1“ enthält keine lesbaren Ereignisse (%2 Zeilen "
                   "abgelehnt); es ist kein Journal einer Übung.")
            .arg(name)
            .arg(refusedLines);
    }
    return {};
}

DebriefMaker::DebriefMaker(QObject* parent) : QObject(parent) {}

DebriefMaker::~DebriefMaker() {
    if (thread_ != nullptr) {
        // The worker posts to this object, so it has to end before the object goes. A done() still
        // queued is then dropped with the object, and finished() is not emitted.
        thread_->wait();
        delete thread_;
    }
}

bool DebriefMaker::make(const std::filesystem::path& journal,
                        const std::filesystem::path& exerciseFile) {
    if (thread_ != nullptr) return false;
    DebriefSources sources;
    sources.journal = journal;
    sources.exerciseFile = exerciseFile;
    sources.libraryFolders =
        exercise_library_folders(QCoreApplication::applicationFilePath().toStdString());
    // The sources are captured by copy, as make() returns long before the worker is through with
    // them.
    thread_ = QThread::create([this, sources] {
        const JournalContents contents = read_journal(sources.journal);
        const QString problem = journal_problem(sources.journal, contents.error,
                                                contents.events.size(), contents.refusedLines);
        bool ok = problem.isEmpty();
        QString text = problem;
        if (ok) text = QString::fromStdString(make_debrief(sources).html);
        // Queued, so that done() runs in the event loop of the maker's thread; without a running
        // loop there, no answer arrives.
        QMetaObject::invokeMethod(
            this, [this, ok, text] { done(ok, text); }, Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("DebriefThread"));
    thread_->start();
    return true;
}

void DebriefMaker::done(bool ok, const QString& text) {
    // The worker may still be returning after posting its answer, and deleting a running QThread
    // ends the program.
    thread_->wait();
    delete thread_;
    // Cleared before the signal, so that a slot connected to finished() can start the next page at
    // once.
    thread_ = nullptr;
    emit finished(ok, text);
}

}  // namespace brelvan
