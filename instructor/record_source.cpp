/*
 * Gives read access to the exchange file by name, reopening it on each refresh() and serving reads
 * at an offset until the next one. The size starts again at 0, so a failed refresh leaves nothing
 * to read.
 */
#include "instructor/record_source.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace brelvan {

int FileRecordSource::refresh() {
    file_.close();
    file_.clear();
    size_ = 0;
    std::error_code error;
    // symlink_status looks at the name itself, so a link is not taken for its target.
    const auto status = std::filesystem::symlink_status(path_, error);
    if (error || status.type() != std::filesystem::file_type::regular) return ENOENT;
    // A second name of some other file is not the class's exchange file.
    if (std::filesystem::hard_link_count(path_, error) != 1 || error) return ENOENT;
    file_.open(path_, std::ios::binary | std::ios::in);
    if (!file_.is_open()) return errno != 0 ? errno : EACCES;
    file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.tellg();
    if (end < 0) return EIO;
    size_ = static_cast<std::uint64_t>(end);
    return 0;
}

std::size_t FileRecordSource::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) {
    if (!file_.is_open() || bytes.empty()) return 0;
    // A read that hit the end leaves the stream failed, and seekg would then fail too.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    if (!file_) return 0;
    file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::streamsize got = file_.gcount();
    file_.clear();
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

}  // namespace brelvan
