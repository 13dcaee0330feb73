/*
 * Maps single cp1252 bytes to Unicode code points and back, with one table for 0x80..0x9F, and
 * builds the whole-text conversions on those two mappings. Outside that range a byte equals its
 * code point. Decoding turns each UTF-8 sequence or UTF-16 unit into a code point and then into
 * one cp1252 byte. No state is kept between calls, and malformed input gives a substitute byte
 * rather than an error.
 */
#include "station/cp1252.h"

#include <array>
#include <cstdint>

namespace brelvan {
namespace {

// 0x80..0x9F; the five bytes without a character keep their C1 code points.
constexpr std::array<char32_t, 32> kHighCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kUnknown = '?';

// Three bytes are enough because the only caller passes results of cp1252_to_unicode, of which
// 0x2122 is the highest. Byte 0x80, for instance, arrives as 0x20AC and leaves as E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t cp1252_to_unicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighCharacters[byte - 0x80];
    return byte;
}

char unicode_to_cp1252(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    // Code points 0x80..0x9F miss the direct range and are looked up too: 0x81 is found at index 1
    // and returns as byte 0x81, while 0x80 is not in the table and becomes '?'.
    for (std::size_t i = 0; i < kHighCharacters.size(); ++i) {
        if (kHighCharacters[i] == character) return static_cast<char>(0x80 + i);
    }
    return kUnknown;
}

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char byte : text)
        append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        }
        // Length 0 marks a byte that cannot start a sequence: a continuation byte, 0xC0, 0xC1 or
        // one above 0xF4. The size test comes before the loop so that no byte past the end is
        // read.
        bool wellFormed = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            wellFormed = is_continuation(next);
            c = (c << 6) | (next & 0x3F);
        }
        // Over-long forms and surrogates are no characters.
        if (wellFormed && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                           (length == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
            wellFormed = false;
        }
        if (!wellFormed) {
            // Most likely a cp1252 byte in a file that only claims to be UTF-8.
            out.push_back(static_cast<char>(lead));
            // Only the lead byte is used up, so the bytes after it are examined afresh: E4 68
            // gives E4 and then the letter h.
            ++i;
            continue;
        }
        out.push_back(unicode_to_cp1252(c));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string utf16_to_cp1252(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Beyond the basic plane: no cp1252 character.
                out.push_back(kUnknown);
                // With the loop's own step this passes all four bytes of the pair, so it gives one
                // '?' and not two.
                i += 2;
                continue;
            }
        }
        out.push_back(c >= 0xD800 && c <= 0xDFFF ? kUnknown : unicode_to_cp1252(c));
    }
    return out;
}

}  // namespace brelvan
