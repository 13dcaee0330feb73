/*
 * Works out the soak's whole traffic from a few figures and tells which copy has to hear which
 * call. make_plan fills the MMSIs and group memberships first, because plan_call takes its senders
 * and targets from them. The random draws come from seeded sources in a fixed order, so adding,
 * removing or moving a draw changes the plan for the same seed. Every call is also indexed by its
 * bytes, which leads from a record in the file back to its copy and number.
 */
#include "tools/soak/soak_plan.h"

#include "station/code_tables.h"
#include "station/random.h"
#include "station/text.h"

namespace brelvan::soak {

bool SoakPlan::heard_by(std::pair<int, int> id, int copy) const {
    const PlannedCall& c = call(id);
    if (c.transmitted && id.first == copy) return false;
    switch (c.to) {
        case Addressed::Individual:
            return c.target == copy;
        case Addressed::Group:
            return member[static_cast<std::size_t>(copy)][static_cast<std::size_t>(c.target)];
        case Addressed::AllShips:
            return true;
    }
    return false;
}

namespace {

PlannedCall plan_call(const SoakPlan& plan, int copy, int index, RandomSource& random) {
    PlannedCall c;
    c.transmitted = random.random(4) != 0;  // one call in four comes from a simulated station
    EtherRecord& r = c.outgoing;
    r.sender = c.transmitted ? plan.mmsi[static_cast<std::size_t>(copy)]
                             : plan.simulatedMmsi[static_cast<std::size_t>(copy)];
    // Of twenty values eight make an individual call, six a group call, five an all-ships call and
    // one a distress call. With a single copy there is nobody else to call, so 0 to 7 become group
    // calls.
    const int kind = random.random(20);
    if (kind < 8 && plan.copies > 1) {
        c.to = Addressed::Individual;
        // The offset is at least 1 and less than the number of copies, so a copy never calls
        // itself: copy 3 of 5 gets 4, 0, 1 or 2.
        c.target = (copy + 1 + random.random(plan.copies - 1)) % plan.copies;
        r.destination = plan.mmsi[static_cast<std::size_t>(c.target)];
        r.callType = CALL_INDIVIDUAL;
        r.category = static_cast<std::uint8_t>(1 + random.random(3));
    } else if (kind < 14) {
        c.to = Addressed::Group;
        c.target = random.random(static_cast<int>(plan.groupMmsi.size()));
        r.destination = plan.groupMmsi[static_cast<std::size_t>(c.target)];
        r.callType = CALL_GROUP;
        r.category = CATEGORY_ROUTINE;
    } else if (kind < 19) {
        c.to = Addressed::AllShips;
        r.callType = CALL_ALL_SHIPS;
        r.category = static_cast<std::uint8_t>(CATEGORY_SAFETY + random.random(2));
    } else {
        c.to = Addressed::AllShips;
        r.callType = CALL_DISTRESS;
        r.category = CATEGORY_DISTRESS;
        r.distressMmsi = r.sender;
        r.nature = static_cast<std::uint8_t>(random.random(10));
    }
    // Intership channels are handed over with their hundreds, which the sending drops.
    const int channel = 6 + random.random(72);
    // Channels run from 6 to 77, so even with the hundred added the number fits its eight bits. 42
    // may be handed over as 142, and the modulo below gives 42 again for the bytes expected in the
    // file.
    r.channel =
        static_cast<std::uint8_t>(c.transmitted && random.random(2) ? channel + 100 : channel);
    // The position makes every record of the soak a different one.
    r.position.hour = random.random(24);
    r.position.minute = random.random(60);
    // Copy and index alone tell the records apart, whatever the random draws: copy 75 gets
    // latitude 5315 and longitude 801, and its call 12 the latitude fraction 12.
    r.position.latitude = 5300 + copy % 60;
    r.position.latitudeFraction = index;
    r.position.longitude = 800 + copy / 60;
    r.position.longitudeFraction = random.random(10000);
    EtherRecord inFile = r;
    if (c.transmitted) inFile.channel = static_cast<std::uint8_t>(inFile.channel % 100);
    c.bytes = encode_ether(inFile);
    return c;
}

}  // namespace

SoakPlan make_plan(int copies, int calls, std::uint32_t seed) {
    SoakPlan plan;
    plan.copies = copies;
    plan.calls = calls;
    SeededRandom random(seed);
    for (int k = 0; k < copies; ++k) {
        plan.mmsi.push_back("211" + zero_pad(k + 1, 5) + "0");
        plan.simulatedMmsi.push_back("2199" + zero_pad(k + 1, 4) + "0");
    }
    // There are at least two groups, so a group call has a target even with one copy; 30 copies
    // get 8.
    const int groups = copies / 5 + 2;
    for (int g = 0; g < groups; ++g)
        plan.groupMmsi.push_back("0211" + zero_pad(g + 1, 4) + "0");
    plan.member.assign(static_cast<std::size_t>(copies),
                       std::vector<bool>(static_cast<std::size_t>(groups), false));
    for (auto& groupsOfCopy : plan.member) {
        for (std::size_t g = 0; g < groupsOfCopy.size(); ++g)
            groupsOfCopy[g] = random.random(3) == 0;
    }
    for (int k = 0; k < copies; ++k) {
        // Each copy draws from its own source, so its calls do not shift when the others are given
        // more or fewer of them. Seed 1 and copy 2 give 7922.
        SeededRandom calls_random(seed * 7919u + static_cast<std::uint32_t>(k) + 1);
        std::vector<PlannedCall>& sends = plan.sends.emplace_back();
        for (int i = 0; i < calls; ++i) {
            sends.push_back(plan_call(plan, k, i, calls_random));
            plan.byBytes.emplace(sends.back().bytes, std::make_pair(k, i));
        }
    }
    return plan;
}

}  // namespace brelvan::soak
