// An exchange folder for the window's tests: a real AETER.DAT written record by record, the
// calls built by the compose form, and an alarm that counts its rings.
#pragma once

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "instructor/call_form.h"
#include "instructor_window/alarm_sound.h"
#include "instructor_window/channel_model.h"
#include "station/records.h"

namespace brelvan {

class CountingAlarm final : public AlarmSound {
  public:
    void ring() override { ++rings; }
    int rings = 0;
};

// Waits (bounded) until the reads the model asked for are back and their rows taken.
inline void settle(const ChannelModel& model) {
    while (model.reading()) {
        QSignalSpy done(&model, &ChannelModel::read_done);
        ASSERT_TRUE(done.wait(20000)) << "the channel reader did not answer";
    }
}

// The record of a form that compose_call accepts (the test fails loudly otherwise).
inline EtherRecord call_of(CallForm form) {
    const ComposedCall c = compose_call(form, "002111240");
    if (!c.record) throw std::runtime_error("the test's call is refused: " + c.errors[0].message);
    return *c.record;
}

inline EtherRecord individual(const std::string& from, const std::string& to) {
    CallForm f;
    f.call = "individual";
    f.from = from;
    f.to = to;
    f.channel = "72";
    return call_of(f);
}

inline EtherRecord distress(const std::string& from) {
    CallForm f;
    f.call = "distress";
    f.from = from;
    f.nature = "fire";
    return call_of(f);
}

inline std::vector<char> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExchangeFolder {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "AETER.DAT";

    ExchangeFolder() { std::ofstream(file, std::ios::binary).flush(); }
    void append(const EtherBytes& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void append(const EtherRecord& record) const { append(encode_ether(record)); }
    QString qpath() const { return QString::fromStdString(folder.str()); }
};

}  // namespace brelvan
