// What the call log screens keep between passes: which logged call was opened last, so that
// the detail screens and the deletion behind them work on the entry the trainee chose.
#pragma once

namespace brelvan {

struct Station;

// The three call logs of the station.
enum class LogKind : int { Distress, Other, Transmitted };

struct LogsState {
    LogKind openedLog = LogKind::Distress;  // the log of the entry opened last
    int openedEntry = -1;                   // its index in that log (0 is entry 1); -1 none
};

}  // namespace brelvan
