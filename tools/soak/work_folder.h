// The soak's own folder below the system's temporary folder, removed at the end unless it is
// kept (then its place is printed), and the end of a run that could not be carried out.
#pragma once

#include <filesystem>
#include <string>

namespace brelvan::soak {

class WorkFolder {
  public:
    explicit WorkFolder(const std::string& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    void keep(bool keep) { keep_ = keep; }

  private:
    std::filesystem::path path_;
    bool keep_ = false;
};

// Prints why the run could not go on; the exit code 1.
int fail_run(const std::string& why);

}  // namespace brelvan::soak
