/*
 * Creates a randomly named folder for a test and deletes it with its contents on destruction.
 */
#include "common/temp_folder.h"

#include <random>
#include <system_error>

namespace brelvan {

TempFolder::TempFolder() {
    std::random_device seed;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("brelvan-test-" + std::to_string(seed()));
        // False means the name already exists, so another number is drawn.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Without the owner's rights on the folder, its entries could not be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

}  // namespace brelvan
