#pragma once

#include "platform/keys.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One key the program knows: the terminfo name of the key and what common terminals send for
// it, for terminal descriptions that lack the key.
struct KeyBinding {
    Key key;
    std::string_view capability;
    std::array<std::string_view, 4> sequences{};
};

std::span<const KeyBinding> keyBindings();

// The key for a character the terminal delivered: control characters are keys in their own
// right (Enter 13, Tab 9, Backspace 8, Escape 27); the rest become code page 437, and
// characters the PC does not have give nothing.
std::optional<Key> keyForCharacter(char32_t character);

// The PC's extended key for Alt with a letter (either case) or a digit, as a terminal sends it:
// Escape, then the character. Nothing for other characters.
std::optional<Key> altKeyFor(char32_t character);

// What the terminal's own description says a key sends.
struct KeySequence {
    std::string bytes;
    Key key;
};

// What the decoder yields, in the order it came: a key, or word that the terminal changed size.
struct KeyEvent {
    bool resized = false;
    Key key{};

    static constexpr KeyEvent press(Key k) { return KeyEvent{false, k}; }
    static constexpr KeyEvent resize() { return KeyEvent{true, Key{}}; }
    friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

// Turns what a terminal sends into PC keys: escape sequences through the key table, Alt with a
// letter or digit, UTF-8 into code page 437; a sequence nobody asked for is dropped whole. An
// Escape cannot be told from the start of a sequence until the next byte comes or does not, so
// the decoder holds it back: while waiting() the caller waits a short delay for more and calls
// delayPassed() when none came.
class KeyDecoder {
  public:
    // The terminal's own sequences first; what common terminals send fills the gaps.
    explicit KeyDecoder(std::span<const KeySequence> terminalSequences = {});

    void feed(std::uint8_t byte);
    // A resize is not part of any key: a sequence it interrupts goes on after it.
    void resized();
    void delayPassed();

    // Input is held that the next byte may complete or change.
    bool waiting() const { return !pending_.empty() || skipping_ > 0; }
    std::optional<KeyEvent> take();

  private:
    void bind(std::string_view bytes, Key key);
    void settle(bool noMore);
    bool settleEscape(bool noMore);
    bool settleUtf8(bool noMore);
    bool startsLonger(const std::string& bytes) const;
    void emitCharacter(char32_t character);

    std::map<std::string, Key> sequences_;
    std::string pending_;
    // Bytes of an unknown sequence dropped so far; 0 when not inside one.
    int skipping_ = 0;
    std::deque<KeyEvent> events_;
};

} // namespace platform
