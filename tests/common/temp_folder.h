// A fresh folder below the system's temporary folder for one test, removed with everything
// in it (also what a test has made unwritable).
#pragma once

#include <filesystem>
#include <string>

namespace brelvan {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace brelvan
