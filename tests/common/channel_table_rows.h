// The radio's channel table as the station's data model lists it, row by row, written out
// independently of the program's own table so that a slip in either shows: slot ranges
// with their first channel (consecutive channels within a row; 0 for slots that can never
// be selected), the default name and the duplex and 25-W flags of groups INT/DSC and ATIS.
#pragma once

#include <array>

namespace brelvan::test {

struct ChannelRow {
    int firstSlot, lastSlot;
    int firstChannel;  // 0: not selectable
    const char* name;  // 12 characters
    int duplexIntDsc, highPowerIntDsc, duplexAtis, highPowerAtis;
};

inline constexpr const char* kTelephone = "TELEPHONE   ";
inline constexpr const char* kIntl = "INTL        ";
inline constexpr const char* kCommercial = "COMMERCIAL  ";
inline constexpr const char* kCalling = "CALLING     ";
inline constexpr const char* kVts = "VTS         ";
inline constexpr const char* kBrgBrg = "BRG/BRG     ";
inline constexpr const char* kPortOpr = "PORT OPR    ";
inline constexpr const char* kShipShip = "SHIP-SHIP   ";
inline constexpr const char* kPleasure = "PLEASURE    ";
inline constexpr const char* kTwelveBlanks = "            ";

inline constexpr ChannelRow kItuChannelRows[] = {
    {1, 3, 1, kTelephone, 1, 1, 1, 1},
    {4, 4, 4, kIntl, 1, 1, 1, 1},
    {5, 5, 5, kIntl, 1, 1, 1, 1},
    {6, 6, 6, "SAFETY      ", 0, 1, 0, 0},
    {7, 7, 7, kIntl, 1, 1, 1, 1},
    {8, 8, 8, kCommercial, 0, 1, 0, 0},
    {9, 9, 9, kCalling, 0, 1, 0, 1},
    {10, 10, 10, kCommercial, 0, 1, 0, 0},
    {11, 11, 11, kVts, 0, 1, 0, 0},
    {12, 12, 12, kVts, 0, 1, 0, 0},
    {13, 13, 13, kBrgBrg, 0, 1, 0, 0},
    {14, 14, 14, kVts, 0, 1, 0, 0},
    {15, 15, 15, kCommercial, 0, 0, 0, 0},
    {16, 16, 16, kCalling, 0, 1, 0, 2},
    {17, 17, 17, "SAR         ", 0, 0, 0, 0},
    {18, 19, 18, kIntl, 1, 1, 1, 1},
    {20, 20, 20, kPortOpr, 1, 1, 1, 1},
    {21, 23, 21, kIntl, 1, 1, 1, 1},
    {24, 28, 0, kTelephone, 1, 1, 1, 1},
    {29, 29, 60, kTelephone, 1, 1, 1, 1},
    {30, 32, 61, kIntl, 1, 1, 1, 1},
    {33, 33, 64, kTelephone, 1, 1, 1, 1},
    {34, 35, 65, kIntl, 1, 1, 1, 1},
    {36, 36, 67, kBrgBrg, 0, 1, 0, 1},
    {37, 37, 68, kShipShip, 0, 1, 0, 1},
    {38, 38, 69, kPleasure, 0, 1, 0, 1},
    {39, 39, 70, "DSC         ", 0, 1, 0, 1},
    {40, 40, 71, kPleasure, 0, 1, 0, 0},
    {41, 41, 72, kShipShip, 0, 1, 0, 0},
    {42, 42, 73, kPortOpr, 0, 1, 0, 1},
    {43, 43, 74, kPortOpr, 0, 1, 0, 0},
    {44, 45, 75, kTwelveBlanks, 0, 0, 0, 0},
    {46, 46, 77, kPortOpr, 1, 1, 0, 0},
    {47, 51, 78, kIntl, 1, 1, 1, 1},
    {52, 52, 83, "CCG         ", 1, 1, 1, 1},
    {53, 55, 0, kTelephone, 1, 1, 1, 1},
    {56, 56, 87, kTwelveBlanks, 0, 1, 0, 1},
    {57, 57, 88, kTelephone, 0, 1, 0, 1},
};

// Slots 58..69: the intership channels, stored as 100 + the channel.
inline constexpr std::array<int, 12> kIntershipChannels{108, 169, 177, 106, 109, 110,
                                                        113, 167, 172, 173, 115, 117};

// One ITU slot as the table gives it.
struct ItuSlot {
    int slot;
    int channel;
    const char* name;
    int duplexIntDsc, highPowerIntDsc, duplexAtis, highPowerAtis;
};

// Slots 1..57 one by one, expanded from the rows.
inline std::array<ItuSlot, 57> itu_slots() {
    std::array<ItuSlot, 57> table{};
    for (const ChannelRow& row : kItuChannelRows) {
        for (int slot = row.firstSlot; slot <= row.lastSlot; ++slot) {
            const int channel = row.firstChannel == 0 ? 0 : row.firstChannel + slot - row.firstSlot;
            table[static_cast<std::size_t>(slot - 1)] = {
                slot,           channel,          row.name, row.duplexIntDsc, row.highPowerIntDsc,
                row.duplexAtis, row.highPowerAtis};
        }
    }
    return table;
}

}  // namespace brelvan::test
