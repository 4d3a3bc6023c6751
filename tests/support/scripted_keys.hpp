/*
 * Feeds the code under test from a queue of keys instead of a keyboard. A test first appends keys
 * with chained calls, then passes the object on as a key source. Both poll and wait take from the
 * front of that one queue, and they differ when it is empty: poll reports no key, wait throws.
 */
#pragma once

#include "platform/keys.hpp"

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace testing_support {

// Thrown when the program waits for a key the script does not have: the test fails with a
// clear message instead of hanging.
struct KeyScriptExhausted : std::runtime_error {
    KeyScriptExhausted()
        : std::runtime_error("the program waited for a key after the script ran out") {}
};

class ScriptedKeys final : public platform::KeySource {
  public:
    ScriptedKeys& type(std::string_view text) {
        for (char c : text) {
            // Through unsigned char, so a byte above 127 does not turn negative where char is
            // signed.
            keys_.push_back(platform::Key::character(static_cast<unsigned char>(c)));
        }
        return *this;
    }
    ScriptedKeys& press(platform::Key key) {
        keys_.push_back(key);
        return *this;
    }
    ScriptedKeys& scan(int code) { return press(platform::Key::scanCode(code)); }
    ScriptedKeys& escape() { return press(platform::Key::character(platform::EscapeChar)); }
    ScriptedKeys& enter() { return press(platform::Key::character(platform::EnterChar)); }

    std::optional<platform::Key> poll() override {
        if (keys_.empty()) {
            return std::nullopt;
        }
        return take();
    }
    platform::Key wait() override {
        if (keys_.empty()) {
            throw KeyScriptExhausted();
        }
        return take();
    }
    std::size_t left() const { return keys_.size(); }
    int waits() const { return taken_; }

  private:
    platform::Key take() {
        const auto key = keys_.front();
        keys_.pop_front();
        ++taken_;
        return key;
    }
    std::deque<platform::Key> keys_;
    // Goes up for each key handed out, by poll or by wait; a poll that finds nothing leaves it
    // alone.
    int taken_ = 0;
};

} // namespace testing_support
