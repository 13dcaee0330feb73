// The power-on screens: POWERON1 (name and version), POWERON2 (MMSI and ATIS number) and
// POWERON3, each shown for 2.5 s, then the main channel screen.
#pragma once

namespace brelvan {

class Controller;

void power_on_1(Controller& c);
void power_on_2(Controller& c);
void power_on_3(Controller& c);

}  // namespace brelvan
