// The reception screens as the 10-ms tick runs them while the trainee looks at them: the
// alarm in its lit half-second (the sound's end checked on every pass), and the details of a
// distress alert with a position: opening them (ten lines with range and bearing from the own
// ship) and a pass of the page without a key.
#include <benchmark/benchmark.h>

#include "bench/bench_controller.h"
#include "controller/reception/alarm_screen.h"
#include "controller/reception/call_details.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// A distress alert with a position from a ship 20 nm north, received and on display.
struct ReceptionBench : BenchController {
    ReceptionBench() {
        EtherRecord& call = station.incomingCall;
        call.destination = station.ownMmsi;
        call.sender = "244556670";
        call.distressMmsi = call.sender;
        call.callType = CALL_DISTRESS;
        call.category = CATEGORY_DISTRESS;
        call.channel = 16;
        call.nature = 2;
        PositionRecord& p = call.position;
        p.hour = 9;
        p.minute = 41;
        p.latitude = 5432;
        p.latitudeFraction = 3456;
        p.longitude = 735;
        p.longitudeFraction = 12;
        station.receptionTime = clock.now();
        station.callTimeText = "0905";
        controller.state().callerName = "NORDSTERN";
        // The lit half of a second.
        clock.advance_seconds(12.6);
    }
};

void BM_AlarmScreenPass(benchmark::State& state) {
    ReceptionBench b;
    b.controller.path().set("RECEIVE");
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        receive_alarm_screen(b.controller);
    }
}
BENCHMARK(BM_AlarmScreenPass)->Unit(benchmark::kMicrosecond);

void BM_DistressDetailsOpening(benchmark::State& state) {
    ReceptionBench b;
    for (auto _ : state) {
        b.controller.path().set("RECEIVE1|RECEIVEINFO");
        b.controller.state().passKey = KEY_NONE;
        call_details_prepare(b.controller);
        call_details(b.controller);
    }
}
BENCHMARK(BM_DistressDetailsOpening)->Unit(benchmark::kMicrosecond);

void BM_DistressDetailsPass(benchmark::State& state) {
    ReceptionBench b;
    b.controller.path().set("RECEIVE1|RECEIVEINFO");
    call_details_prepare(b.controller);
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        call_details(b.controller);
    }
}
BENCHMARK(BM_DistressDetailsPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
