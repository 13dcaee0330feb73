/*
 * Passes file images from callers to one worker thread through a queue guarded by a mutex. write()
 * queues an image or renews the one waiting for the same path, and run() writes from the front and
 * gathers failed paths for take_failures(). The destructor sets the ending flag and joins; the
 * worker leaves only when the queue is empty.
 */
#include "station/log_writer.h"

#include <algorithm>
#include <utility>

#include "station/replace_file.h"

namespace brelvan {

LogWriter::LogWriter() : thread_([this] { run(); }) {}

LogWriter::~LogWriter() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between its test and
        // its sleep.
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void LogWriter::write(LogFileImage image) {
    {
        const std::lock_guard lock(mutex_);
        const auto same = std::find_if(pending_.begin(), pending_.end(),
                                       [&](const LogFileImage& p) { return p.path == image.path; });
        if (same != pending_.end()) {
            // The file keeps its place in the queue. An image already being written has left the
            // queue, so newer bytes for it are queued separately.
            same->bytes = std::move(image.bytes);
        } else {
            pending_.push_back(std::move(image));
        }
    }
    wake_.notify_all();
}

void LogWriter::wait_until_done() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the last image may still be on its way to disk.
    done_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

std::vector<std::filesystem::path> LogWriter::take_failures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void LogWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !pending_.empty(); });
        if (pending_.empty()) return;  // ending, and nothing left to write
        LogFileImage image = std::move(pending_.front());
        pending_.erase(pending_.begin());
        busy_ = true;
        // The lock is released for the disk work, so write() need not wait for it.
        lock.unlock();
        const bool written = replace_file(image.path, image.bytes);
        lock.lock();
        busy_ = false;
        if (!written &&
            std::find(failures_.begin(), failures_.end(), image.path) == failures_.end()) {
            failures_.push_back(image.path);
        }
        if (pending_.empty()) done_.notify_all();
    }
}

}  // namespace brelvan
