#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace exports {

// Texts kept for as long as the arena lives, in blocks that never move: a view of one stays
// valid however many come after it, and a text costs no allocation of its own.
class TextArena {
  public:
    TextArena() = default;
    TextArena(TextArena&& other) noexcept
        : blocks_(std::move(other.blocks_)), next_(std::exchange(other.next_, nullptr)),
          room_(std::exchange(other.room_, 0)) {}
    TextArena& operator=(TextArena&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        next_ = std::exchange(other.next_, nullptr);
        room_ = std::exchange(other.room_, 0);
        return *this;
    }

    std::string_view keep(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        if (text.size() > room_) {
            const auto size = std::max(BlockSize, text.size());
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            next_ = blocks_.back().get();
            room_ = size;
        }
        char* const at = next_;
        std::memcpy(at, text.data(), text.size());
        next_ += text.size();
        room_ -= text.size();
        return {at, text.size()};
    }

  private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t room_ = 0;
};

} // namespace exports
