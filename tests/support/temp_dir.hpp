#pragma once

#include "dbkit/scratch_folder.hpp"

#include <filesystem>

namespace testing_support {

// A fresh folder for one test, removed with everything in it afterwards; a test cannot go on
// without one.
class TempDir : public dbkit::ScratchFolder {
  public:
    TempDir();
};

// Makes `folder` the working directory for its lifetime, as the program finds its data files
// by name in the working directory.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

} // namespace testing_support
