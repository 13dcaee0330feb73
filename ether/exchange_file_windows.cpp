// The exchange file on Windows, with the system's share modes: the clearing opens the file
// for reading and writing, creating or truncating it, and lets others only read, which the
// system refuses while any other handle has write access. Every reader's handle has write
// access and lets others read and write, so the clearing fails while a reader is open.
// Names are the program's cp1252 byte strings, so the ANSI functions take them as they are.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ether/exchange_file.h"

namespace brelvan {
namespace {

HANDLE handle_of(std::intptr_t native) {
    return reinterpret_cast<HANDLE>(native);
}

int last_error() {
    return static_cast<int>(::GetLastError());
}

}  // namespace

int short_write_error() {
    return ERROR_WRITE_FAULT;
}

int missing_folder_error() {
    return ERROR_PATH_NOT_FOUND;
}

bool clear_unheld_file(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

AppendErrors append_to_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    AppendErrors errors;
    // Append access alone: every write goes to the end of the file as it is then.
    const HANDLE file =
        ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errors.open = last_error();
        return errors;
    }
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        errors.write = last_error();
    } else if (written != bytes.size()) {
        errors.write = short_write_error();
    }
    if (!::CloseHandle(file)) errors.close = last_error();
    return errors;
}

int ExchangeHandle::open(const std::string& path) {
    close();
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return last_error();
    native_ = reinterpret_cast<std::intptr_t>(file);
    hold_ = Hold::Held;  // the handle's write access is the hold
    return 0;
}

void ExchangeHandle::close() {
    if (native_ != kClosed) ::CloseHandle(handle_of(native_));
    native_ = kClosed;
    hold_ = Hold::None;
}

bool ExchangeHandle::keep_hold() {
    return hold_ == Hold::Held;
}

int ExchangeHandle::size(std::uint64_t& bytes) const {
    if (native_ == kClosed) return ERROR_INVALID_HANDLE;
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(handle_of(native_), &length)) return last_error();
    bytes = length.QuadPart > 0 ? static_cast<std::uint64_t>(length.QuadPart) : 0;
    return 0;
}

// A reader's handle does not let others delete the file, so while it is open the name keeps
// standing for it on a local disk; a share that went away and came back may give the name
// another file, which its volume and file index tell.
bool ExchangeHandle::replaced_at(const std::string& path) const {
    if (native_ == kClosed) return false;
    const HANDLE named =
        ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION namedInfo{};
    BY_HANDLE_FILE_INFORMATION heldInfo{};
    const bool namedKnown = ::GetFileInformationByHandle(named, &namedInfo) != 0;
    ::CloseHandle(named);
    if (!namedKnown) return false;
    if (!::GetFileInformationByHandle(handle_of(native_), &heldInfo)) return true;
    return namedInfo.dwVolumeSerialNumber != heldInfo.dwVolumeSerialNumber ||
           namedInfo.nFileIndexHigh != heldInfo.nFileIndexHigh ||
           namedInfo.nFileIndexLow != heldInfo.nFileIndexLow;
}

std::size_t ExchangeHandle::read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    if (native_ == kClosed) return 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED at{};
        const std::uint64_t from = offset + done;
        at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        DWORD got = 0;
        if (!::ReadFile(handle_of(native_), bytes.data() + done,
                        static_cast<DWORD>(bytes.size() - done), &got, &at) ||
            got == 0)
            break;
        done += got;
    }
    return done;
}

}  // namespace brelvan
