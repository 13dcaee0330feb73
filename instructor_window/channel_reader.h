// The channel view's reader: it lives on a thread of the model's own and owns the ChannelLog
// and its RecordSource, so that a read of an exchange folder on a network share that stalls
// stalls this thread only, never the instructor's window. Each request reads once and hands
// its rows back (plain values) in one batch by a queued signal; the rows are kept on the UI
// thread (ChannelModel), not here.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "instructor/channel_log.h"
#include "station/clock.h"

namespace brelvan {

struct ChannelBatch {
    enum Kind { Open, New, Older };
    std::uint64_t generation = 0;  // of the source it was read from
    Kind kind = New;
    std::vector<LogRow> rows;  // oldest first
    bool opened = false;       // New: the log opened in this read (its rows were in the file)
    bool atFileStart = true;
    int error = 0;
};

class ChannelReader final : public QObject {
    Q_OBJECT

  public:
    // Each on the reader's thread. A source read from before `open` is let go there.
    void open(std::uint64_t generation, std::shared_ptr<RecordSource> source);
    void read_new(std::uint64_t generation, double arrival);
    void read_older(std::uint64_t generation);

  signals:
    void batch_read(const brelvan::ChannelBatch& batch);

  private:
    void hand_back(ChannelBatch& batch);

    // The log's own clock is not asked: each poll brings the UI thread's time with it.
    SystemClock clock_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<RecordSource> source_;
    std::unique_ptr<ChannelLog> log_;  // after the source it reads, so it goes first
};

}  // namespace brelvan

Q_DECLARE_METATYPE(brelvan::ChannelBatch)
