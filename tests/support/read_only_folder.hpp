#pragma once

#include <filesystem>

namespace testing_support {

// Makes a folder read-only for its lifetime, so that nothing can be created, renamed or removed
// in it. A test run as root would pass every permission check, so root's power to override
// them is set aside meanwhile.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    std::filesystem::path folder_;
    std::filesystem::perms previous_;
    bool overrideSetAside_ = false;
};

} // namespace testing_support
