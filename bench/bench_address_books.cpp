// The address book list with a full book of 70 entries: a pass of the list without a key
// (what every 10-ms tick costs while the list is shown) and the pass that enters it, which
// compacts and sorts both books.
#include <benchmark/benchmark.h>

#include "bench/bench_controller.h"
#include "controller/address_book/address_book.h"
#include "station/text.h"

namespace brelvan {
namespace {

void fill_individual_book(Station& station) {
    AddressBook& book = station.settings.individualBook;
    for (int i = 0; i < kAddressEntries; ++i) {
        // Names in reverse order, so that the first sort has work to do.
        book[static_cast<std::size_t>(i)] =
            AddressEntry{"2111111" + zero_pad(i, 2), "STATION " + zero_pad(kAddressEntries - i, 2)};
    }
}

void open_list(BenchController& b) {
    fill_individual_book(b.station);
    b.controller.path().set("M1|IID");
    b.controller.SessionTimerTimer();
    b.controller.state().passKey = KEY_DOWN;
    book_list(b.controller);
}

void BM_AddressListPass(benchmark::State& state) {
    BenchController b;
    open_list(b);
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        book_list(b.controller);
    }
}
BENCHMARK(BM_AddressListPass)->Unit(benchmark::kMicrosecond);

void BM_AddressListEnteringPass(benchmark::State& state) {
    BenchController b;
    open_list(b);
    for (auto _ : state) {
        b.controller.path().set("M1|IID");
        b.controller.state().passKey = KEY_NONE;
        book_list_enter(b.controller);
        book_list(b.controller);
    }
}
BENCHMARK(BM_AddressListEnteringPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
