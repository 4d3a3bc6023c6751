#pragma once

#include "startup/session_block.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* MenuProgram = "TELVARO";
inline constexpr const char* InitialiserProgram = "dolvane";

// An executable file of that name in one of the folders of PATH.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

// Passing control, with the block, to the suite's menu program when the user leaves.
class Handover {
  public:
    virtual ~Handover() = default;
    // Writes the block back and starts the menu program in place of this one when it is
    // installed. True when the program may now end; false when the block could not be written
    // or the menu program could not be started, so that the caller can offer a retry.
    virtual bool handOverToMenu(const startup::SessionBlock& block) = 0;
};

class SuiteHandover final : public Handover {
  public:
    // `suspend` gives the terminal back before another program takes over; `resume` takes it
    // again when that program could not be started.
    SuiteHandover(std::filesystem::path blockFile, std::function<void()> suspend,
                  std::function<void()> resume);
    bool handOverToMenu(const startup::SessionBlock& block) override;

  private:
    std::filesystem::path blockFile_;
    std::function<void()> suspend_;
    std::function<void()> resume_;
};

// Replaces this process by `program` with the given arguments; returns only on failure.
void replaceProcess(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments);

} // namespace platform
