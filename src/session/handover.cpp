#include "session/handover.hpp"

#include "platform/program_launch.hpp"
#include "session/session_block_file.hpp"

namespace session {

SuiteHandover::SuiteHandover(std::filesystem::path blockFile, std::function<void()> suspend,
                             std::function<void()> resume)
    : blockFile_(std::move(blockFile)), suspend_(std::move(suspend)), resume_(std::move(resume)) {}

bool SuiteHandover::handOverToMenu(const SessionBlock& block) {
    std::string error;
    if (!writeSessionBlockFile(blockFile_, block, error)) {
        return false;
    }
    const auto menu = platform::findOnPath(platform::MenuProgram);
    if (!menu) {
        return true;
    }
    suspend_();
    platform::replaceProcess(*menu, {platform::MenuProgram, blockFile_.string()});
    resume_();
    return false;
}

} // namespace session
