/*
 * Builds the list of transmitted calls in the pass of mask "M0A7" and runs it under "M0A7A"; on
 * another path both functions return without effect.
 */
#include "controller/logs/sent_log.h"

#include "controller/controller.h"
#include "controller/logs/log_list.h"

namespace brelvan {

void sent_log_prepare(Controller& c) {
    if (c.path() != "M0A7") return;
    build_log_list(c, LogKind::Transmitted, "TX CALL LOG", MenuStyle::SentLog);
}

void sent_log_list(Controller& c) {
    if (c.path() != "M0A7A") return;
    log_list(c, LogKind::Transmitted, "M0");
}

}  // namespace brelvan
