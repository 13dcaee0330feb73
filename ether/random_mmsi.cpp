#include "ether/random_mmsi.h"

#include <string>

#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kBookTries = 10;
constexpr int kNumberRange = 456784;
constexpr std::size_t kMiddleDigits = 5;
// A middle digit that stays 0 is replaced by a further draw; a source that keeps drawing
// zeros (only a broken one would) ends with a 1 instead of hanging the program.
constexpr int kDigitTries = 1000;

std::string mmsi_from_book(const AddressBook& book, RandomSource& random) {
    for (int i = 0; i < kBookTries; ++i) {
        const auto n = static_cast<std::size_t>(random.random(kAddressEntries));
        const std::string& mmsi = book[n].mmsi;
        if (!trim(mmsi).empty()) return mmsi;
    }
    return {};
}

// The last digit of Random(99) written with two digits, until it is not 0.
char non_zero_digit(RandomSource& random) {
    for (int i = 0; i < kDigitTries; ++i) {
        const int digit = random.random(99) % 10;
        if (digit != 0) return static_cast<char>('0' + digit);
    }
    return '1';
}

}  // namespace

std::string random_mmsi(const AddressBook& individualBook, RandomSource& random) {
    if (random.random(10) > 6) {
        std::string stored = mmsi_from_book(individualBook, random);
        if (!stored.empty()) return stored;
    }
    std::string digits = std::to_string(random.random(kNumberRange));
    if (digits.size() < kMiddleDigits) digits.insert(0, kMiddleDigits - digits.size(), '0');
    std::string mmsi = "211" + digits.substr(digits.size() - kMiddleDigits) + "0";
    for (std::size_t i = 3; i < 3 + kMiddleDigits; ++i) {
        if (mmsi[i] == '0') mmsi[i] = non_zero_digit(random);
    }
    return mmsi;
}

}  // namespace brelvan
