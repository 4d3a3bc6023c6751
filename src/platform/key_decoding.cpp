#include "platform/key_decoding.hpp"

#include "platform/code_page_437.hpp"
#include "platform/utf8.hpp"

namespace platform {
namespace {

constexpr Key scanKey(int code) {
    return Key::scanCode(code);
}

// Sequences are what xterm, rxvt, the Linux console and tmux send.
constexpr KeyBinding bindings[] = {
    {scanKey(scan::F1), "kf1", {"\x1bOP", "\x1b[11~", "\x1b[[A"}},
    {scanKey(scan::F2), "kf2", {"\x1bOQ", "\x1b[12~", "\x1b[[B"}},
    {scanKey(scan::F3), "kf3", {"\x1bOR", "\x1b[13~", "\x1b[[C"}},
    {scanKey(scan::F4), "kf4", {"\x1bOS", "\x1b[14~", "\x1b[[D"}},
    {scanKey(scan::F5), "kf5", {"\x1b[15~", "\x1b[[E"}},
    {scanKey(scan::F6), "kf6", {"\x1b[17~"}},
    {scanKey(scan::F7), "kf7", {"\x1b[18~"}},
    {scanKey(scan::F8), "kf8", {"\x1b[19~"}},
    {scanKey(scan::F9), "kf9", {"\x1b[20~"}},
    {scanKey(scan::F10), "kf10", {"\x1b[21~"}},
    {scanKey(scan::Home), "khome", {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}},
    {scanKey(scan::Home), "ka1"},
    {scanKey(scan::Up), "kcuu1", {"\x1b[A", "\x1bOA"}},
    {scanKey(scan::PgUp), "kpp", {"\x1b[5~"}},
    {scanKey(scan::PgUp), "ka3"},
    {scanKey(scan::Left), "kcub1", {"\x1b[D", "\x1bOD"}},
    {scanKey(scan::Right), "kcuf1", {"\x1b[C", "\x1bOC"}},
    {scanKey(scan::End), "kend", {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}},
    {scanKey(scan::End), "kc1"},
    {scanKey(scan::Down), "kcud1", {"\x1b[B", "\x1bOB"}},
    {scanKey(scan::PgDn), "knp", {"\x1b[6~"}},
    {scanKey(scan::PgDn), "kc3"},
    {scanKey(scan::Ins), "kich1", {"\x1b[2~"}},
    {scanKey(scan::Del), "kdch1", {"\x1b[3~"}},
    {scanKey(scan::ShiftTab), "kcbt", {"\x1b[Z"}},
    {scanKey(scan::CtrlEnd), "kEND5", {"\x1b[1;5F", "\x1b[4;5~", "\x1b[8^"}},
    {scanKey(scan::CtrlPgDn), "kNXT5", {"\x1b[6;5~", "\x1b[6^"}},
    {scanKey(scan::CtrlPgUp), "kPRV5", {"\x1b[5;5~", "\x1b[5^"}},
    // Alt+F2: xterm numbers the Alt-modified function keys from kf49; rxvt sends Escape first.
    {scanKey(scan::AltF2), "kf50", {"\x1b[1;3Q", "\x1b\x1bOQ", "\x1b\x1b[12~"}},
    {Key::character(EnterChar), "kent", {"\x1bOM"}},
    // The numeric keypad in application mode, which curses' keypad mode may switch on.
    {Key::character('0'), "", {"\x1bOp"}},
    {Key::character('1'), "", {"\x1bOq"}},
    {Key::character('2'), "", {"\x1bOr"}},
    {Key::character('3'), "", {"\x1bOs"}},
    {Key::character('4'), "", {"\x1bOt"}},
    {Key::character('5'), "", {"\x1bOu"}},
    {Key::character('6'), "", {"\x1bOv"}},
    {Key::character('7'), "", {"\x1bOw"}},
    {Key::character('8'), "", {"\x1bOx"}},
    {Key::character('9'), "", {"\x1bOy"}},
    {Key::character('*'), "", {"\x1bOj"}},
    {Key::character('+'), "", {"\x1bOk"}},
    {Key::character(','), "", {"\x1bOl"}},
    {Key::character('-'), "", {"\x1bOm"}},
    {Key::character('.'), "", {"\x1bOn"}},
    {Key::character('/'), "", {"\x1bOo"}},
    {Key::character(8), "kbs"},
};

constexpr unsigned char Escape = EscapeChar;
// No key the program knows sends more; anything longer is not a sequence at all.
constexpr int LongestSequence = 16;

// A control sequence ends on a byte from @ to ~; rxvt ends its shifted keys on $.
bool endsSequence(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || byte == '$';
}

bool insideSequence(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

} // namespace

std::span<const KeyBinding> keyBindings() {
    return bindings;
}

std::optional<Key> keyForCharacter(char32_t character) {
    switch (character) {
    case 0:
        return std::nullopt;
    case '\n':
        return Key::character(EnterChar);
    case 0x7F: // what most terminals send for Backspace
        return Key::character(8);
    default:
        break;
    }
    if (character < 0x20) {
        return Key::character(static_cast<int>(character));
    }
    // A typed or pasted glyph of a control code (an arrow, a note) is text, never a command:
    // it is dropped rather than delivered as Escape, Enter or Tab.
    if (const auto byte = codePage437Byte(character); byte && *byte >= 0x20) {
        return Key::character(*byte);
    }
    return std::nullopt;
}

std::optional<Key> altKeyFor(char32_t character) {
    // Scan codes of the letter keys A to Z, by their place on the PC keyboard.
    constexpr int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (character >= 'a' && character <= 'z') {
        character -= 'a' - 'A';
    }
    if (character >= 'A' && character <= 'Z') {
        return Key::scanCode(letters[character - 'A']);
    }
    if (character >= '1' && character <= '9') {
        return Key::scanCode(120 + static_cast<int>(character - '1'));
    }
    if (character == '0') {
        return Key::scanCode(129);
    }
    return std::nullopt;
}

KeyDecoder::KeyDecoder(std::span<const KeySequence> terminalSequences) {
    for (const auto& sequence : terminalSequences) {
        bind(sequence.bytes, sequence.key);
    }
    for (const auto& binding : bindings) {
        for (const auto sequence : binding.sequences) {
            bind(sequence, binding.key);
        }
    }
}

// The first binding of a sequence stands. Only sequences that begin with Escape are bound: a
// single byte is a character, and a description in 8-bit controls would read as UTF-8.
void KeyDecoder::bind(std::string_view bytes, Key key) {
    if (bytes.size() >= 2 && bytes.size() <= LongestSequence &&
        static_cast<unsigned char>(bytes.front()) == Escape) {
        sequences_.try_emplace(std::string(bytes), key);
    }
}

void KeyDecoder::feed(std::uint8_t byte) {
    if (skipping_ > 0) {
        if (insideSequence(byte)) {
            ++skipping_;
            if (endsSequence(byte) || skipping_ >= LongestSequence) {
                skipping_ = 0;
            }
            return;
        }
        skipping_ = 0; // not part of any sequence: it is input of its own
    }
    pending_.push_back(static_cast<char>(byte));
    settle(false);
}

void KeyDecoder::resized() {
    events_.push_back(KeyEvent::resize());
}

void KeyDecoder::delayPassed() {
    skipping_ = 0;
    settle(true);
}

std::optional<KeyEvent> KeyDecoder::take() {
    if (events_.empty()) {
        return std::nullopt;
    }
    const auto event = events_.front();
    events_.pop_front();
    return event;
}

// Decodes what is held, as far as it can be known; `noMore` when nothing more is coming.
void KeyDecoder::settle(bool noMore) {
    while (!pending_.empty()) {
        const auto first = static_cast<unsigned char>(pending_.front());
        if (first == Escape) {
            if (!settleEscape(noMore)) {
                return;
            }
        } else if (first >= 0x80) {
            if (!settleUtf8(noMore)) {
                return;
            }
        } else {
            pending_.erase(0, 1);
            emitCharacter(first);
        }
    }
}

// False while the bytes held may still become a key.
bool KeyDecoder::settleEscape(bool noMore) {
    if (!noMore && startsLonger(pending_)) {
        return false;
    }
    if (const auto found = sequences_.find(pending_); found != sequences_.end()) {
        events_.push_back(KeyEvent::press(found->second));
        pending_.clear();
        return true;
    }
    if (pending_.size() == 1) {
        if (!noMore) {
            return false;
        }
        pending_.clear();
        events_.push_back(KeyEvent::press(Key::character(EscapeChar)));
        return true;
    }
    const auto second = static_cast<unsigned char>(pending_[1]);
    // Alt with a letter or digit is an extended key, as on the PC; it must never read as
    // Escape, which would throw away a form's edits.
    if (pending_.size() == 2) {
        if (const auto alt = altKeyFor(second)) {
            pending_.clear();
            events_.push_back(KeyEvent::press(*alt));
            return true;
        }
    }
    if (second == '[' || second == 'O') {
        // A key we have no use for (Shift+F1, say) is dropped whole instead of typing its tail.
        std::string after;
        if (pending_.size() > 2 && !insideSequence(static_cast<unsigned char>(pending_.back()))) {
            after = pending_.back();
            pending_.pop_back();
        }
        const auto last = static_cast<unsigned char>(pending_.back());
        // The Linux console's function keys go on after a second [.
        const bool ended =
            pending_.size() > 2 &&
            (second == 'O' || (endsSequence(last) && !(pending_.size() == 3 && last == '[')));
        if (!ended && !noMore && after.empty()) {
            skipping_ = static_cast<int>(pending_.size());
        }
        pending_ = after;
        return true;
    }
    // Two Escapes within the delay are two presses of Escape.
    if (second == Escape) {
        pending_.erase(0, 1);
        events_.push_back(KeyEvent::press(Key::character(EscapeChar)));
        return true;
    }
    // Alt with any other key has no PC key: both are dropped, so that it never reads as an
    // Escape that throws away a form's edits.
    std::size_t length = 1;
    if (second >= 0x80) {
        length = std::max<std::size_t>(1, utf8Length(second));
    }
    if (pending_.size() < 1 + length && !noMore) {
        return false;
    }
    pending_.erase(0, std::min(pending_.size(), 1 + length));
    return true;
}

// False while the character is still coming; a broken character is dropped.
bool KeyDecoder::settleUtf8(bool noMore) {
    const auto lead = static_cast<unsigned char>(pending_.front());
    const auto length = utf8Length(lead);
    if (length == 0) {
        pending_.erase(0, 1);
        return true;
    }
    for (std::size_t i = 1; i < pending_.size(); ++i) {
        if ((static_cast<unsigned char>(pending_[i]) & 0xC0) != 0x80) {
            pending_.erase(0, i);
            return true;
        }
    }
    if (pending_.size() < length) {
        if (noMore) {
            pending_.clear();
        }
        return noMore;
    }
    const auto found = decodeUtf8(std::string_view(pending_).substr(0, length));
    pending_.erase(0, length);
    if (found.length == length) {
        emitCharacter(found.character);
    }
    return true;
}

// Whether some key's sequence begins with these bytes and goes on.
bool KeyDecoder::startsLonger(const std::string& bytes) const {
    const auto next = sequences_.upper_bound(bytes);
    return next != sequences_.end() && next->first.starts_with(bytes);
}

void KeyDecoder::emitCharacter(char32_t character) {
    if (const auto key = keyForCharacter(character)) {
        events_.push_back(KeyEvent::press(*key));
    }
}

} // namespace platform
