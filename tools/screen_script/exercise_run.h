// The screen tool's exercise run (--exercise FILE --script KEYS [--assessment OUT.json]): a
// station of its own set to the exercise's start conditions, the other stations' calls put on
// an exchange file at their times on the simulated clock, the key script played while the
// judge listens, and the exercise handed in when the script ends, as "Abgeben" does.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "exercise/exercise_file.h"
#include "exercise/judge.h"
#include "tools/screen_script/headless_station.h"
#include "tools/screen_script/key_script.h"

namespace brelvan {

struct ExerciseRunOptions {
    std::string exerciseFile;
    std::string assessmentFile;  // empty: no JSON written
    std::string etherFolder;     // empty: an exchange folder of the run's own, removed after it
    int controllerVersion = 0;   // the version when the exercise names none; 0: the default
    bool texts = false;          // list every step with its path, its texts and the ether
};

// The set as the exercise starts it: the station's start conditions (apply_start_conditions)
// and the controller on the exercise's channel.
void apply_exercise_station(const Exercise& exercise, HeadlessStation& radio);

// The assessment as text: a line a criterion with ✓ / ✗, the moment it was met from the
// exercise's start ("m:ss.mmm") and, where missed, its feedback; then the result and score.
std::string assessment_text(const Exercise& exercise, const Assessment& assessment);

// Runs the exercise with the script and prints the assessment to `out`. The exit code: 0
// passed, 1 not passed, 2 the exercise file, the exchange folder or the assessment file could
// not be read or written (told on `err`; for a file that does not parse, its line and
// message).
int run_exercise(const ExerciseRunOptions& options, const ParsedScript& script, std::ostream& out,
                 std::ostream& err);

}  // namespace brelvan
