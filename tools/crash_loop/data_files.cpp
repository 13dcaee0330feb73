#include "tools/crash_loop/data_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "station/ini_file.h"
#include "station/log_files.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan::crash_loop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConfigName = "Kolvra_1.ini";
constexpr const char* kGenerationSection = "Training";
constexpr const char* kGenerationKey = "Generation";

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Section and key names of the key lines, as "section\nkey" without regard to case.
std::set<std::string> key_names(const std::string& text) {
    std::set<std::string> names;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[' && line.find(']') != std::string::npos) {
            section = lower(line.substr(1, line.find(']') - 1));
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            names.insert(section + "\n" + lower(line.substr(0, equals)));
        }
    }
    return names;
}

// A log of the generation: the file's records as they are, cut to 1..49 of them; the first
// names a sender of the generation and has a destination of three characters with stale
// bytes behind it, which the program writes back as zeros.
std::string old_log(const std::string& current, int generation) {
    std::string bytes = current;
    bytes.resize(kLogEntries * kCallLogEntrySize, '\0');
    const std::size_t records = 1 + static_cast<std::size_t>(generation) % (kLogEntries - 1);
    bytes.resize(records * kCallLogEntrySize);
    const std::string sender = "2119" + std::to_string(10000 + generation % 90000);
    bytes[0] = 3;
    bytes.replace(1, 9, "211999999");
    bytes[20] = static_cast<char>(sender.size());
    bytes.replace(21, 9, sender);
    return bytes;
}

// What load_logs and save_logs make of an old log file.
std::string expected_log(const fs::path& path, bool receivedLog) {
    CallLog log = empty_call_log(receivedLog);
    load_log(path, log);
    std::string bytes;
    for (const CallLogEntry& entry : log) {
        const CallLogBytes record = encode_call_log(entry);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

}  // namespace

std::vector<DataFile> write_old_files(const fs::path& folder, int generation) {
    std::vector<DataFile> files;

    IniFile config;
    config.parse(read_bytes(folder / kConfigName));
    config.set(kGenerationSection, kGenerationKey, std::to_string(generation));
    DataFile configFile{kConfigName, without_cr(config.text()), {}};
    write_bytes(folder / kConfigName, configFile.old);
    files.push_back(configFile);

    for (const auto& [name, received] : {std::pair{"DISTR1.RX", true}, std::pair{"OTHER1.RX", true},
                                         std::pair{"OTHER1.TX", false}}) {
        DataFile log{name, old_log(read_bytes(folder / name), generation), {}};
        write_bytes(folder / name, log.old);
        log.expected = expected_log(folder / name, received);
        files.push_back(log);
    }
    return files;
}

FileState check_file(const fs::path& folder, const DataFile& file, int generation,
                     std::string& why) {
    std::error_code error;
    if (!fs::is_regular_file(folder / file.name, error)) {
        why = "missing";
        return FileState::Broken;
    }
    const std::string bytes = read_bytes(folder / file.name);
    if (bytes == file.old) return FileState::Old;
    if (!file.expected.empty()) {
        if (bytes == file.expected) return FileState::New;
        why = std::to_string(bytes.size()) + " bytes, neither the old log nor the new one";
        return FileState::Broken;
    }
    // The configuration as the program writes it (every line ended with CRLF, so it reads
    // back as itself), with the generation of the old file and every key of the old file: a
    // file cut short at a line's end would lack the keys of its last lines.
    IniFile config;
    config.parse(bytes);
    if (config.text() != bytes) {
        why = std::to_string(bytes.size()) + " bytes, not a whole file of the program's";
        return FileState::Broken;
    }
    if (config.get(kGenerationSection, kGenerationKey) != std::to_string(generation)) {
        why = "written from another generation";
        return FileState::Broken;
    }
    const std::set<std::string> written = key_names(bytes);
    for (const std::string& key : key_names(file.old)) {
        if (written.count(key) == 0) {
            why = "the key " + key + " of the old file is missing";
            return FileState::Broken;
        }
    }
    return FileState::New;
}

int leftover_temporary_files(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".tmp") ++count;
    }
    return count;
}

}  // namespace brelvan::crash_loop
