// What reading the configuration file costs in memory: the file's own size, not the bound
// on how large a file may be. The program's allocations are counted by replacing the global
// allocation functions of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "common/temp_folder.h"
#include "station/ini_file.h"

// The replaced functions take their memory from malloc and give it back to free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<std::size_t> largestAllocation{0};

void note(std::size_t size) {
    std::size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    note(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace brelvan {
namespace {

namespace fs = std::filesystem;

struct ReadCase {
    std::size_t keys;  // lines of about 30 bytes
};

class IniFileMemory : public ::testing::TestWithParam<ReadCase> {
  protected:
    TempFolder temp_;
};

TEST_P(IniFileMemory, ReadingTakesRoomForWhatTheFileHolds) {
    const fs::path path = temp_.path() / "Kolvra_1.ini";
    std::string text = "[CONTROLLER]\r\n";
    for (std::size_t n = 1; n <= GetParam().keys; ++n)
        text += "NAME" + std::to_string(n) + "=TELEPHONE   \r\n";
    std::ofstream(path, std::ios::binary) << text;
    const std::size_t fileBytes = fs::file_size(path);

    IniFile file;
    largestAllocation = 0;
    EXPECT_EQ(file.load(path), IniFile::LoadResult::Whole);
    const std::size_t largest = largestAllocation.load();
    EXPECT_EQ(file.get("controller", "NAME" + std::to_string(GetParam().keys)), "TELEPHONE");
    // The read text and the table of its lines grow with the file, by doubling: a small
    // multiple of the file and one read piece, whatever the bound on a file's size.
    EXPECT_LE(largest, 16 * fileBytes + 64 * 1024) << "for a file of " << fileBytes << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IniFileMemory,
                         ::testing::Values(ReadCase{1}, ReadCase{1000}, ReadCase{20000}));

}  // namespace
}  // namespace brelvan
