/*
 * Builds the JSON text and the file name of a finished run and writes the file into the results
 * folder. The judge's assessment is taken as JSON, parsed again and copied into a new object, so
 * that title, MMSI and start time stand right after the exercise. File name and "started" come
 * from the same startDays, so they agree.
 */
#include "exercise/exercise_result.h"

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "station/clock.h"
#include "station/replace_file.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace brelvan {
namespace {

// The format must take exactly six integers in the order year to second; both callers keep to
// that.
std::string date_time_text(double days, const char* format) {
    const DateTimeParts t = decode_date_time(days);
    char text[40];
    std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// Bytes from 0x80 up are kept, so UTF-8 letters survive. Dots and slashes become '_': "a/b.c"
// gives "a_b_c". The loop uses unsigned char because a signed one would never reach 0x80.
std::string file_name_part(const std::string& text) {
    std::string part;
    for (unsigned char c : text) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c >= 0x80;
        part += plain ? static_cast<char>(c) : '_';
    }
    return part.empty() ? std::string("_") : part;
}

bool make_owner_folder(const std::filesystem::path& folder) {
    std::error_code code;
    if (std::filesystem::is_directory(folder, code)) return true;
#if defined(_WIN32)
    std::filesystem::create_directory(folder, code);
#else
    // EEXIST is let through, as something may have created the path since the first look; the last
    // check decides whether it is a folder. Only this one level is made, so the parent must exist.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
#endif
    return std::filesystem::is_directory(folder, code);
}

}  // namespace

std::string exercise_result_json(const ExerciseResult& result) {
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(assessment_json(result.assessment));
    nlohmann::ordered_json out;
    out["exercise"] = root["exercise"];
    out["title"] = result.title;
    out["mmsi"] = result.ownMmsi;
    out["started"] = date_time_text(result.startDays, "%04d-%02d-%02dT%02d:%02d:%02d");
    // Copies the rest in its own order; "exercise" is skipped because it already stands first.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "exercise") out[it.key()] = it.value();
    }
    // Invalid UTF-8 is replaced, where the default handler would throw and lose the result.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string exercise_result_file_name(const ExerciseResult& result) {
    return date_time_text(result.startDays, "%04d%02d%02d_%02d%02d%02d") + "_" +
           file_name_part(result.ownMmsi) + "_" + file_name_part(result.assessment.exercise) +
           ".json";
}

bool write_exercise_result(const std::filesystem::path& folder, const ExerciseResult& result,
                           std::filesystem::path& written) {
    const std::filesystem::path results = folder / kResultFolderName;
    // Set before the first step that can fail, so the caller can name the file in a message.
    written = results / exercise_result_file_name(result);
    if (!make_owner_folder(results)) return false;
    return replace_file(written, exercise_result_json(result));
}

}  // namespace brelvan
