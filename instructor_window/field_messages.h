// The compose dialog's messages beside the fields in the window's language. The checks of the
// Qt-free core give their messages in English with the values apart (FieldError::pattern and
// args); the German texts here are the window's source texts, English is their translation.
#pragma once

#include <QString>

#include "instructor/call_form.h"

namespace brelvan {

// The message in the language shown; a message the table does not know is shown as the core
// gives it.
QString shown_field_message(const FieldError& error);

// The German source text of a core pattern; empty when the table does not know it.
const char* german_field_message(std::string_view pattern);

}  // namespace brelvan
