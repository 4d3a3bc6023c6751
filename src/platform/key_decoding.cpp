#include "platform/key_decoding.hpp"

#include <string>

// curses would otherwise define move, clear, erase and the like as macros.
#define NCURSES_NOMACROS
#include "platform/code_page_437.hpp"

#include <curses.h>
#include <term.h>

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

// Codes we give curses for sequences its description of the terminal lacks; far above
// the codes curses hands out itself.
constexpr int learnedCodeBase = 0x6000;

bool usable(const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<const char*>(-1) &&
           *capability != '\0';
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

void KeyCodes::learn() {
    keys_.clear();
    // The terminal's own description comes first; the fixed sequences only fill its gaps.
    for (const auto& binding : bindings) {
        const std::string name(binding.capability);
        const char* sequence = tigetstr(name.c_str());
        if (usable(sequence)) {
            if (const int code = key_defined(sequence); code > 0) {
                keys_.try_emplace(code, binding.key);
            }
        }
    }
    int learned = learnedCodeBase;
    for (const auto& binding : bindings) {
        ++learned;
        for (const auto view : binding.sequences) {
            if (view.empty()) {
                continue;
            }
            const std::string sequence(view);
            int code = key_defined(sequence.c_str());
            if (code == 0 && define_key(sequence.c_str(), learned) == OK) {
                code = learned;
            }
            if (code > 0) {
                keys_.try_emplace(code, binding.key);
            }
        }
    }
}

std::optional<Key> KeyCodes::keyFor(int cursesCode) const {
    const auto found = keys_.find(cursesCode);
    if (found == keys_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace platform
