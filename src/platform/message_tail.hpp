#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace platform {

// The end of what a helper program says, kept to explain its failure: however much it writes,
// only the last few kilobytes are held, and the last line is all that is ever shown.
class MessageTail {
  public:
    static constexpr std::size_t Kept = 4096;

    void add(std::span<const char> bytes);
    // The last line with anything on it, control bytes as blanks, at most 200 characters.
    std::string lastLine() const;
    std::size_t held() const { return text_.size(); }

  private:
    std::string text_;
};

} // namespace platform
