// What happens in a session, as the controller and the ether report it: the one stream of
// events that the journal writes, the exercise judge weighs and the screen tool shows. Each
// event carries the time since the session's start in milliseconds (from the injected clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "station/address_book.h"
#include "station/records.h"

namespace brelvan {

enum class JournalEventKind {
    SessionStart,   // text: what started (program, version); channel/channelGroup/on: the set's
                    // state; the start conditions a replay needs (version, mmsi, position,
                    // clockStart, entries: the individual book, groupEntries: the group book)
    Key,            // key: the key code the controller took
    Path,           // text: the new mask path
    Power,          // on: switched on or off
    Channel,        // channel, channelGroup: the new channel and channel group
    CallSent,       // record: the 136 bytes appended to the ether
    CallReceived,   // record: the 136 bytes of a call this station received
    BookChanged,    // book: 0 individual, 1 group; entries: the book's used entries afterwards
    ExerciseStart,  // text: the exercise's id (its file name without extension)
    ExerciseEnd,    // text: the exercise's id
    Input,          // text: what the hand did at the panel outside the key buffer (kInput*);
                    // key: the knob position number of a knob step
};

// The panel's inputs that act on the mask path directly, or that only their timing makes a
// key: named as the screen tool's scripts name them.
inline constexpr const char* kInputKnobDown = "press KNOB";  // the knob's centre pushed
inline constexpr const char* kInputKnobUp = "release KNOB";  // and let go
// One knob step counter-clockwise / clockwise; key: the knob position number it reached
// (-3 to 40; kNoKnobPosition in a line that has none).
inline constexpr const char* kInputTurnLeft = "turn-left";
inline constexpr const char* kInputTurnRight = "turn-right";
inline constexpr int kNoKnobPosition = -100;
inline constexpr const char* kInputDistressDown = "press DISTRESS";
inline constexpr const char* kInputDistressUp = "release DISTRESS";
inline constexpr const char* kInputCh16Down = "press CH16";  // on the main screen: timed
inline constexpr const char* kInputCh16Up = "release CH16";
inline constexpr const char* kInputF12 = "F12";  // back to the main channel screen
inline constexpr const char* kInputNames[] = {kInputKnobDown,  kInputKnobUp,       kInputTurnLeft,
                                              kInputTurnRight, kInputDistressDown, kInputDistressUp,
                                              kInputCh16Down,  kInputCh16Up,       kInputF12};

struct JournalEvent {
    std::int64_t tMs = 0;
    JournalEventKind kind = JournalEventKind::Key;
    int key = 0;
    std::string text;
    bool on = false;
    int channel = 0;
    int channelGroup = 0;
    EtherBytes record{};
    int book = 0;
    std::vector<AddressEntry> entries;
    // SessionStart: the start conditions; version 0 in a journal written before they were.
    int version = 0;
    std::string mmsi;
    PositionRecord position{};
    double clockStart = 0.0;  // the clock's date-time at the session's start, in days
    std::vector<AddressEntry> groupEntries;
};

// Whoever listens to a session: the journal, the live judge of an exercise, the screen tool.
// Called on the user-interface thread from inside the tick or the poll; must not block.
class SessionObserver {
  public:
    virtual ~SessionObserver() = default;
    virtual void on_event(const JournalEvent& event) = 0;
};

}  // namespace brelvan
