// Call records with a distinct value in every field, for the record and log file tests.
#pragma once

#include <cstdint>
#include <string>

#include "station/records.h"

namespace brelvan::test {

// Fills padding and reserved bytes with first, first+1, ...
template <std::size_t N>
std::array<std::uint8_t, N> counting_bytes(std::uint8_t first) {
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

inline PositionRecord sample_position(int k = 0) {
    PositionRecord p;
    // The remainder keeps the last two digits within 10 to 59 for any k from 0 up, so the stamp
    // stays twelve characters long. k = 53 gives "202401021313".
    p.timeStamp = "2024010213" + std::to_string(10 + k % 50);
    p.padding1 = counting_bytes<3>(0xB1);
    p.hour = 13;
    // Runs from 4 to 53, so it differs from the minutes in timeStamp: k = 0 gives 4 here and 10
    // there.
    p.minute = 4 + k % 50;
    p.latitude = 5412;
    p.latitudeFraction = 1234;
    p.latitudeHemisphere = "S";
    p.padding2 = counting_bytes<2>(0xC1);
    p.longitude = -742;
    p.longitudeFraction = 9876;
    p.longitudeHemisphere = "W";
    p.reserved = counting_bytes<26>(0x40);
    return p;
}

inline EtherRecord sample_call(int k = 0) {
    EtherRecord r;
    // Seven digits and two more make nine. The numbers repeat after 90 calls.
    r.destination = "2110000" + std::to_string(10 + k % 90);
    r.distressMmsi = "211000002";
    r.sender = "2119999" + std::to_string(10 + k % 90);
    r.callType = 7;
    r.category = 3;
    r.channel = 72;
    r.acknowledgement = 1;
    r.comply = 1;
    r.reason = 9;
    // Cycles through 1 to 12, so k = 12 gives 1 again and never 0.
    r.nature = static_cast<std::uint8_t>(1 + k % 12);
    r.padding = counting_bytes<3>(0xA1);
    r.position = sample_position(k);
    r.reserved = counting_bytes<24>(0x80);
    return r;
}

inline CallLogEntry sample_entry(int k = 0) {
    CallLogEntry e;
    e.call = sample_call(k);
    e.read = static_cast<std::uint8_t>(k % 2);
    e.time = "13" + std::to_string(10 + k % 50);
    e.padding = counting_bytes<2>(0xE1);
    return e;
}

}  // namespace brelvan::test
