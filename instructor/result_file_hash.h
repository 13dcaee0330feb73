// The content hash of a result file (SHA-256 in hex), so that a file seen again is known by
// its content whatever its name.
#pragma once

#include <string>
#include <string_view>

namespace brelvan {

std::string sha256_hex(std::string_view bytes);

}  // namespace brelvan
