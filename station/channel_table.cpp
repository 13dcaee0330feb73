/*
 * Holds the fixed properties of the channels and translates between slot and channel number. A
 * slot is a position in the table, counted from 1; the channel number is a field of the row, and
 * the two agree only at the start: slot 16 is channel 16, but slot 29 is channel 60. channel_slot
 * goes from slot to row, and slot_of_channel searches the rows through it for the way back. The
 * table is constant, so the references handed out stay valid.
 */
#include "station/channel_table.h"

#include <array>

namespace brelvan {
namespace {

// The names are padded with blanks to 12 characters; a new one needs the same width to keep the
// rule stated for defaultName.
constexpr std::string_view kTelephone = "TELEPHONE   ";
constexpr std::string_view kIntl = "INTL        ";
constexpr std::string_view kSafety = "SAFETY      ";
constexpr std::string_view kCommercial = "COMMERCIAL  ";
constexpr std::string_view kCalling = "CALLING     ";
constexpr std::string_view kVts = "VTS         ";
constexpr std::string_view kBridge = "BRG/BRG     ";
constexpr std::string_view kSar = "SAR         ";
constexpr std::string_view kPortOperations = "PORT OPR    ";
constexpr std::string_view kShipShip = "SHIP-SHIP   ";
constexpr std::string_view kPleasure = "PLEASURE    ";
constexpr std::string_view kDsc = "DSC         ";
constexpr std::string_view kCcg = "CCG         ";
constexpr std::string_view kUnnamed = "            ";

// Duplex under both INT/DSC and ATIS, with high power possible in both.
constexpr ChannelSlot duplex(int number, std::string_view name) {
    return {number, name, true, true, true, 1};
}
// The two power arguments are separate because a channel can differ by mode: channel 6 has high
// power under INT/DSC but not under ATIS.
constexpr ChannelSlot simplex(int number, std::string_view name, bool high_power_int_dsc,
                              int high_power_atis) {
    return {number, name, false, high_power_int_dsc, false, high_power_atis};
}
// Intership rows carry no default name and no high power in either mode.
constexpr ChannelSlot intership(int number) {
    return {number, {}, false, false, false, 0};
}

// Element s-1 is slot s.
constexpr std::array<ChannelSlot, kChannelSlots> kTable{{
    duplex(1, kTelephone),
    duplex(2, kTelephone),
    duplex(3, kTelephone),
    duplex(4, kIntl),
    duplex(5, kIntl),
    simplex(6, kSafety, true, 0),
    duplex(7, kIntl),
    simplex(8, kCommercial, true, 0),
    simplex(9, kCalling, true, 1),
    simplex(10, kCommercial, true, 0),
    simplex(11, kVts, true, 0),
    simplex(12, kVts, true, 0),
    simplex(13, kBridge, true, 0),
    simplex(14, kVts, true, 0),
    simplex(15, kCommercial, false, 0),
    simplex(16, kCalling, true, 2),
    simplex(17, kSar, false, 0),
    duplex(18, kIntl),
    duplex(19, kIntl),
    duplex(20, kPortOperations),
    duplex(21, kIntl),
    duplex(22, kIntl),
    duplex(23, kIntl),
    duplex(0, kTelephone),  // slots 24..28: not selectable
    duplex(0, kTelephone),
    duplex(0, kTelephone),
    duplex(0, kTelephone),
    duplex(0, kTelephone),
    duplex(60, kTelephone),
    duplex(61, kIntl),
    duplex(62, kIntl),
    duplex(63, kIntl),
    duplex(64, kTelephone),
    duplex(65, kIntl),
    duplex(66, kIntl),
    simplex(67, kBridge, true, 1),
    simplex(68, kShipShip, true, 1),
    simplex(69, kPleasure, true, 1),
    simplex(70, kDsc, true, 1),
    simplex(71, kPleasure, true, 0),
    simplex(72, kShipShip, true, 0),
    simplex(73, kPortOperations, true, 1),
    simplex(74, kPortOperations, true, 0),
    simplex(75, kUnnamed, false, 0),
    simplex(76, kUnnamed, false, 0),
    {77, kPortOperations, true, true, false, 0},
    duplex(78, kIntl),
    duplex(79, kIntl),
    duplex(80, kIntl),
    duplex(81, kIntl),
    duplex(82, kIntl),
    duplex(83, kCcg),
    duplex(0, kTelephone),  // slots 53..55: not selectable
    duplex(0, kTelephone),
    duplex(0, kTelephone),
    simplex(87, kUnnamed, true, 1),
    simplex(88, kTelephone, true, 1),
    intership(108),
    intership(169),
    intership(177),
    intership(106),
    intership(109),
    intership(110),
    intership(113),
    intership(167),
    intership(172),
    intership(173),
    intership(115),
    intership(117),
}};

}  // namespace

// The table is never read outside its bounds: 0, a negative slot or 70 gives the last row, channel
// 117.
const ChannelSlot& channel_slot(int slot) {
    if (slot < 1 || slot > kChannelSlots) slot = kChannelSlots;
    return kTable[static_cast<std::size_t>(slot - 1)];
}

int slot_of_channel(int channel) {
    // Channel 0 means "no channel": it never finds one of the unselectable slots.
    if (channel <= 0) return kChannelSlots;
    // Slot 69 is left out because it is also the answer for "not found". A caller that gets 69
    // therefore cannot tell channel 117 from an unknown number such as 40.
    for (int slot = 1; slot < kChannelSlots; ++slot) {
        if (channel_slot(slot).number == channel) return slot;
    }
    return kChannelSlots;
}

// Takes a channel number, not a slot: channel 60 sits in slot 29 and is allowed. A number that has
// no slot at all also gives true, so this does not test whether a channel exists.
bool dsc_channel_allowed(int channel) {
    return !((channel >= 24 && channel <= 28) || (channel >= 84 && channel <= 86));
}

}  // namespace brelvan
