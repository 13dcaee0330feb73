// The instructor's channel view on a busy channel: 1000 new records in the exchange file
// between two polls, read, decoded, added to the log and shown through the model (the filter
// run over every row read, the model reset). Each pass adds to the rows of the passes before,
// so the figure grows with the rows held; 50 passes end at 50 000 rows. The read is the
// model's reader's on its thread: a pass lasts until its rows are in the model.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "instructor/call_form.h"
#include "instructor/class_list.h"
#include "instructor_window/channel_model.h"
#include "station/clock.h"

namespace brelvan {
namespace {

std::string thousand_calls() {
    std::string out;
    const char* kinds[] = {"individual", "test", "all_ships", "distress"};
    for (int i = 0; i < 1000; ++i) {
        CallForm s;
        s.call = kinds[i % 4];
        s.from = "2110000" + std::to_string(10 + i % 20);
        if (i % 4 < 2) s.to = "002111240";
        if (i % 4 == 0) s.channel = "72";
        const EtherBytes b = encode_ether(*compose_call(s, "").record);
        out.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return out;
}

void BM_ChannelViewTakes1000NewRecords(benchmark::State& state) {
    const std::string batch = thousand_calls();
    ClassList list;
    for (int i = 0; i < 20; ++i)
        list.add({"2110000" + std::to_string(10 + i), "Ship " + std::to_string(i), ""});
    FakeClock clock(46000.0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brelvan-bench-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "AETER.DAT";
    std::ofstream(file, std::ios::binary).flush();
    static int argc = 1;
    static char name[] = "bench_instructor_window";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) app.emplace(argc, argv);
    ChannelModel model(clock, list, nullptr);
    const auto read = [&model](auto ask) {
        QEventLoop loop;
        QObject::connect(&model, &ChannelModel::read_done, &loop, &QEventLoop::quit);
        ask();
        loop.exec();
    };
    read([&] { model.open_folder(QString::fromStdString(folder.string())); });
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::app) << batch;
        state.ResumeTiming();
        read([&] { model.poll(); });
        benchmark::DoNotOptimize(model.rowCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChannelViewTakes1000NewRecords)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace brelvan
