// The ether on the exchange folder: AETER.DAT appended to and read through the copy's reader,
// exactly as ether.h does it.
#pragma once

#include <cerrno>

#include "ether/ether.h"
#include "ether/ether_carrier.h"
#include "ether/ether_reader.h"

namespace brelvan {

class FolderEther final : public EtherCarrier {
  public:
    // The reader stays the caller's (it outlives this and may be reopened by EtherChannel).
    explicit FolderEther(EtherReader& reader) : reader_(reader) {}

    int open(Station& station) override { return open_ether(station, reader_); }
    bool has_record() override { return reader_.has_record(); }
    bool next(EtherBytes& bytes) override { return reader_.next(bytes); }
    int append_record(const Station& station, const EtherRecord& record) override {
        return brelvan::append_record(station, record);
    }
    int transmit_call(Station& station, PlainTextOutput& out, const Clock& clock) override {
        return brelvan::transmit_call(station, reader_, out, clock);
    }
    bool carries_results() const override { return false; }
    int publish_result(std::string_view, std::string_view) override { return ENOTSUP; }

    EtherReader& reader() { return reader_; }

  private:
    EtherReader& reader_;
};

}  // namespace brelvan
