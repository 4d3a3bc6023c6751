#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* MenuProgram = "TELVARO";
inline constexpr const char* InitialiserProgram = "dolvane";

// An executable file of that name in one of the folders of PATH.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

// Replaces this process by `program` with the given arguments; returns only on failure.
void replaceProcess(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments);

} // namespace platform
