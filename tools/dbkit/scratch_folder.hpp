#pragma once

#include <filesystem>
#include <string_view>

namespace dbkit {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// value goes. Its path is empty when none could be made.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view prefix = "quorvine");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

} // namespace dbkit
