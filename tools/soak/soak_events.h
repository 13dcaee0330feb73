// What the copies of a soak and the process that runs them tell each other. The copies
// report through one pipe, in messages short enough to be written whole (several copies write
// at once); the runner answers through a block of memory shared with every copy.
#pragma once

#include <atomic>
#include <cstdint>

namespace brelvan::soak {

struct Event {
    enum Kind : char {
        Opened = 'o',  // value: the reader's position after open_ether
        Sent = 's',    // value: the call's number
        AllSent = 'd',
        Polls = 'p',       // value: the poll runs of this life (at its end)
        NotCalls = 'n',    // value: the records that were no call, which its polls passed over
        Problems = 'x',    // value: what went wrong in this life (its last message)
        Stage = 'g',       // value: the stage of a trouble run the copy has done
        ChildEnded = 'c',  // written by the runner itself when one of its copies ended
    };
    Kind kind = Opened;
    std::uint8_t life = 0;
    std::uint16_t copy = 0;
    std::uint32_t value = 0;
};
static_assert(sizeof(Event) == 8);

// Written by the runner, read by the copies.
struct SharedState {
    std::atomic<int> go{0};       // every copy has opened the ether: sending may begin
    std::atomic<int> allSent{0};  // every call is in the file: read what is left and end
    std::atomic<int> stage{0};    // trouble runs: the number of the stage to do now
    std::atomic<int> action{0};   // and what it is
    std::atomic<int> argument{0};
};

// Sends an event; false when the pipe is gone.
bool send_event(int fd, const Event& event);

}  // namespace brelvan::soak
