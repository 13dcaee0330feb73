// Several listeners to one session: the controller reports to one SessionObserver, and this
// one hands each event on to every listener added, in the order they were added (the journal,
// an exercise's judge, its scenario).
#pragma once

#include <vector>

#include "journal/journal_event.h"

namespace brelvan {

class ObserverFanOut final : public SessionObserver {
  public:
    // The listener must outlive the fan-out; a null one is not added.
    void add(SessionObserver* observer);
    void on_event(const JournalEvent& event) override;

  private:
    std::vector<SessionObserver*> observers_;
};

}  // namespace brelvan
