/*
 * Looks a program up in the folders of PATH and replaces the running process with it. The two
 * functions share no state: the path found by the lookup can be handed to the exec call.
 */
#include "platform/program_launch.hpp"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace platform {

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view folders = path;
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        const std::filesystem::path directory{std::string(folder)};
        if (!directory.is_absolute()) {
            continue; // an empty or relative entry means the data folder: never run from there
        }
        const auto candidate = directory / program;
        // With an error code passed, a missing or unreadable candidate reads as no match instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

void replaceProcess(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv needs the closing null. The program name is not added here, so arguments must begin
    // with argv[0].
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
}

} // namespace platform
