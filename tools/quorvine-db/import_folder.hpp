#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qdb {

// The files an import writes, which another import replaces.
bool isImportFileName(std::string_view name);
// The files quorvine makes beside them as it is used (the saved selections, the report options,
// the report file, under the names the import's session block gives them): the user's work,
// which another import keeps. A folder that holds a file of neither kind is never replaced.
bool isProgramFileName(std::string_view name);

// Why `target` may not become the imported database, or "" when it may: it is missing or
// empty, or `force` is given and it holds only files of an import.
std::string refusalToReplace(const std::filesystem::path& target, bool force);

// A new folder beside the target that the import fills, moved into the target's place at the
// end in one step (an earlier import there is swapped out and then removed), or removed with
// everything in it when the import stops before that.
class StagingFolder {
  public:
    static std::optional<StagingFolder> besides(const std::filesystem::path& target,
                                                std::string& error);
    StagingFolder(StagingFolder&& other) noexcept;
    StagingFolder& operator=(StagingFolder&&) = delete;
    StagingFolder(const StagingFolder&) = delete;
    ~StagingFolder();

    const std::filesystem::path& path() const { return path_; }
    // Every file of the import is written through here, by the safe save.
    bool save(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error);
    // A file of the target that the new folder keeps as it is: linked, never copied, so it
    // stays the same file. Anything but a plain file or a link is refused.
    bool carryOver(const std::string& name, std::string& error);
    // Copies the program's files of an earlier import in the target into the new folder (by the
    // safe save; a symbolic link as a link), so that they are there as they were when it is
    // moved into place.
    bool keepProgramFiles(std::string& error);
    // Puts the folder in the target's place, with the target's access rights when it was there.
    bool moveIntoPlace(std::string& error);

  private:
    StagingFolder(std::filesystem::path path, std::filesystem::path target)
        : path_(std::move(path)), target_(std::move(target)) {}

    std::filesystem::path path_;
    std::filesystem::path target_;
};

// The folder as given, without a trailing separator, so that its name and parent are known.
std::filesystem::path folderPath(const std::filesystem::path& given);

} // namespace qdb
