// Code page 1252, the program's own text encoding, and its way to and from Unicode: the
// configuration file that another editor saved as UTF-8 or UTF-16 is read into cp1252, and the
// screen tool lists the display's texts in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace brelvan {

// The character a cp1252 byte stands for. The five bytes without a character (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) keep their own code points.
char32_t cp1252_to_unicode(unsigned char byte);

// The cp1252 byte of a character; '?' for a character cp1252 does not have.
char unicode_to_cp1252(char32_t character);

std::string cp1252_to_utf8(std::string_view text);

// Text in UTF-8 or UTF-16 (little or big endian) into cp1252; a character cp1252 does not
// have becomes '?'. A byte that is no part of a well-formed UTF-8 sequence is taken as the
// cp1252 byte it is; a lone UTF-16 surrogate becomes '?' and a final odd byte is dropped.
std::string utf8_to_cp1252(std::string_view text);
std::string utf16_to_cp1252(std::string_view bytes, bool bigEndian);

}  // namespace brelvan
