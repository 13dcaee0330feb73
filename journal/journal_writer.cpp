/*
 * Gathers encoded event lines in one buffer and appends them to the session's file from
 * flush_if_due or close. The folder and the file are made by the first write that has something in
 * it, so a session without events leaves no file. A failure to make either of them or to append
 * goes to turn_off, which ends the journal for good: on_event and write_buffer then return at
 * once.
 */
#include "journal/journal_writer.h"

#include <cerrno>
#include <cmath>
#include <utility>

#include "journal/journal_json.h"
#include "station/cp1252.h"

namespace brelvan {
namespace {

constexpr std::int64_t kWriteEveryMs = 1000;
// The folder's size is looked at again after each megabyte of this journal.
constexpr std::uint64_t kPruneEveryBytes = 1024 * 1024;
// Names tried when a journal of the same second and copy is there already.
constexpr int kNameAttempts = 9;

std::int64_t milliseconds_between(double from, double to) {
    // Rounded, not cut: a second that comes out of the day fractions as 999.9999 ms still counts
    // as 1000.
    return std::llround((to - from) * kSecondsPerDay * 1000.0);
}

const char* what_it_means(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Speicher voll";
        case EACCES:
        case EPERM:
        case EROFS:
            return "nicht beschreibbar";
        case ENOENT:
        case ENOTDIR:
            return "Ordner fehlt";
        default:
            return "Schreibfehler";
    }
}

}  // namespace

std::string journal_off_line(int error, const std::filesystem::path& where) {
    return "** Journal abgeschaltet (Fehler " + std::to_string(error) + ", " +
           what_it_means(error) + "): " + utf8_to_cp1252(where.string());
}

JournalWriter::JournalWriter(const Clock& clock, JournalOptions options, JournalNotice notice)
    : options_(std::move(options)),
      notice_(std::move(notice)),
      start_(clock.now()),
      lastWrite_(start_) {}

JournalWriter::~JournalWriter() {
    close();
}

void JournalWriter::on_event(const JournalEvent& event) {
    if (!on_ || closed_) return;
    const std::string line = encode_journal_line(event);
    // The + 1 is the line feed. A line that would pass the limit is dropped whole, so the buffer
    // never holds half of one.
    if (buffer_.size() + line.size() + 1 > options_.bufferLimit) {
        ++dropped_;
        return;
    }
    buffer_ += line;
    buffer_ += '\n';
}

void JournalWriter::flush_if_due(double now) {
    // An empty buffer leaves lastWrite_ alone, so the first event after a quiet minute goes out at
    // the next call.
    if (buffer_.empty() || milliseconds_between(lastWrite_, now) < kWriteEveryMs) return;
    write_buffer();
    lastWrite_ = now;
}

void JournalWriter::close() {
    if (closed_) return;
    write_buffer();
    handle_.close();
    closed_ = true;
}

void JournalWriter::write_buffer() {
    if (!on_ || buffer_.empty()) return;
    if (!handle_.is_open() && !open_file()) return;
    if (const int error = handle_.append(buffer_); error != 0) {
        turn_off(error, file_);
        return;
    }
    writtenSincePrune_ += buffer_.size();
    buffer_.clear();
    if (writtenSincePrune_ >= kPruneEveryBytes) {
        writtenSincePrune_ = 0;
        prune_journals(file_.parent_path(), options_.folderLimit, file_);
    }
}

bool JournalWriter::open_file() {
    const std::filesystem::path folder = options_.dataFolder / kJournalFolderName;
    if (const int error = make_journal_folder(folder); error != 0) {
        turn_off(error, folder);
        return false;
    }
    // EEXIST gets the loop started; it goes on only while the name is taken, and another error
    // ends it at once.
    int error = EEXIST;
    for (int attempt = 1; attempt <= kNameAttempts && error == EEXIST; ++attempt) {
        file_ = folder / journal_file_name(start_, options_.instance, attempt);
        error = handle_.create(file_);
    }
    if (error != 0) {
        turn_off(error, file_);
        return false;
    }
    prune_journals(folder, options_.folderLimit, file_);
    return true;
}

// `where` may be file_ itself, so file_ has to stay as it is until the notice's line is made.
void JournalWriter::turn_off(int error, const std::filesystem::path& where) {
    on_ = false;
    buffer_.clear();
    buffer_.shrink_to_fit();
    handle_.close();
    if (notice_) notice_(journal_off_line(error, where));
}

}  // namespace brelvan
