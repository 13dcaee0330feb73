// What every record decoder must give for any bytes: texts no longer than their fields, a
// record that encodes to the same bytes apart from what lies behind a text's length (which
// is written as zero), and that decodes again to itself.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "fuzz/support/fuzz_check.h"

namespace brelvan::fuzz {

// A short text in a record: its length byte's offset and the field's size.
struct TextField {
    std::size_t offset;
    std::size_t size;
};

template <std::size_t N, class Decode, class Encode>
void check_record(std::span<const std::uint8_t, N> bytes, std::initializer_list<TextField> texts,
                  Decode decode, Encode encode) {
    const auto record = decode(bytes);
    const std::array<std::uint8_t, N> again = encode(record);
    std::array<bool, N> isText{};
    for (const TextField& field : texts) {
        const std::size_t length = std::min<std::size_t>(bytes[field.offset], field.size);
        FUZZ_CHECK(again[field.offset] == length, "text at %zu: length %u for %u", field.offset,
                   again[field.offset], bytes[field.offset]);
        for (std::size_t i = 1; i <= field.size; ++i) {
            const std::size_t at = field.offset + i;
            const std::uint8_t expected = i <= length ? bytes[at] : 0;
            FUZZ_CHECK(again[at] == expected, "text at %zu: byte %zu", field.offset, i);
        }
        for (std::size_t i = 0; i <= field.size; ++i)
            isText[field.offset + i] = true;
    }
    for (std::size_t i = 0; i < N; ++i) {
        FUZZ_CHECK(isText[i] || again[i] == bytes[i], "byte %zu: %u written for %u", i, again[i],
                   bytes[i]);
    }
    FUZZ_CHECK(decode(std::span<const std::uint8_t, N>(again)) == record,
               "the record does not decode to itself");
}

}  // namespace brelvan::fuzz
