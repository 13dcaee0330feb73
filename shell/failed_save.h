// What the program says when its files could not be saved at the close (a full disk, a
// data folder that went away or became read-only): the previous files are still whole, but
// the changes of this session are not in them. The message names what was not saved; at the
// main window's close it asks whether to try again (after making room) or to end without
// saving. When the system ends the program nobody can answer, so it goes to the error
// output and the program ends with kExitNotSaved.
#pragma once

#include <QString>
#include <string>

#include "shell/start_sequence.h"

class QWidget;

namespace brelvan {

inline constexpr int kExitNotSaved = 3;

enum class FailedSaveAnswer { Retry, EndWithoutSaving };

// The message for a close whose saving failed in part or whole.
QString failed_save_message(const ShutdownResult& result, const std::string& dataFolder);

// The question at the close: "Wiederholen" (the default) or "Ohne Speichern beenden".
FailedSaveAnswer ask_after_failed_save(QWidget* parent, const ShutdownResult& result,
                                       const std::string& dataFolder);

}  // namespace brelvan
