#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace exports {

// Where an export's text goes, a piece at a time: a writer appends to `text()` and calls
// `pieceDone()` after each record, and what has gathered goes out once it passes a few pages,
// so that the whole output is never held at once.
class ExportOutput {
  public:
    virtual ~ExportOutput() = default;

    std::string& text() { return text_; }
    void pieceDone() {
        if (text_.size() >= SpillBytes) {
            spill();
        }
    }
    // Writes what is left. False when a write failed: what came after it was dropped.
    bool finish() {
        spill();
        return ok_;
    }

  protected:
    // Writes all of `bytes`, or false.
    virtual bool put(std::string_view bytes) = 0;

  private:
    static constexpr std::size_t SpillBytes = 64 * 1024;

    void spill() {
        if (ok_ && !text_.empty()) {
            ok_ = put(text_);
        }
        text_.clear();
    }

    std::string text_;
    bool ok_ = true;
};

// The whole text in memory, for a caller that wants it as one string.
class WholeText final : public ExportOutput {
  public:
    std::string take() {
        (void)finish(); // it cannot fail
        return std::move(whole_);
    }

  protected:
    bool put(std::string_view bytes) override {
        whole_ += bytes;
        return true;
    }

  private:
    std::string whole_;
};

} // namespace exports
