// Where the instructor's channel log reads the exchange file from. The log only reads: it opens
// the file read-only each time it looks, takes no lock (so the class's copies may still empty
// the file when none of them holds it), never makes the file and never writes it. The file is
// untrusted; a link or anything but a plain file is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace brelvan {

class RecordSource {
  public:
    virtual ~RecordSource() = default;
    // Looks at the file anew (the name may stand for another file by now). 0 or an error
    // number (ENOENT: no file of that name, or one that is not read).
    virtual int refresh() = 0;
    // The file's size as of the last refresh().
    virtual std::uint64_t size() const = 0;
    // Up to bytes.size() bytes from the offset; the number read.
    virtual std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) = 0;
};

// AETER.DAT of a folder, read-only.
class FileRecordSource final : public RecordSource {
  public:
    explicit FileRecordSource(std::string path) : path_(std::move(path)) {}
    int refresh() override;
    std::uint64_t size() const override { return size_; }
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) override;

  private:
    std::string path_;
    std::ifstream file_;
    std::uint64_t size_ = 0;
};

}  // namespace brelvan
