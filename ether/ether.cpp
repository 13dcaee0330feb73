#include "ether/ether.h"

#include "ether/exchange_file.h"
#include "station/text.h"

namespace brelvan {
namespace {

bool ends_with_separator(const std::string& text) {
    return !text.empty() && (text.back() == kPathSeparator || text.back() == '/');
}

// The error of the step that kept the record from the file.
int first_error(const AppendErrors& errors) {
    if (errors.open != 0) return errors.open;
    return errors.write != 0 ? errors.write : errors.close;
}

}  // namespace

std::string exchange_directory_rule(const std::string& directory) {
    std::string rule = trim(directory);
    if (!rule.empty() && !ends_with_separator(rule)) rule += kPathSeparator;
    if (!folder_exists(rule)) rule.clear();
    return rule;
}

std::string ether_file_path(const std::string& exchangeDirectory) {
    return exchangeDirectory + std::string(kEtherFileName);
}

std::string ether_index_path(const std::string& exchangeDirectory) {
    return exchangeDirectory + std::string(kEtherIndexFileName);
}

int open_ether(Station& station, EtherReader& reader) {
    station.etherOpen = false;
    // The configured folder stays as the user set it (it is written back at the close and
    // shown in the settings dialog), so a share that is missing at one start is not forgotten.
    station.etherDirectory = exchange_directory_rule(station.exchangeDirectory);
    const std::string path = ether_file_path(station.etherDirectory);
    clear_unheld_file(path);
    const int error = reader.open(path);
    station.etherOpen = error == 0;
    clear_unheld_file(ether_index_path(station.etherDirectory));
    return error;
}

// Sending goes to the exchange directory as it is configured now: a folder changed in the
// settings dialog takes effect for sending at once, a missing one sends nothing.
int append_record(const Station& station, const EtherRecord& record) {
    const std::string directory = exchange_directory_rule(station.exchangeDirectory);
    if (directory.empty()) return missing_folder_error();
    const EtherBytes bytes = encode_ether(record);
    return first_error(append_to_file(ether_file_path(directory), bytes));
}

int transmit_call(Station& station, EtherReader& reader, PlainTextOutput& out, const Clock& clock) {
    station.outgoingCall.channel = static_cast<std::uint8_t>(station.outgoingCall.channel % 100);
    out.clear_output();
    const std::string directory = exchange_directory_rule(station.exchangeDirectory);
    // A send that reaches nobody is told like any other failed one.
    if (directory.empty()) {
        out.add_line(io_error_line("Reset", missing_folder_error()));
        print_call(out, station.outgoingCall, clock.now());
        return missing_folder_error();
    }

    const EtherBytes bytes = encode_ether(station.outgoingCall);
    const AppendErrors errors = append_to_file(ether_file_path(directory), bytes);
    if (errors.open != 0) {
        out.add_line(io_error_line("Reset", errors.open));
    } else {
        if (errors.write != 0) out.add_line(io_error_line("Write", errors.write));
        if (errors.close != 0) out.add_line(io_error_line("Close", errors.close));
        // The reader passes over exactly the record just appended; whatever other copies
        // appended before or after it is read on the next poll. A reader that never opened
        // has nothing to pass over.
        if (errors.write == 0 && reader.is_open()) reader.skip_own_record(errors.at, bytes);
    }
    print_call(out, station.outgoingCall, clock.now());
    return first_error(errors);
}

}  // namespace brelvan
