// The end of the designated alert: "WAITFORDISTRESS" takes the chosen position and nature
// as the station's (so that the key sends them, and later undesignated alerts too) and fills
// the summary; "WAITFORDISTRESS2" shows it under "Push Distress for 3 sec" until the trainee
// holds the distress key. UP and DOWN scroll the summary, BACK returns to the step before.
#pragma once

namespace brelvan {

class Controller;

// The block of paths whose last mask is "WAITFORDISTRESS".
void distress_request_prepare(Controller& c);
// The block of paths whose last mask is "WAITFORDISTRESS2".
void distress_request(Controller& c);

}  // namespace brelvan
