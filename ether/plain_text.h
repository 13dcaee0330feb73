// The plain-text output of a transmitted call: the lines the plain-text window shows, one
// field a line, after a line with the date and time. The window itself is the shell's; the
// lines are made here, byte for byte (cp1252, the degree sign is 0xB0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/records.h"

namespace brelvan {

// Where the lines go: the plain-text window, or whatever a tool or test puts in its place.
class PlainTextOutput {
  public:
    virtual ~PlainTextOutput() = default;
    virtual void clear_output() = 0;
    virtual void add_line(const std::string& line) = 0;
};

// Keeps the lines; for tools and tests.
class PlainTextLines final : public PlainTextOutput {
  public:
    void clear_output() override { lines.clear(); }
    void add_line(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// A blank, then the local date and time now as "dd.mm.yy   HH:NN:SS".
std::string date_line(double now);

// "** IO-Error " + what ("Reset", "Write", "Close") + ": " + the error number.
std::string io_error_line(std::string_view what, int error);

// Appends the lines of the call: the date line, a line of one blank, the sender, the
// destination, the call type and the lines of its call type.
void print_call(PlainTextOutput& out, const EtherRecord& call, double now);

}  // namespace brelvan
