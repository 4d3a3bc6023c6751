/*
 * Writes the block to its file before it tries to replace this process with the menu program,
 * which receives the file's path as its argument.
 */
#include "session/handover.hpp"

#include "platform/program_launch.hpp"
#include "session/session_block_file.hpp"

#include <cerrno>
#include <cstring>

namespace session {

SuiteHandover::SuiteHandover(std::filesystem::path blockFile, std::function<void()> suspend,
                             std::function<void()> resume)
    : blockFile_(std::move(blockFile)), suspend_(std::move(suspend)), resume_(std::move(resume)) {}

HandoverResult SuiteHandover::handOverToMenu(const SessionBlock& block) {
    std::string error;
    if (!writeSessionBlockFile(blockFile_, block, error)) {
        return HandoverResult{false, error};
    }
    const auto menu = platform::findOnPath(platform::MenuProgram);
    // Without a menu program on the path, the written block is all that is needed for this program
    // to end.
    if (!menu) {
        return HandoverResult{true, {}};
    }
    suspend_();
    platform::replaceProcess(*menu, {platform::MenuProgram, blockFile_.string()});
    // Kept before resume_() runs, because calls made in there can overwrite errno.
    const int why = errno;
    resume_();
    return HandoverResult{false, std::string(platform::MenuProgram) + ": " + std::strerror(why)};
}

} // namespace session
