// The debrief page of a trainee's run, made from the run's journal by the screen tool's own
// debrief code (tools/screen_script/debrief_report.h), linked in and run on a thread of its
// own: replaying a long journal takes a while, and the window goes on meanwhile. One page is
// made at a time; the answer comes back queued on the maker's thread.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

class QThread;

namespace brelvan {

class DebriefMaker final : public QObject {
    Q_OBJECT
  public:
    explicit DebriefMaker(QObject* parent = nullptr);
    ~DebriefMaker() override;  // waits for a page being made

    bool busy() const { return thread_ != nullptr; }
    // Judged by `exerciseFile`, or (empty) by the library's file of the journal's exercise.
    // False while a page is being made.
    bool make(const std::filesystem::path& journal, const std::filesystem::path& exerciseFile = {});

  signals:
    // `ok`: `text` is the page's HTML; else the message why there is none.
    void finished(bool ok, const QString& text);

  private:
    void done(bool ok, const QString& text);

    QThread* thread_ = nullptr;
};

// Why a journal gives no debrief: it cannot be read (with the system's reason), or not one
// of its lines is an event. Empty when it can be replayed.
QString journal_problem(const std::filesystem::path& journal, int error, std::size_t events,
                        int refusedLines);

}  // namespace brelvan
