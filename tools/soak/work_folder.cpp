/*
 * Makes a uniquely named temporary folder and, when its object goes, either removes it with its
 * contents or prints where it stays.
 */
#include "tools/soak/work_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace brelvan::soak {

WorkFolder::WorkFolder(const std::string& prefix) {
    std::error_code error;
    // mkdtemp replaces the six X in this buffer, so path_ is taken from it only after success and
    // otherwise stays empty.
    std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX"));
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    if (keep_) {
        std::printf("  the soak's files are in %s\n", path_.c_str());
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

int fail_run(const std::string& why) {
    std::printf("soak: FAILED: %s\n", why.c_str());
    return 1;
}

}  // namespace brelvan::soak
