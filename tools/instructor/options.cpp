/*
 * Sorts arguments into named values and positional ones, stopping at the first error, so callers
 * must check `error` before using the rest.
 */
#include "options.h"

#include <algorithm>

namespace brelvan {

Options read_options(const std::vector<std::string>& args, const std::set<std::string>& known) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            o.positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        // "--ca-file" and "--ca_file" both become "ca_file".
        std::replace(name.begin(), name.end(), '-', '_');
        if (!known.contains(name)) {
            o.error = "unknown option " + a;
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = "option " + a + " needs a value";
            return o;
        }
        if (o.values.contains(name)) {
            o.error = "option " + a + " is given twice";
            return o;
        }
        // The next argument is taken whatever it looks like, so "--lat -5" gives "-5".
        o.values[name] = args[++i];
    }
    return o;
}

}  // namespace brelvan
