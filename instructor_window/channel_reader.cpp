#include "instructor_window/channel_reader.h"

namespace brelvan {

void ChannelReader::open(std::uint64_t generation, std::shared_ptr<RecordSource> source) {
    log_.reset();  // before the source it reads
    source_ = std::move(source);
    generation_ = generation;
    ChannelBatch batch;
    batch.generation = generation;
    batch.kind = ChannelBatch::Open;
    if (!source_) return hand_back(batch);
    // The names are the class list's on the UI thread; the reader does not look at the list.
    log_ = std::make_unique<ChannelLog>(*source_, clock_, nullptr);
    batch.opened = log_->read_open(batch.rows) == 0;
    hand_back(batch);
}

void ChannelReader::read_new(std::uint64_t generation, double arrival) {
    ChannelBatch batch;
    batch.generation = generation;
    batch.kind = ChannelBatch::New;
    if (log_ && generation == generation_) log_->read_new(batch.rows, arrival, batch.opened);
    hand_back(batch);
}

void ChannelReader::read_older(std::uint64_t generation) {
    ChannelBatch batch;
    batch.generation = generation;
    batch.kind = ChannelBatch::Older;
    if (log_ && generation == generation_) log_->read_older(batch.rows);
    hand_back(batch);
}

void ChannelReader::hand_back(ChannelBatch& batch) {
    if (log_) {
        batch.atFileStart = log_->at_file_start();
        batch.error = log_->last_error();
    }
    emit batch_read(batch);
}

}  // namespace brelvan
