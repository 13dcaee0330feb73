// Events of a session as the controller and the ether report them, made by hand for the
// exercise tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "journal/journal_event.h"
#include "station/records.h"

namespace brelvan::test {

JournalEvent exercise_start(std::int64_t tMs, const std::string& id = "uebung");
JournalEvent exercise_end(std::int64_t tMs, const std::string& id = "uebung");
JournalEvent call_sent(std::int64_t tMs, const EtherRecord& call);
JournalEvent call_received(std::int64_t tMs, const EtherRecord& call);
JournalEvent channel_changed(std::int64_t tMs, int channel, int channelGroup = 1);
JournalEvent power(std::int64_t tMs, bool on);
JournalEvent path(std::int64_t tMs, const std::string& maskPath);
JournalEvent book_changed(std::int64_t tMs, int book, std::vector<AddressEntry> entries);

// Calls as the set sends them: the record fields that tell them apart, everything else zero
// and no position.
EtherRecord individual_call(const std::string& to, int category, int channelAsSent);
EtherRecord distress_alert(const std::string& own, int nature, bool withPosition);
EtherRecord distress_cancel(const std::string& own);
EtherRecord test_call(const std::string& to);
EtherRecord individual_ack(const std::string& from, const std::string& to, bool able);

}  // namespace brelvan::test
