// brelvan-soak: many copies of the program's ether on one exchange folder, without windows.
//   brelvan-soak [--copies N] [--calls M] [--kills K] [--seed S] [--keep]
//       N copies (30) each send M calls (1000) to other copies, groups and all ships at random
//       moments; K copies are killed on the way and started again. Checks the file and what
//       every copy presented, and prints the figures.
//   brelvan-soak --trouble folder|disk [--copies N] [--seed S] [--keep]
//       the exchange folder misbehaving while N copies (4) run: removed, replaced by a file,
//       cut short and filled with garbage (folder), or read-only and full (disk: on a small
//       disk of its own; exit code 77 where none can be mounted).
//   brelvan-soak --broker [URL] [--copies N] [--calls M] [--seed S]
//       N copies (30) on one channel of a broker each send M calls (1000): of a mosquitto the
//       soak starts itself and kills and starts again halfway, or of the broker at URL
//       (mqtt://host:port), which is left running.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/soak/broker_soak.h"
#include "tools/soak/soak_plan.h"
#include "tools/soak/soak_run.h"
#include "tools/soak/trouble_run.h"

using namespace brelvan::soak;

int main(int argc, char** argv) {
    SoakOptions options;
    std::string trouble;
    bool copiesGiven = false;
    bool broker = false;
    std::string brokerUrl;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--keep") {
            options.keep = true;
        } else if (option == "--copies" && hasValue) {
            options.copies = std::atoi(argv[++i]);
            copiesGiven = true;
        } else if (option == "--calls" && hasValue) {
            options.calls = std::atoi(argv[++i]);
        } else if (option == "--kills" && hasValue) {
            options.kills = std::atoi(argv[++i]);
        } else if (option == "--seed" && hasValue) {
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (option == "--broker") {
            broker = true;
            if (hasValue && std::string(argv[i + 1]).starts_with("mqtt")) brokerUrl = argv[++i];
        } else if (option == "--trouble" && hasValue) {
            trouble = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: brelvan-soak [--copies N] [--calls M] [--kills K] [--seed S] "
                         "[--keep]\n       brelvan-soak --trouble folder|disk [--copies N] "
                         "[--seed S] [--keep]\n       brelvan-soak --broker [URL] [--copies N] "
                         "[--calls M] [--seed S]\n");
            return 2;
        }
    }
    if (options.copies < 1 || options.copies > 255 || options.calls < 1 ||
        options.calls > kMostCalls || options.kills < 0) {
        std::fprintf(stderr, "brelvan-soak: 1..255 copies, 1..%d calls\n", kMostCalls);
        return 2;
    }
    if (broker) {
        if (!trouble.empty() || options.kills != 0) {
            std::fprintf(stderr, "brelvan-soak: --broker takes no --trouble and no --kills\n");
            return 2;
        }
        return run_broker_soak({options.copies, options.calls, options.seed, brokerUrl});
    }
    if (trouble.empty()) return run_soak(options);
    if (trouble != "folder" && trouble != "disk") {
        std::fprintf(stderr, "brelvan-soak: --trouble folder or --trouble disk\n");
        return 2;
    }
    if (!copiesGiven) options.copies = 4;
    return run_trouble(options, trouble == "disk");
}
