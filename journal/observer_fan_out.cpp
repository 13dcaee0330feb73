/*
 * Passes each event on within the call itself, so a slow listener holds up those after it.
 */
#include "journal/observer_fan_out.h"

namespace brelvan {

void ObserverFanOut::add(SessionObserver* observer) {
    if (observer != nullptr) observers_.push_back(observer);
}

void ObserverFanOut::on_event(const JournalEvent& event) {
    for (SessionObserver* observer : observers_)
        observer->on_event(event);
}

}  // namespace brelvan
