// "--name value" options of the command forms: each option once, every value given.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brelvan {

struct Options {
    std::map<std::string, std::string> values;  // by name without the dashes
    std::vector<std::string> positional;
    std::string error;  // empty when the arguments were read

    std::optional<std::string> get(const std::string& name) const {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

// Reads the arguments; options not in `known` are an error. "--distress-mmsi" is also
// accepted with the exercise files' underscore.
Options read_options(const std::vector<std::string>& args, const std::set<std::string>& known);

}  // namespace brelvan
