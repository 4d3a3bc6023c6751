#pragma once

#include "session/session_block.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace session {

struct [[nodiscard]] HandoverResult {
    bool handedOver = false;
    std::string reason; // the system's text for why not, to show the user
    explicit operator bool() const { return handedOver; }
};

// Passing control, with the block, to the suite's menu program when the user leaves.
class Handover {
  public:
    virtual ~Handover() = default;
    // Writes the block back and starts the menu program in place of this one when it is
    // installed. Handed over when the program may now end; otherwise the block could not be
    // written or the menu program could not be started, and the reason says why, so that the
    // caller can offer a retry.
    virtual HandoverResult handOverToMenu(const SessionBlock& block) = 0;
};

class SuiteHandover final : public Handover {
  public:
    // `suspend` gives the terminal back before another program takes over; `resume` takes it
    // again when that program could not be started.
    SuiteHandover(std::filesystem::path blockFile, std::function<void()> suspend,
                  std::function<void()> resume);
    HandoverResult handOverToMenu(const SessionBlock& block) override;

  private:
    std::filesystem::path blockFile_;
    std::function<void()> suspend_;
    std::function<void()> resume_;
};

} // namespace session
